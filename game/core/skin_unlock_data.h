#pragma once
// A skin that became unlocked, and whether it arrived from the cloud copy rather than from play.
#include <string>

namespace PlayerControl {

struct SkinUnlockData {
  std::string SkinId;
  bool SyncedFromCloud = false;
  bool operator==(const SkinUnlockData&) const = default;
};

}  // namespace PlayerControl
