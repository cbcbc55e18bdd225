/*
 * Exercises a text buffer that keeps short text inside the object and moves to the heap once the
 * text outgrows it. Each test builds text through append, push and insert, then reads it back
 * through a view or a copy. The last two tests cover one bad call in two ways, with the assert
 * ending the process and with a recorder letting it return.
 */
#include "engine/text/text_buffer.h"

#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "tests/support/assert_recorder.h"

#include <string>
#include <utility>

namespace zk::text {
namespace {

TEST(TextBuffer, ShortTextStaysInline) {
  TextBuffer b;
  b.append("12");
  b.push('3');
  b.insert(0, 2, ' ');
  EXPECT_EQ(b.view(), "  123");
  EXPECT_FALSE(b.onHeap());
  char small[4];
  // Five characters need six bytes with the terminator, so four are refused and six are just
  // enough.
  EXPECT_FALSE(b.copyTo(small, sizeof small));
  char fits[6];
  ASSERT_TRUE(b.copyTo(fits, sizeof fits));
  EXPECT_STREQ(fits, "  123");
}

TEST(TextBuffer, LongTextSpillsAndSurvivesCopyAndMove) {
  const std::string longText(TextBuffer::kInlineCapacity * 3, 'x');
  TextBuffer b;
  b.append("a");
  b.append(longText);
  b.insert(1, 1, '-');
  EXPECT_TRUE(b.onHeap());
  EXPECT_EQ(b.str(), "a-" + longText);

  TextBuffer copy = b;
  EXPECT_EQ(copy.view(), b.view());
  TextBuffer moved = std::move(b);
  EXPECT_EQ(moved.view(), copy.view());
  EXPECT_TRUE(b.empty());  // NOLINT: moved-from state is defined as empty

  TextBuffer shortOne;
  shortOne.append("short");
  // The target held the long text until now, so this assignment replaces heap content with a short
  // text.
  moved = std::move(shortOne);
  EXPECT_EQ(moved.view(), "short");
}

// Inserting past the end is the caller's mistake: asserted where asserts are on, clamped to an append where not.
TEST(TextBufferDeathTest, InsertPastTheEndIsAProgrammingError) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out in this build";
  TextBuffer b;
  b.append("ab");
  EXPECT_DEATH(b.insert(3, 1, 'x'), "insert past the end");
}

TEST(TextBuffer, InsertPastTheEndAppendsWhenTheAssertReturns) {
  if (!kAssertsEnabled) GTEST_SKIP() << "asserts are compiled out in this build";
  zk::testing::AssertRecorder asserts;
  TextBuffer b;
  b.append("ab");
  // Position 5 is clamped to the length 2, so no gap is filled in between.
  b.insert(5, 2, 'x');
  EXPECT_TRUE(asserts.heardOnce("insert past the end"));
  EXPECT_EQ(b.view(), "abxx");
}

}  // namespace
}  // namespace zk::text
