// Scripts of player actions: every kind of line is read as written, and every bad line is refused at load
// with its number, so nothing half-plays.
#include "engine/ui/ui_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zk::ui {
namespace {

TEST(UiScript, ReadsEveryKindOfLine) {
  // The text mixes what a hand-written script may contain: a blank line, a Windows line ending,
  // fields in either order and a last line without a newline. A tap and a screenshot may share
  // frame 3.
  const UiScriptParse p = parseUiScript(
      "{\"frame\": 0, \"tap\": \"Menu/Panel/Play\"}\n"
      "\n"
      "{\"frame\": 3, \"tap\": [540, 960.5]}\r\n"
      "{\"frame\": 3, \"screenshot\": \"shot.png\"}\n"
      "{\"key\": \"back\", \"frame\": 7}\n"
      "{\"frame\": 9, \"key\": \"space\"}");
  // Stops the test here on failure, since the lines below dereference the script.
  ASSERT_TRUE(p.script) << p.error;
  const auto& a = p.script->actions;
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].kind, UiScriptAction::Kind::TapPath);
  EXPECT_EQ(a[0].path, "Menu/Panel/Play");
  EXPECT_EQ(a[1].kind, UiScriptAction::Kind::TapPoint);
  EXPECT_EQ(a[1].line, 3) << "blank lines count";
  EXPECT_EQ(a[1].frame, 3u);
  EXPECT_FLOAT_EQ(a[1].point.x, 540);
  EXPECT_FLOAT_EQ(a[1].point.y, 960.5f);
  EXPECT_EQ(a[2].kind, UiScriptAction::Kind::Screenshot);
  EXPECT_EQ(a[2].file, "shot.png");
  EXPECT_EQ(a[3].key, Key::Back);
  EXPECT_EQ(a[3].frame, 7u);
  EXPECT_EQ(a[4].key, Key::Space);
}

