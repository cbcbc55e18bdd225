/*
 * Tests the filling of patterns such as "{0:D2}" with arguments. format returns either the text or
 * a FormatError, and valueOr("?") turns an unexpected error into a visible mismatch. formatTo
 * instead appends to a buffer the caller owns and returns the error code. Errors are also logged,
 * so a caller can show a fallback without losing the cause.
 */
#include "engine/text/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace zk::text {
namespace {

TEST(CompositeFormat, ItemsTakeTheirArgumentsFormats) {
  EXPECT_EQ(format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3).valueOr("?"), "01:02:03");
  EXPECT_EQ(format("{0:00}:{1:00}:{2:000}", 1, 15, 500).valueOr("?"), "01:15:500");
  EXPECT_EQ(format("+{0}%", 2.5f * 3).valueOr("?"), "+7.5%");
  EXPECT_EQ(format("{0:N}", 1234567.891).valueOr("?"), "1,234,567.89");
  EXPECT_EQ(format("{0}M", 42).valueOr("?"), "42M");
  EXPECT_EQ(format("${0}", int64_t{9000000000}).valueOr("?"), "$9000000000");
  EXPECT_EQ(format("{1} before {0}, {1} again", "a", "b").valueOr("?"), "b before a, b again");
  EXPECT_EQ(format("Прыгнул на {0:N} м.", 12.5f).valueOr("?"), "Прыгнул на 12.50 м.");
  EXPECT_EQ(format("no items").valueOr("?"), "no items");
}

// A null C string counts as empty text, not as an error.
TEST(CompositeFormat, FlagsAndTextsIgnoreTheFormat) {
  EXPECT_EQ(format("{0} {1:N2}", true, false).valueOr("?"), "True False");
  EXPECT_EQ(format("[{0:D5}]", "text").valueOr("?"), "[text]");
  const std::string owned = "owned";
  const char* none = nullptr;
  EXPECT_EQ(format("{0}{1}", owned, none).valueOr("?"), "owned");
}

// A positive width aligns right, a negative one left, and a width shorter than the text cuts
// nothing off. The item's format is applied before padding: 42 with D3 is 042, then two spaces
// make it 5 wide. In "{{{0}}}" the outer pairs become single braces around the item.
TEST(CompositeFormat, BracesAndAlignment) {
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"{{0}}", "{0}"},    {"{{{0}}}", "{42}"},         {"[{0,5}]", "[   42]"},   {"[{0,-5}]", "[42   ]"},
      {"[{0,1}]", "[42]"}, {"[{0 , 5:D3}]", "[  042]"}, {"[{0:#'}}'}]", "[42}]"},  // doubled braces inside an item's
                                                                                   // format
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.pattern, 42).valueOr("?"), c.text) << c.pattern;
  EXPECT_EQ(format("[{0,3}]", "\xC3\xA9").valueOr("?"), "[  \xC3\xA9]");  // counts characters, not bytes
  EXPECT_EQ(format("{0,65536}", 42).valueOr("?").size(), 65536u);         // the longest padded text
}

// One argument is passed, so {1} is out of range. In the last row both widths are allowed alone,
// but 9 + 65530 = 65539 passes the limit of 65536 for the whole text.
TEST(CompositeFormat, MalformedPatternsAreErrors) {
  const struct {
    const char* pattern;
    FormatError error;
  } cases[] = {
      {"{", FormatError::kInvalidFormat},         {"}", FormatError::kInvalidFormat},
      {"{0", FormatError::kInvalidFormat},        {"{a}", FormatError::kInvalidFormat},
      {"{-1}", FormatError::kInvalidFormat},      {"{0:N", FormatError::kInvalidFormat},
      {"{0,}", FormatError::kInvalidFormat},      {"{0,x}", FormatError::kInvalidFormat},
      {"{0 x}", FormatError::kInvalidFormat},     {"{0:Z}", FormatError::kInvalidFormat},
      {"{1}", FormatError::kIndexOutOfRange},     {"{0,65537}", FormatError::kTooLong},
      {"{0,-9}{0,65530}", FormatError::kTooLong},
  };
  log::LogCapture quiet;
  for (const auto& c : cases) {
    const auto r = format(c.pattern, 7);
    ASSERT_FALSE(r) << c.pattern;
    EXPECT_EQ(r.error(), c.error) << c.pattern;
  }
}

// The log entry holds the pattern itself, which lets a maintainer find the faulty text although
// the user sees the fallback.
TEST(CompositeFormat, ErrorIsLoggedAndCallerKeepsFallback) {
  log::LogCapture capture;
  const std::string shown = format("+{0 to boost", 3).valueOr("+3 to boost (local)");
  EXPECT_EQ(shown, "+3 to boost (local)");
  EXPECT_TRUE(capture.contains("+{0 to boost"));
}

// Earlier content stays in front of the new text, and a result this short fits the buffer's own
// storage.
TEST(CompositeFormat, FormatToAppendsWithoutHeap) {
  TextBuffer out;
  out.append(">");
  ASSERT_EQ(formatTo(out, "{0:D2}:{1:D2}", 5, 7), FormatError::kNone);
  EXPECT_EQ(out.view(), ">05:07");
  EXPECT_FALSE(out.onHeap());
}

}  // namespace
}  // namespace zk::text
