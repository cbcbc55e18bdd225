#pragma once
// Numbers as text with .NET numeric format strings (invariant culture).
//
// Standard formats: a letter with an optional precision of up to two digits - C, D, E, F, G, N, P, R, X
// (D and X for integers only, R for float/double only). Anything else is a custom pattern built from
// 0 # . , % ‰ (per mille) E0 E+0 E-0 'literal' "literal" \c and up to three ';'-separated sections.
// Float values carry 7 significant digits and double values 15; ties in the rounding of a format round
// away from zero. "" is the general format: the default text of the value.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/expected.h"
#include "engine/text/format_error.h"
#include "engine/text/text_buffer.h"

namespace zk::text {

// Append the formatted value to out. On error nothing is appended.
[[nodiscard]] FormatError appendNumber(TextBuffer& out, int32_t value, std::string_view format = {});
[[nodiscard]] FormatError appendNumber(TextBuffer& out, int64_t value, std::string_view format = {});
[[nodiscard]] FormatError appendNumber(TextBuffer& out, float value, std::string_view format = {});
[[nodiscard]] FormatError appendNumber(TextBuffer& out, double value, std::string_view format = {});

// Default texts: 1/3f -> "0.3333333", 1e7f -> "1E+07", 0.1 -> "0.1", -5 -> "-5", true -> "True".
std::string toString(int32_t value);
std::string toString(int64_t value);
std::string toString(float value);
std::string toString(double value);
std::string toString(bool value);

// toString(5, "D2") -> "05", toString(1234567.891, "N") -> "1,234,567.89". An invalid format is logged.
Expected<std::string, FormatError> toString(int32_t value, std::string_view format);
Expected<std::string, FormatError> toString(int64_t value, std::string_view format);
Expected<std::string, FormatError> toString(float value, std::string_view format);
Expected<std::string, FormatError> toString(double value, std::string_view format);

namespace detail {
// As appendNumber, without logging (callers that report errors themselves).
FormatError formatNumber(TextBuffer& out, int64_t value, bool is64, std::string_view format);
FormatError formatNumber(TextBuffer& out, double value, bool isFloat, std::string_view format);
}  // namespace detail

}  // namespace zk::text