TEST(UiScript, RefusesABadLineWithItsNumber) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("zk-ui-script-" + std::to_string(::getpid()));
  // A folder with a .png name passes the extension check and can only be refused for being a
  // folder.
  std::filesystem::create_directories(dir / "folder.png");
  const std::string tap = "{\"frame\": 1, \"tap\": \"A/B\"}\n";
  UiScriptRules headless;
  // The text both forbids screenshots and gives the reason that ends the error message.
  headless.noScreenshots = "--headless draws nothing";
  UiScriptRules tenFrames;
  // Ten frames are numbered 0 to 9, so an action at frame 9 is accepted and one at frame 10 is
  // refused.
  tenFrames.frames = 10;
  const UiScriptRules any;
  // Each case holds one fault, with limits tried just past their edge, such as x 1080.5 on a
  // canvas 1080 wide. A key counts as a press like a tap does, so the two cannot share a frame.
  // The rules are held by reference and have to outlive the loop.
  struct Case {
    std::string text;
    const UiScriptRules& rules;
    std::string error;  // the start of the message
  } cases[] = {
      {tap + "{\"frame\": 2, \"tap\": \"A\"", any, "line 2: not JSON"},
      {"[1, 2]", any, "line 1: not a JSON object"},
      {"{\"frame\": 1, \"click\": \"A\"}", any, "line 1: unknown action 'click'"},
      {"{\"frame\": 1}", any, "line 1: no action"},
      {"{\"tap\": \"A\"}", any, "line 1: no frame"},
      {"{\"frame\": -1, \"tap\": \"A\"}", any, "line 1: frame must be a whole number from 0"},
      {"{\"frame\": 1.5, \"tap\": \"A\"}", any, "line 1: frame must be a whole number from 0"},
      {"{\"frame\": 1000000001, \"tap\": \"A\"}", any, "line 1: frame must be a whole number from 0"},
      {"{\"frame\": 5, \"tap\": \"A\"}\n{\"frame\": 4, \"key\": \"back\"}", any, "line 2: frame 4 after frame 5"},
      {"{\"frame\": 1, \"tap\": \"A\", \"key\": \"back\"}", any, "line 1: two actions"},
      {"{\"frame\": 1, \"tap\": \"/tmp/A\"}", any, "line 1: tap \"/tmp/A\" is no UI path"},
      {"{\"frame\": 1, \"tap\": \"A//B\"}", any, "line 1: tap \"A//B\" is no UI path"},
      {"{\"frame\": 1, \"tap\": \"\"}", any, "line 1: tap \"\" is no UI path"},
      {"{\"frame\": 1, \"tap\": [1, 2, 3]}", any, "line 1: tap must be a UI path or [x, y]"},
      {"{\"frame\": 1, \"tap\": [\"1\", 2]}", any, "line 1: tap must be a UI path or [x, y]"},
      {"{\"frame\": 1, \"tap\": [1080.5, 0]}", any, "line 1: tap [1080.5,0] is off the 1080 x 1920 canvas"},
      {"{\"frame\": 1, \"tap\": [0, -1]}", any, "line 1: tap [0,-1] is off the 1080 x 1920 canvas"},
      {"{\"frame\": 1, \"tap\": [0, 1921]}", any, "line 1: tap [0,1921] is off"},
      {"{\"frame\": 1, \"key\": \"enter\"}", any, "line 1: unknown key \"enter\""},
      {tap + "{\"frame\": 1, \"key\": \"back\"}", any, "line 2: a second press in frame 1"},
      {tap + "{\"frame\": 1, \"screenshot\": \"a.png\"}\n{\"frame\": 1, \"screenshot\": \"b.png\"}", any,
       "line 3: a second screenshot in frame 1"},
      {tap + "{\"frame\": 2, \"screenshot\": \"a.png\"}", headless,
       "line 2: a screenshot needs a window: --headless draws nothing"},
      {"{\"frame\": 1, \"screenshot\": \"a.jpg\"}", any, "line 1: screenshot a.jpg must be a .png file"},
      {"{\"frame\": 1, \"screenshot\": \"no-such-folder/a.png\"}", any,
       "line 1: screenshot no-such-folder/a.png: no folder"},
      {"{\"frame\": 1, \"screenshot\": \"" + (dir / "folder.png").string() + "\"}", any, "line 1: screenshot"},
      {"{\"frame\": 9, \"tap\": \"A\"}\n{\"frame\": 10, \"tap\": \"A\"}", tenFrames,
       "line 2: frame 10 never runs: the run has 10 frames"},
      {"\n  \n", any, "no actions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A bad line anywhere must leave no script at all, even when the lines before it were valid.
    const UiScriptParse p = parseUiScript(c.text, c.rules);
    EXPECT_FALSE(p.script);
    // Only the start is compared, so a case may leave out the rest of a message; the full text is
    // printed on failure.
    EXPECT_EQ(p.error.substr(0, c.error.size()), c.error) << p.error;
  }
  // Index 24 is the folder.png case, counted from 0. Adding or removing a case before it shifts
  // the index, and this line has to follow.
  EXPECT_NE(parseUiScript(cases[24].text).error.find("is a folder"), std::string::npos);

  // From a file, the message names it.
  std::ofstream(dir / "bad.jsonl") << tap << "{\"frame\": 0, \"tap\": \"A\"}\n";
  // The stream above is a temporary, closed at the end of its statement, so the whole text is on
  // disk before it is loaded. Its second line goes back from frame 1 to frame 0.
  EXPECT_EQ(loadUiScript(dir / "bad.jsonl").error,
            (dir / "bad.jsonl").string() + ": line 2: frame 0 after frame 1: frames never go back");
  EXPECT_NE(loadUiScript(dir / "missing.jsonl").error.find((dir / "missing.jsonl").string()), std::string::npos);
  std::ofstream(dir / "good.jsonl") << tap;
  EXPECT_TRUE(loadUiScript(dir / "good.jsonl").script);
  // The checks above do not abort on failure, so the folder is removed in that case too.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zk::ui
