#pragma once
// A skin selection: the skin id, and whether it was made from the new-skin popup.
#include <string>

namespace PlayerControl {

struct SkinData {
  std::string Id;
  bool IsPopUpActive = false;
  bool operator==(const SkinData&) const = default;
};

}  // namespace PlayerControl
