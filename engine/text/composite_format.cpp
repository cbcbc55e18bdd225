/*
 * Expands a pattern in one pass from left to right, straight into a text buffer. The loop copies
 * literal text up to an item, parses the item's index, alignment and format, appends the argument
 * and then pads what it has just written. The first error ends the pass and leaves the partial
 * text in the buffer. One public function appends to the caller's buffer and logs failures; the
 * other runs it on a local buffer and returns a string or the error code.
 */
#include "engine/text/composite_format.h"

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace zk::text {
namespace {

// Only the number formatter can report an error here, for instance over the format text; booleans
// and strings do not look at it.
FormatError appendArg(TextBuffer& out, const FormatArg& arg, std::string_view format) {
  switch (arg.kind()) {
    case FormatArg::Kind::kInt32:
      return detail::formatNumber(out, static_cast<int64_t>(arg.asInt32()), false, format);
    case FormatArg::Kind::kInt64:
      return detail::formatNumber(out, arg.asInt64(), true, format);
    case FormatArg::Kind::kFloat:
      return detail::formatNumber(out, static_cast<double>(arg.asFloat()), true, format);
    case FormatArg::Kind::kDouble:
      return detail::formatNumber(out, arg.asDouble(), false, format);
    case FormatArg::Kind::kBool:
      out.append(arg.asBool() ? "True" : "False");
      return FormatError::kNone;
    case FormatArg::Kind::kString:
      out.append(arg.asString());
      return FormatError::kNone;
  }
  return FormatError::kNone;
}

// Characters (code points) of UTF-8 text, the unit alignment counts in.
size_t charCount(std::string_view s) {
  // Skips UTF-8 continuation bytes, which have the form 10xxxxxx: "é" is C3 A9 and counts once.
  size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Alignment is the one part of a pattern that multiplies its length: a remote value of 1 KB made of
// "{0,9999999}" items asks for a gigabyte. No text the game shows comes near this.
constexpr size_t kMaxPaddedLength = size_t{64} << 10;

FormatError parseAndFormat(TextBuffer& out, std::string_view pattern, std::span<const FormatArg> args) {
  // Digits are read while the number is below this, so it reaches at most 999999 * 10 + 9 =
  // 9999999 and fits an int. A digit left over makes the item fail further down.
  constexpr int kLimit = 1000000;
  const size_t len = pattern.size();
  const size_t outStart = out.size();
  size_t pos = 0;
  // Declared outside the loop to be reused; an item's format may be a view of it until the
  // argument has been appended.
  TextBuffer itemFormat;
  for (;;) {
    // Literal text up to the next item.
    char ch = '\0';
    while (pos < len) {
      ch = pattern[pos++];
      if (ch == '}') {
        if (pos < len && pattern[pos] == '}') {
          ++pos;
        } else {
          return FormatError::kInvalidFormat;
        }
      } else if (ch == '{') {
        if (pos < len && pattern[pos] == '{') {
          ++pos;
        } else {
          // Steps back onto the brace, so the end test below does not mistake a final "{" for a
          // finished pattern; it fails as an item without an index.
          --pos;
          break;
        }
      }
      out.push(ch);
    }
    if (pos == len) return FormatError::kNone;

    // "{" index
    ++pos;
    // A digit must follow the brace directly, so "{}" and "{ 0}" are invalid; spaces may come only
    // after the index.
    if (pos == len || (ch = pattern[pos]) < '0' || ch > '9') return FormatError::kInvalidFormat;
    int index = 0;
    do {
      index = index * 10 + (ch - '0');
      if (++pos == len) return FormatError::kInvalidFormat;
      ch = pattern[pos];
    } while (ch >= '0' && ch <= '9' && index < kLimit);
    // Checked before the rest of the item, so "{5,x}" with one argument reports the index, not the
    // bad alignment.
    if (static_cast<size_t>(index) >= args.size()) return FormatError::kIndexOutOfRange;
    while (pos < len && (ch = pattern[pos]) == ' ') ++pos;

    // "," alignment
    bool leftJustify = false;
    int width = 0;
    if (ch == ',') {
      ++pos;
      while (pos < len && pattern[pos] == ' ') ++pos;
      if (pos == len) return FormatError::kInvalidFormat;
      ch = pattern[pos];
      if (ch == '-') {
        leftJustify = true;
        if (++pos == len) return FormatError::kInvalidFormat;
        ch = pattern[pos];
      }
      if (ch < '0' || ch > '9') return FormatError::kInvalidFormat;
      do {
        width = width * 10 + (ch - '0');
        if (++pos == len) return FormatError::kInvalidFormat;
        ch = pattern[pos];
      } while (ch >= '0' && ch <= '9' && width < kLimit);
    }
    while (pos < len && (ch = pattern[pos]) == ' ') ++pos;

    // ":" format, in which doubled braces are escapes too
    std::string_view format;
    if (ch == ':') {
      const size_t start = ++pos;
      bool escaped = false;
      itemFormat.clear();
      for (;;) {
        if (pos == len) return FormatError::kInvalidFormat;
        ch = pattern[pos++];
        if (ch == '{') {
          if (pos < len && pattern[pos] == '{') {
            ++pos;
            escaped = true;
          } else {
            return FormatError::kInvalidFormat;
          }
        } else if (ch == '}') {
          // A doubled brace is taken first: "{0:D2}}}" has the format "D2}" and is closed by the
          // last brace.
          if (pos < len && pattern[pos] == '}') {
            ++pos;
            escaped = true;
          } else {
            --pos;
            break;
          }
        }
        itemFormat.push(ch);
      }
      format = escaped ? itemFormat.view() : pattern.substr(start, pos - start);
    }
    // Also catches a pattern that ends while spaces are skipped: in "{0 " ch is still a space.
    if (ch != '}') return FormatError::kInvalidFormat;
    ++pos;

    const size_t itemStart = out.size();
    const FormatError e = appendArg(out, args[static_cast<size_t>(index)], format);
    if (e != FormatError::kNone) return e;
    if (width > 0) {
      // The width is known only once the item is written. For 42 in a width of 5, written is 2 and
      // pad is 3, and a right-aligned item gets its spaces inserted at itemStart.
      const size_t written = charCount(out.view().substr(itemStart));
      if (written < static_cast<size_t>(width)) {
        const size_t pad = static_cast<size_t>(width) - written;
        // Tested before the buffer grows, and counts only what this call has added. Text that
        // needs no padding is not limited.
        if (out.size() - outStart + pad > kMaxPaddedLength) return FormatError::kTooLong;
        if (leftJustify) {
          out.append(pad, ' ');
        } else {
          out.insert(itemStart, pad, ' ');
        }
      }
    }
  }
}

}  // namespace

FormatError appendFormat(TextBuffer& out, std::string_view pattern, std::span<const FormatArg> args) {
  const FormatError e = parseAndFormat(out, pattern, args);
  if (e != FormatError::kNone) {
    // formatArgs comes through here too and does not log again, so one failure gives one line.
    log::get("text")->warn("cannot format \"{}\" with {} argument(s): {}", pattern, args.size(), toString(e));
  }
  return e;
}

Expected<std::string, FormatError> formatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  TextBuffer out;
  const FormatError e = appendFormat(out, pattern, args);
  if (e != FormatError::kNone) return Unexpected<FormatError>{e};
  return out.str();
}

}  // namespace zk::text
