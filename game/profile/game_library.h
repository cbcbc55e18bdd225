#pragma once
// The library name written into the game's save records beside their class names.
#include <string_view>

namespace PlayerControl {

inline constexpr std::string_view kGameLibrary = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace PlayerControl
