#include <gtest/gtest.h>

#include "game/tools/rich_text_terminal.h"

namespace zarnok {
namespace {

TEST(RichTextTerminal, TagsBecomeEscapesOrAreStripped) {
  struct Case {
    const char* text;
    const char* plain;
    const char* ansi;
  };
  const Case cases[] = {
      {"Всего: <color=green>80</color> денег.", "Всего: 80 денег.", "Всего: \x1b[0;32m80\x1b[0m денег."},
      // Closing the inner colour goes back to the outer one.
      {"<color=cyan>a<color=red>b</color>c</color>", "abc", "\x1b[0;36ma\x1b[0;31mb\x1b[0;36mc\x1b[0m"},
      {"<b><color=#FF8000>x</color></b>", "x", "\x1b[0;1m\x1b[0;1;38;2;255;128;0mx\x1b[0;1m\x1b[0m"},
      // An unknown colour keeps the current one; a tag left open is closed at the end of the line.
      {"<color=red>a<color=nope>b</color>", "ab", "\x1b[0;31ma\x1b[0;31mb\x1b[0;31m\x1b[0m"},
      // Not tags: kept as text.
      {"a < b, </color> <size=3>c", "a < b, </color> <size=3>c", "a < b, </color> <size=3>c"},
      {"=\\ <color=green", "=\\ <color=green", "=\\ <color=green"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(richTextForTerminal(c.text, false), c.plain) << c.text;
    EXPECT_EQ(richTextForTerminal(c.text, true), c.ansi) << c.text;
  }
}

}  // namespace
}  // namespace zarnok
