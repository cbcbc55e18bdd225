// Feeds arbitrary text to the composite formatter as a pattern, and to the number formatter as a numeric
// format, with arguments of every kind at every index. Remote text values are such patterns ("x{0}",
// "LVL {0}"). An error is an answer; a crash, a hang, a huge allocation, or a pattern that formats one way
// into an empty buffer and another way after existing text, is a bug.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/composite_format.h"
#include "engine/text/number_format.h"

namespace {

using zk::text::FormatArg;
using zk::text::FormatError;
using zk::text::TextBuffer;

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each row puts the kinds in another order, so every index meets every kind.
const FormatArg kArgs[][6] = {
    {int32_t(5), int64_t(-9'000'000'000'000'000'000), 1.0f / 3, 1234567.891, true, "\xC3\xA9t\xC3\xA9"},
    {std::numeric_limits<int32_t>::min(), 1e308, -0.0f, false, "", std::numeric_limits<int64_t>::max()},
    {-kFloatInf, kNaN, "text", int32_t(0), std::numeric_limits<int64_t>::min(), 5e-324},
    {"{0}", true, std::numeric_limits<int32_t>::max(), 3.4028235e38f, -0.5, int64_t(0)},
};

void requireSameResult(std::string_view pattern, const FormatArg (&args)[6]) {
  auto alone = zk::text::formatArgs(pattern, args);
  TextBuffer after;
  after.append("prefix");
  const FormatError e = zk::text::appendFormat(after, pattern, args);
  if (alone.hasValue() != (e == FormatError::kNone)) std::abort();
  if (alone && (after.view().substr(0, 6) != "prefix" || after.view().substr(6) != *alone)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zk::log::setLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& row : kArgs) requireSameResult(text, row);

  TextBuffer out;
  for (const int32_t v : {0, -42, std::numeric_limits<int32_t>::min()}) {
    out.clear();
    (void)zk::text::detail::formatNumber(out, int64_t(v), false, text);
  }
  for (const int64_t v : {int64_t(7) << 40, std::numeric_limits<int64_t>::min()}) {
    out.clear();
    (void)zk::text::detail::formatNumber(out, v, true, text);
  }
  for (const double v : {0.0, -1.5e-7, 123456.789, 1e300, double(kFloatInf), kNaN}) {
    out.clear();
    (void)zk::text::detail::formatNumber(out, v, false, text);
    out.clear();
    (void)zk::text::detail::formatNumber(out, double(float(v)), true, text);
  }
  return 0;
}
