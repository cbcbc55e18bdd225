// Scripted presses take the player's way in: a tap by path reaches its object through the hit test or stops
// the script naming what was in the way; the pressable objects are listed by unique, readable paths.
#include "engine/ui/ui_script_player.h"

#include <functional>

#include "engine/ui/ui_path.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

// What the game's own input handling sees in its update.
struct GameInputProbe : Component {
  int taps = 0, backs = 0;
  void update() override {
    if (world().input().pointerDown() && !world().input().pointerClaimedByUi()) taps++;
    if (world().input().keyDown(Key::Back)) backs++;
  }
};

class UiScripting : public UiFixture {
 protected:
  // Plays the script to its end; the error, if any.
  std::string run(const std::string& text) {
    UiScriptParse p = parseUiScript(text);
    EXPECT_TRUE(p.script) << p.error;
    if (!p.script) return p.error;
    UiScriptPlayer player(std::move(*p.script), true);
    for (uint64_t frame = 0; player.beforeFrame(world(), frame); frame++) step();
    return player.error();
  }
};

TEST_F(UiScripting, NamesAreUniqueAmongSiblingsAndOnlyWhatAPressReachesIsListed) {
  button("Play", {200, 200}, {100, 100});
  Button& second = button("Play", {400, 200}, {100, 100});
  EXPECT_EQ(second.gameObject()->name(), "Play#2");
  EXPECT_EQ(uniqueChildName(&root(), "Play#2", &second.transform()), "Play#2") << "its own name is free to it";
  EXPECT_EQ(uniqueChildName(&root(), "Play"), "Play#3");

  // A card takes presses through its face; a handler with nothing to hit, or hidden, or switched off is not
  // pressable, and neither is a plain picture.
  RectTransform& card = element("Card", {600, 600}, {200, 200});
  card.gameObject()->addComponent<Button>();
  image("Face", {0, 0}, {200, 200}, &card);
  button("Ghost", {600, 900}, {100, 100}).targetGraphic()->setRaycastTarget(false);
  button("Hidden", {600, 1100}, {100, 100}).gameObject()->setActive(false);
  button("Off", {600, 1300}, {100, 100}).setEnabled(false);
  image("Backdrop", {540, 1600}, {1000, 200});
  RectTransform& list = element("List", {800, 400}, {200, 200});
  button("Item", {0, 0}, {50, 50}, &list);
  button("Other", {0, 50}, {50, 50}, &list).gameObject()->setName("Item");  // renamed over its sibling
  ui().layout();

  std::vector<std::string> clashes;
  EXPECT_EQ(pressablePaths(ui(), &clashes),
            (std::vector<std::string>{"Canvas/Card", "Canvas/List/Item", "Canvas/Play", "Canvas/Play#2"}));
  EXPECT_EQ(clashes, std::vector<std::string>{"Canvas/List/Item"});
  EXPECT_EQ(findUiObject(ui(), "Canvas/List/Item").status, UiLookup::Status::Ambiguous);
  EXPECT_EQ(findUiObject(ui(), "Canvas/Card/Face").object, card.find("Face"));
}

TEST_F(UiScripting, ATapByPathReachesItsObjectOrStopsNamingWhatIsInTheWay) {
  resize(540, 960);  // half the reference: points and centres must be scaled into window pixels
  auto* probe = make("game")->addComponent<GameInputProbe>();
  Button& play = button("Play", {540, 400}, {300, 120});
  int clicks = 0;
  play.onClick.addListener([&] { clicks++; });
  Image& cover = image("Cover", {540, 450}, {400, 100});
  // A zone that leaves its taps to the game, and a frame whose only target lies off its centre.
  image("Zone", {540, 1500}, {1080, 400}).setRaycastTarget(false);
  RectTransform& frame = element("Frame", {540, 1000}, {400, 200});
  image("Edge", {150, 0}, {100, 200}, &frame);

  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string line;  // at frame 1
    std::string error;
    int clicks, gameTaps;
  } cases[] = {
      {"covered by another object", [] {}, R"("tap": "Canvas/Play")",
       "script line 2, frame 1: tap Canvas/Play: the top-most object at its centre (540, 400) is Canvas/Cover", 0, 0},
      {"on top", [&] { cover.gameObject()->setActive(false); }, R"("tap": "Canvas/Play")", "", 1, 0},
      {"by a point of the canvas", [] {}, R"("tap": [540, 400])", "", 1, 0},
      {"a point beside it goes to the game", [] {}, R"("tap": [900, 400])", "", 0, 1},
      {"a zone with no target of its own", [] {}, R"("tap": "Canvas/Zone")", "", 0, 1},
      {"nothing at the centre", [] {}, R"("tap": "Canvas/Frame")",
       "script line 2, frame 1: tap Canvas/Frame: nothing at its centre (540, 1000) takes the press", 0, 0},
      {"no such object", [] {}, R"("tap": "Canvas/Nope")",
       "script line 2, frame 1: tap Canvas/Nope: no such object on screen", 0, 0},
      {"inactive", [&] { play.gameObject()->setActive(false); }, R"("tap": "Canvas/Play")",
       "script line 2, frame 1: tap Canvas/Play: the object is inactive", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    clicks = probe->taps = 0;
    EXPECT_EQ(run("{\"frame\": 0, \"key\": \"space\"}\n{\"frame\": 1, " + c.line + "}"), c.error);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(probe->taps, c.gameTaps);
  }
  EXPECT_EQ(run(R"({"frame": 2, "key": "back"})"), "");
  EXPECT_EQ(probe->backs, 1);
}

TEST_F(UiScripting, StopsAfterItsLastFrameAndTellsEachFramesPicture) {
  UiScriptParse p = parseUiScript(R"({"frame": 1, "screenshot": "a.png"}
{"frame": 3, "key": "back"}
{"frame": 3, "screenshot": "b.png"})");
  ASSERT_TRUE(p.script) << p.error;
  UiScriptPlayer player(*p.script, true);
  std::vector<std::string> pictures;
  uint64_t frame = 0;
  for (; player.beforeFrame(world(), frame); frame++) {
    step();
    pictures.push_back(player.screenshotAfter(frame).string());
  }
  EXPECT_EQ(frame, 4u);
  EXPECT_EQ(pictures, (std::vector<std::string>{"", "a.png", "", "b.png"}));
  UiScriptPlayer endless(*p.script, false);
  EXPECT_TRUE(endless.beforeFrame(world(), 10)) << "with a frame count the run goes on past the script";
}

}  // namespace
}  // namespace zk::ui
