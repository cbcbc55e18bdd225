#pragma once
// An ability id and its new upgrade level.
#include <cstdint>
#include <string>

namespace PlayerControl {

struct UnlockedAbilityData {
  std::string Id;
  std::int32_t UpgradeLevel = 0;
  bool operator==(const UnlockedAbilityData&) const = default;
};

}  // namespace PlayerControl
