#pragma once
// Composite formatting: "{index[,alignment][:format]}" items replaced by formatted arguments.
//   format("{0:D2}:{1:D2}", 5, 7) -> "05:07";  format("{0,5}|{1,-3}|", 42, "a") -> "   42|a  |"
// "{{" and "}}" stand for braces. Numbers take the numeric formats of number_format.h; booleans
// ("True"/"False") and texts ignore the format. An alignment pads with spaces to that many characters
// (right-aligned, left-aligned when negative); padding that would make the text longer than 64 KiB is an
// error. A malformed pattern or a missing argument is an error, logged once; the caller keeps its fallback.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/expected.h"
#include "engine/text/format_arg.h"
#include "engine/text/format_error.h"
#include "engine/text/text_buffer.h"

namespace zk::text {

// Appends to out. On error, out holds the text up to the failing item: discard it.
[[nodiscard]] FormatError appendFormat(TextBuffer& out, std::string_view pattern, std::span<const FormatArg> args);

Expected<std::string, FormatError> formatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
[[nodiscard]] FormatError formatTo(TextBuffer& out, std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return appendFormat(out, pattern, list);
}

template <class... Args>
Expected<std::string, FormatError> format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return formatArgs(pattern, list);
}

}  // namespace zk::text
