/*
 * Computes the score that completes a level and gathers the numbers the formula needs. The
 * starting value and the quadratic factor are read again from the game settings on each
 * GetScoreByLevel call and overwrite the members, while the step and the clamp level come from the
 * asset through Load and FromJson. ThresholdOf is plain arithmetic on whatever the members hold.
 */
#include "game/progression/level_progression.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace Levelling {
namespace {

auto levellingLog() { return zk::log::get("levelling"); }

// A whole number of `fields` at least `min`; anything else keeps `value` and is logged.
void readField(const nlohmann::json& fields, std::string_view asset, const char* key, int64_t min, int64_t& value,
               const char* why) {
  // The const operator[] below must not be given a missing key, so presence is tested first.
  if (!fields.is_object() || !fields.contains(key)) {
    levellingLog()->warn("{}: '{}' is missing; {} is used", asset, key, value);
    return;
  }
  const nlohmann::json& v = fields[key];
  // The type test comes before get, which would throw on a string; a value written as 10.0 is
  // refused as well.
  if (!v.is_number_integer() || v.get<int64_t>() < min) {
    levellingLog()->error("{}: '{}' must be a whole number of at least {} ({}); {} is used", asset, key, min, why,
                          value);
    return;
  }
  value = v.get<int64_t>();
}

}  // namespace

int64_t LevelProgression::GetScoreByLevel(int64_t currentLevel) {
  using C = RuntimeSettings::SettingsConst;
  // Without game settings the members keep what they held, either the defaults or the last values
  // read.
  if (RuntimeSettings::GameSettings* game = RuntimeSettings::Settings::GameSettings) {
    _initialValue = game->GetLong(C::LevelProgressionInitialValue);
    _constant = game->GetLong(C::LevelProgressionConstant);
  }
  return ThresholdOf(currentLevel);
}

int64_t LevelProgression::ThresholdOf(int64_t level) const {
  // The quadratic part stops at the level before the clamp. With the defaults, level 3 gives 300 +
  // 100 * 3 * 2 = 900; level 10 uses lc = 9 and extra = 1, so 300 + 7200 + 500 = 8000.
  const int64_t lc = level < _clampLevelTo ? level : _clampLevelTo - 1;
  const int64_t extra = level - _clampLevelTo + 1 > 0 ? level - _clampLevelTo + 1 : 0;
  return _initialValue + _constant * lc * (lc - 1) + _increaseConst * extra;
}

LevelProgression LevelProgression::FromJson(const nlohmann::json& doc, std::string_view assetName) {
  LevelProgression p;
  // Static, so the reference below stays valid; being null and not an object, it makes both reads
  // keep their defaults.
  static const nlohmann::json kNone;
  const nlohmann::json& fields = doc.is_object() && doc.contains("fields") ? doc["fields"] : kNone;
  readField(fields, assetName, "_increaseConst", 1, p._increaseConst,
            "with 0 or less the thresholds stop growing and one long run would complete levels forever");
  readField(fields, assetName, "_clampLevelTo", 1, p._clampLevelTo, "levels start at 1");
  return p;
}

LevelProgression LevelProgression::Load(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  auto read = zk::json::tryReadFile(file);
  if (!read) {
    levellingLog()->error("{}: cannot read the asset ({}); the built-in level thresholds are used", name,
                          read.error.describe());
    return {};
  }
  return FromJson(*read.value, name);
}

}  // namespace Levelling
