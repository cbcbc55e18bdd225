#pragma once
// The texts the menu writes: designer patterns with one argument ("{0}M", "{0}m"), and numbers in the short
// form a float prints by default (1234, 12.5).
#include <string>
#include <string_view>

namespace UI {

// Every "{0}" of the pattern replaced by arg; a pattern without one is shown as it is.
std::string FormatArg0(std::string_view pattern, std::string_view arg);
std::string FloatText(float value);

// The game and UI settings the header reads, with the default when the settings are not loaded.
std::string GameSettingString(std::string_view key, std::string_view fallback);
bool GameSettingBool(std::string_view key, bool fallback);
std::string MetersPattern();

}  // namespace UI
