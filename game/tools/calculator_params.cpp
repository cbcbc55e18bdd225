/*
 * Copies values from a parsed JSON object into a GameplayCalculator through tables that pair a key
 * with a reader. readObject walks the object's keys, finds the matching Field and calls its
 * Reader, which checks the value and writes it through a reference into the calculator; nested
 * objects go through readObject again with a longer path. The first refusal travels back up as
 * text and ends the walk, so an empty Error means success at every level.
 */
#include "game/tools/calculator_params.h"

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"

namespace zarnok {
namespace {

using Json = nlohmann::json;
using Error = std::optional<std::string>;
using Calc = GameplayCalculator;

// Keeps a refusal readable when the value is a large object: a dump over 60 bytes is cut to 57
// plus three dots, 60 in all.
std::string shown(const Json& j) {
  std::string s = zk::json::dump(j);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

Error wrongType(std::string_view path, std::string_view expected, const Json& j) {
  return std::string(path) + ": expected " + std::string(expected) + ", got " + shown(j);
}

Error readFloat(const Json& j, const std::string& path, float& out) {
  if (!j.is_number()) return wrongType(path, "a number", j);
  const double v = j.get<double>();
  // The range is tested in double, before narrowing: 1e39 is a valid double but exceeds the
  // largest float, about 3.4e38.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    return wrongType(path, "a number in the range of a float", j);
  out = float(v);
  return {};
}

Error readInt(const Json& j, const std::string& path, int& out) {
  // 10000.0 is an integer a designer may well type; 0.5 is not.
  const bool integral =
      j.is_number_integer() || (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>());
  if (!integral) return wrongType(path, "an integer", j);
  const double v = j.get<double>();
  // Every 32-bit int is exact in a double, so this comparison loses nothing at the limits;
  // 3000000000 is refused here, before a conversion that could not hold it.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return wrongType(path, "an integer in the range of a 32-bit int", j);
  out = j.is_number_float() ? int(v) : j.get<int>();
  return {};
}

// Parts are joined with one space, so ["curSS", "* 10"] becomes "curSS * 10". The syntax is not
// checked here, and an empty array gives an empty formula.
Error readFormula(const Json& j, const std::string& path, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return {};
  }
  if (!j.is_array()) return wrongType(path, "a formula (a string or an array of strings)", j);
  std::string joined;
  for (const Json& part : j) {
    if (!part.is_string()) return wrongType(path, "a formula (a string or an array of strings)", j);
    if (!joined.empty()) joined += ' ';
    joined += part.get<std::string>();
  }
  out = std::move(joined);
  return {};
}

// An entry's position in names is the enum value it selects, so the table must follow the enum's
// order. With kUpgradeLogicTypes, both "ACCEL_IMPORTANT" and 2 give E(2); 2.0 is refused because
// JSON holds it as a float.
template <class E>
Error readEnum(const Json& j, const std::string& path, std::span<const std::string_view> names, E& out) {
  for (size_t i = 0; i < names.size(); i++) {
    if ((j.is_string() && j.get<std::string>() == names[i]) ||
        (j.is_number_integer() && j.get<int64_t>() == int64_t(i))) {
      out = E(i);
      return {};
    }
  }
  std::string expected = "one of";
  for (size_t i = 0; i < names.size(); i++)
    expected += (i ? ", " : " ") + std::string(names[i]) + " (" + std::to_string(i) + ")";
  return wrongType(path, expected, j);
}

Error readCurve(const Json& j, const std::string& path, zk::AnimationCurve& out) {
  constexpr std::string_view kShape = "a curve: an array of [time, value] or [time, value, inTangent, outTangent]";
  if (!j.is_array()) return wrongType(path, kShape, j);
  std::vector<zk::Keyframe> keys;
  for (size_t i = 0; i < j.size(); i++) {
    const Json& k = j[i];
    const std::string at = path + "[" + std::to_string(i) + "]";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return wrongType(at, kShape, k);
    // A two-number key keeps zero for both tangents: [30, 1.1] becomes 30, 1.1, 0, 0.
    float f[4] = {0, 0, 0, 0};
    for (size_t n = 0; n < k.size(); n++)
      if (auto e = readFloat(k[n], at + "[" + std::to_string(n) + "]", f[n])) return e;
    keys.emplace_back(f[0], f[1], f[2], f[3]);
  }
  out = zk::AnimationCurve(std::move(keys));
  return {};
}

using Reader = std::function<Error(const Json&, const std::string&)>;
// One accepted key and the reader that stores its value. The key is a view, so its text must
// outlive the table; the tables here use literals.
struct Field {
  std::string_view key;
  Reader read;
};

// "note" and "note_speed" are skipped whatever their value, but "notes" is not and is refused as
// unknown.
bool isNote(std::string_view key) { return key == "note" || key.starts_with("note_"); }

// Reads the keys of an object through its table of fields; an unknown key is refused with the known ones listed.
Error readObject(const Json& j, const std::string& path, std::span<const Field> fields) {
  if (!j.is_object()) return wrongType(path.empty() ? "the parameters" : path, "an object", j);
  for (const auto& [key, value] : j.items()) {
    if (isNote(key)) continue;
    // A top-level key stands alone, while a nested one gives a path such as _accelPar.StartValue.
    const std::string at = path.empty() ? key : path + "." + key;
    const Field* field = nullptr;
    for (const Field& f : fields)
      if (f.key == key) field = &f;
    if (!field) {
      std::string known;
      for (const Field& f : fields) known += (known.empty() ? "" : ", ") + std::string(f.key);
      return at + ": unknown key (known: " + known + ")";
    }
    if (auto e = field->read(value, at)) return e;
  }
  return {};
}

// The returned reader holds a reference to v, so it must not be used after the calculator is gone.
// The same holds for intField, formulaField and upgradableField.
Reader floatField(float& v) {
  return [&v](const Json& j, const std::string& p) { return readFloat(j, p, v); };
}
Reader intField(int& v) {
  return [&v](const Json& j, const std::string& p) { return readInt(j, p, v); };
}
Reader formulaField(std::string& v) {
  return [&v](const Json& j, const std::string& p) { return readFormula(j, p, v); };
}

// The table is built when the value is read, and an absent subkey leaves its member of par
// unchanged.
Reader upgradableField(Calc::UpgradablePar& par) {
  return [&par](const Json& j, const std::string& p) {
    const Field fields[] = {{"StartValue", floatField(par.StartValue)},
                            {"UpgradeKoef", floatField(par.UpgradeKoef)},
                            {"StartCost", floatField(par.StartCost)},
                            {"CostUpgradeKoef", floatField(par.CostUpgradeKoef)}};
    return readObject(j, p, fields);
  };
}

constexpr std::string_view kUpgradeLogicTypes[] = {"ONE_BY_ONE", "START_SPEED_IMPORTANT", "ACCEL_IMPORTANT"};
constexpr std::string_view kEndGameConditionTypes[] = {"BY_BEST_JUMP_DISTANCE", "BY_START_SPEED_LVL", "BY_ACCEL_LVL"};

}  // namespace

std::optional<std::string> applyCalculatorParams(const nlohmann::json& params, GameplayCalculator& c) {
  Reader upgradeLogic = [&c](const Json& j, const std::string& p) {
    const Field fields[] = {{"Type", [&c](const Json& v, const std::string& at) {
                               return readEnum(v, at, kUpgradeLogicTypes, c._upgradeLogic.Type);
                             }}};
    return readObject(j, p, fields);
  };
  Reader endGame = [&c](const Json& j, const std::string& p) {
    auto& g = c._endGameConditions;
    const Field fields[] = {
        {"Type",
         [&g](const Json& v, const std::string& at) { return readEnum(v, at, kEndGameConditionTypes, g.Type); }},
        {"MaxBestJumpDistance", floatField(g.MaxBestJumpDistance)},
        {"MaxLvl", intField(g.MaxLvl)}};
    return readObject(j, p, fields);
  };
  // This table is the full list of accepted top-level keys: a calculator field without a row here
  // is refused as unknown when the JSON names it.
  const Field fields[] = {
      {"_maxJumpsAmount", intField(c._maxJumpsAmount)},
      {"_accelPar", upgradableField(c._accelPar)},
      {"_startSpeedPar", upgradableField(c._startSpeedPar)},
      {"_jumpDistanceFormula", formulaField(c._jumpDistanceFormula)},
      {"_downhillDist", floatField(c._downhillDist)},
      {"_gearCooldown", floatField(c._gearCooldown)},
      {"_gearTimeToSwitch", floatField(c._gearTimeToSwitch)},
      {"_distanceToTrampoline", floatField(c._distanceToTrampoline)},
      {"_trampolineSize", floatField(c._trampolineSize)},
      {"_jumpAngle", floatField(c._jumpAngle)},
      {"_bounceKoefCurve", [&c](const Json& j, const std::string& p) { return readCurve(j, p, c._bounceKoefCurve); }},
      {"_pointALvl", floatField(c._pointALvl)},
      {"_pointACoeff", floatField(c._pointACoeff)},
      {"_pointBLvl", floatField(c._pointBLvl)},
      {"_pointBCoeff", floatField(c._pointBCoeff)},
      {"_minJumpTime", floatField(c._minJumpTime)},
      {"_maxJumpTime", floatField(c._maxJumpTime)},
      {"_jumpTimeFormula", formulaField(c._jumpTimeFormula)},
      {"_upgradeLogic", upgradeLogic},
      {"_endGameConditions", endGame},
      {"_expression", formulaField(c._expression)},
      {"_expression2", formulaField(c._expression2)},
  };
  return readObject(params, "", fields);
}

std::optional<std::string> loadCalculatorParams(const std::filesystem::path& file, GameplayCalculator& calculator) {
  auto read = zk::json::tryReadFile(file);
  if (!read) return read.error.describe();
  // A returned string is a refusal, so this branch is the failure path; the file name goes in
  // front of the key's path.
  if (auto e = applyCalculatorParams(*read, calculator)) return file.string() + ": " + *e;
  return {};
}

}  // namespace zarnok
