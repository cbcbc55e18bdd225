#pragma once
// UTF-8 checks for text that came from outside (a save file's strings, say).
#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// True when the whole text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view s);

// Replaces every ill-formed sequence with U+FFFD, one per maximal ill-formed subpart (as the Unicode standard
// recommends). Returns how many were replaced; well-formed text is left untouched.
std::size_t replaceInvalidUtf8(std::string& s);

}  // namespace zk
