#pragma once
// Version strings compare as text, character by character, not as numbers: "1.10" < "1.9" < "1.9.1".
#include <string_view>

namespace zk::text {

// Negative, zero or positive as a sorts before, with or after b.
int compareVersionText(std::string_view a, std::string_view b);
inline bool versionTextGreater(std::string_view a, std::string_view b) { return compareVersionText(a, b) > 0; }

}  // namespace zk::text
