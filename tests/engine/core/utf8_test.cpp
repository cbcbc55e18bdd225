/*
 * Checks UTF-8 validation and in-place repair against one table, where each row gives the input,
 * the repaired text and the number of replacements.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(Utf8, EachIllFormedSubpartBecomesOneReplacementCharacter) {
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
    std::size_t replaced;
  };
  for (const Case& c : {
           // Some literals are split because a hex escape takes every hex digit that follows:
           // "\xFFb" would be read as one escape.
           Case{"skin_duck", "skin_duck", 0},
           Case{"\xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\x80", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x9A\x80", 0},
           Case{"a\xFF"
                "b",
                "a" + R + "b", 1},
           Case{"\xC0\xAF", R + R, 2},                  // overlong
           Case{"\xED\xA0\x80", R + R + R, 3},          // a surrogate
           Case{"\xF4\x90\x80\x80", R + R + R + R, 4},  // past U+10FFFF
           Case{"\xE2\x82"
                "x",
                R + "x", 1},  // a truncated sequence is one subpart
           Case{"end\xF0\x9F\x9A", "end" + R, 1},
           Case{"\x80\x80", R + R, 2},
       }) {
    // The repair changes its argument, so it works on a copy and the row stays intact.
    std::string s = c.in;
    EXPECT_EQ(isValidUtf8(c.in), c.replaced == 0);
    EXPECT_EQ(replaceInvalidUtf8(s), c.replaced);
    EXPECT_EQ(s, c.out);
    EXPECT_TRUE(isValidUtf8(s));
  }
}

}  // namespace
}  // namespace zk
