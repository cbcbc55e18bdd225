#pragma once
// The calculator's designer values as a JSON object keyed by the field names:
//   {"_maxJumpsAmount": 500, "_accelPar": {"StartValue": 4, "StartCost": 100}, "_upgradeLogic": {"Type":
//    "ONE_BY_ONE"}, "_bounceKoefCurve": [[30, 1.1], [60, 1.2, 0, 0]], "_jumpDistanceFormula": "curSS * 10"}
// A missing key keeps its default. An unknown key, or a value of the wrong type or outside its type's range,
// is refused with the key's dotted path named. Formulas may be one string or an array of strings joined by
// spaces; enumerations take the value's name or its number; a curve is [time, value] or [time, value, in,
// out] keys. Keys named "note" or starting with "note_" are comments, in every object.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "game/tools/gameplay_calculator.h"

namespace zarnok {

// The refusal's text, or nullopt when every value was taken. After a refusal the calculator may hold some of
// the file's values: discard it.
std::optional<std::string> applyCalculatorParams(const nlohmann::json& params, GameplayCalculator& calculator);
// As above, for a file: an unreadable or malformed file is refused too. The text starts with the file's name.
std::optional<std::string> loadCalculatorParams(const std::filesystem::path& file, GameplayCalculator& calculator);

}  // namespace zarnok
