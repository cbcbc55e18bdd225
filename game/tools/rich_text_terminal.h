#pragma once
// Log lines written for a game console carry rich-text tags: <color=green>...</color>, <color=#ff8800>,
// <b>, <i>. On a terminal they become ANSI escape sequences; anywhere else (a file, a pipe) they are
// stripped. Nesting restores the enclosing style; a tag that is not closed ends with the line. Text that only
// looks like a tag ("a <b", "<color=nope>") is handled safely: an unknown colour keeps the current one.
#include <string>
#include <string_view>

namespace zarnok {

std::string richTextForTerminal(std::string_view text, bool ansi);

}  // namespace zarnok
