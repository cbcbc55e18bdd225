#pragma once
// White space in the Unicode sense (separators plus tab, line breaks, U+0085), in UTF-8 text.
#include <string_view>

namespace zk::text {

// Byte length of the white-space character starting at s[i], 0 if there is none.
size_t unicodeSpaceAt(std::string_view s, size_t i);
// Length of the white-space character that ends at s[end - 1], 0 if there is none.
size_t unicodeSpaceBefore(std::string_view s, size_t end);

// Removes white space (and NUL characters when alsoNul) from both ends.
std::string_view trimUnicodeSpace(std::string_view s, bool alsoNul = false);

}  // namespace zk::text
