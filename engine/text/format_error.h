#pragma once
// Why a format pattern could not be applied.
#include <cstdint>
#include <string_view>

namespace zk::text {

enum class FormatError : std::uint8_t {
  kNone,             // success
  kInvalidFormat,    // malformed composite pattern or format specifier
  kIndexOutOfRange,  // a "{n}" item names an argument that was not given
  kTooLong,          // the alignments would pad the text beyond 64 KiB
};

constexpr std::string_view toString(FormatError e) {
  switch (e) {
    case FormatError::kNone:
      return "none";
    case FormatError::kInvalidFormat:
      return "invalid format";
    case FormatError::kIndexOutOfRange:
      return "argument index out of range";
    case FormatError::kTooLong:
      return "the padded text would be longer than 64 KiB";
  }
  return "unknown";
}

}  // namespace zk::text
