#pragma once
// The score threshold of each level: quadratic growth up to the clamp level, then a fixed step per level.
// With the defaults the thresholds of levels 1 to 12 are 300, 500, 900, ... 7500, 8000, 8500, 9000.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Levelling {

class LevelProgression {
 public:
  int64_t _initialValue = 300;   // threshold of level 1; replaced by "levelProgressionInitialValue" on use
  int64_t _constant = 100;       // quadratic growth; replaced by "levelProgressionConstant" on use
  int64_t _increaseConst = 500;  // step per level from the clamp level on; above 0, so thresholds keep growing
  int64_t _clampLevelTo = 10;    // the level from which growth turns linear

  // Reads the two remote settings into the asset, then the threshold of `currentLevel`.
  int64_t GetScoreByLevel(int64_t currentLevel);
  // The threshold from the values held now.
  int64_t ThresholdOf(int64_t level) const;

  // The designer asset; a refused or missing value is logged with the asset's name and keeps its default.
  static LevelProgression FromJson(const nlohmann::json& doc, std::string_view assetName);
  static LevelProgression Load(const std::filesystem::path& file);
};

}  // namespace Levelling
