/*
 * Feeds pointer input to small canvases and checks which element reacts, in what order its events
 * fire, and whether the game still gets the tap. Points are given in canvas units, turned into
 * window pixels, fed to the world's input and followed by a step, so each check reads the state
 * that frame left behind. A probe component plays the game's part and counts the presses the UI
 * has not claimed. The tests go from stacked elements to presses held over several frames, groups
 * and raw events, toggles, and dragging a scroll list.
 */
#include "engine/ui/linear_layout.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

// What the game's own tap handling would see in its update.
struct GameTapProbe : Component {
  int taps = 0;
  void update() override {
    // The count stays 0 for a tap on the UI only if the claim is already made when components
    // update in that frame; a claim made later would let the game act on the same tap.
    if (world().input().pointerDown() && !world().input().pointerClaimedByUi()) taps++;
  }
};

class PointerRouting : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    probe = make("game")->addComponent<GameTapProbe>();
  }
  // Unlike tapAt, which feeds a whole tap and steps once, press, move and release each run a frame
  // of their own, so a test can look at the state while the pointer is held.
  void press(Vector2 at) {
    world().input().feedPointerDown(pixels(at));
    step();
  }
  void move(Vector2 at) {
    world().input().feedPointerMove(pixels(at));
    step();
  }
  void release(Vector2 at) {
    world().input().feedPointerUp(pixels(at));
    step();
  }
  GameTapProbe* probe = nullptr;
};

// A small screen: a play button, and a popup panel that may cover it.
TEST_F(PointerRouting, ClickReachesTheButtonOnlyWhenOnTopAndTheTapIsClaimed) {
  // The button spans x 390 to 690 and y 340 to 460; the popup spans x 140 to 940 and y 200 to 800,
  // so once active it covers the button completely. The point at y 1500 lies outside both.
  Button& play = button("play", {540, 400}, {300, 120});
  int clicks = 0;
  play.onClick.addListener([&] { clicks++; });
  Image& popup = image("popup", {540, 500}, {800, 600});
  popup.gameObject()->setActive(false);

  // The cases build on each other: `arrange` changes the same two elements and nothing is put back
  // in between, so their order matters. The popup shown in the third case is still active in those
  // after it.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Vector2 at;
    int clicks, gameTaps;
  } cases[] = {
      {"on the button", [] {}, {540, 400}, 1, 0},
      {"beside it: the game gets the tap", [] {}, {540, 1500}, 0, 1},
      {"covered by the popup", [&] { popup.gameObject()->setActive(true); }, {540, 400}, 0, 0},
      {"popup lets the pointer through", [&] { popup.setRaycastTarget(false); }, {540, 400}, 1, 0},
      {"button moved above the popup",
       [&] {
         // The popup must block again first, or the click would reach the button whatever the
         // sibling order.
         popup.setRaycastTarget(true);
         play.rectTransform()->setAsLastSibling();
       },
       {540, 400},
       1,
       0},
      {"not interactable: still claimed, no click", [&] { play.setInteractable(false); }, {540, 400}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    clicks = 0;
    probe->taps = 0;
    tapAt(c.at);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(probe->taps, c.gameTaps);
  }
}

TEST_F(PointerRouting, PressReleaseAndClickAcrossFrames) {
  // a covers x 200 to 400 and b x 700 to 900, both at y 350 to 450, so the points used below fall
  // clearly on one of them or between the two gestures' targets.
  Button& a = button("a", {300, 400}, {200, 100});
  Button& b = button("b", {800, 400}, {200, 100});
  std::vector<std::string> events;
  a.onPress.addListener([&] { events.push_back("a.press"); });
  a.onRelease.addListener([&] { events.push_back("a.release"); });
  a.onClick.addListener([&] { events.push_back("a.click"); });
  b.onClick.addListener([&] { events.push_back("b.click"); });

  press({300, 400});
  EXPECT_TRUE(a.isPressed());
  EXPECT_TRUE(world().input().pointerClaimedByUi());
  EXPECT_EQ(a.targetGraphic()->tint(), a.tints().pressed);
  step();  // held: still claimed
  EXPECT_TRUE(world().input().pointerClaimedByUi());
  release({800, 400});  // over another button: neither clicks
  EXPECT_EQ(events, (std::vector<std::string>{"a.press", "a.release"}));
  EXPECT_FALSE(a.isPressed());
  EXPECT_EQ(a.targetGraphic()->tint(), a.tints().normal);

  events.clear();
  press({300, 400});
  move({800, 400});
  // The click depends on where the pointer is let go, not on the path there: the detour over b
  // does not cancel it. The release event comes before the click.
  release({320, 410});  // back over it: a click
  EXPECT_EQ(events, (std::vector<std::string>{"a.press", "a.release", "a.click"}));
  step();
  EXPECT_FALSE(world().input().pointerClaimedByUi());

  // A click on a child graphic goes to the button above it.
  Image& icon = image("icon", {0, 0}, {50, 50}, b.rectTransform());
  (void)icon;
  events.clear();
  // The icon sits at b's centre and on top of it, so the hit lands on the icon, which has no
  // handler of its own.
  tapAt({800, 400});
  EXPECT_EQ(events, (std::vector<std::string>{"b.click"}));

  // Every press gets its release, also when the button goes away while held.
  events.clear();
  press({300, 400});
  // a is destroyed while pressed. The listeners must hear one release and no click, and the later
  // pointer-up at the same spot must add nothing.
  world().destroy(a.gameObject());
  step();
  release({300, 400});
  EXPECT_EQ(events, (std::vector<std::string>{"a.press", "a.release"}));
}

TEST_F(PointerRouting, GroupsAndPointerEvents) {
  Image& panel = image("panel", {540, 960}, {600, 600});
  auto* group = panel.gameObject()->addComponent<OpacityGroup>();
  Button& inside = button("inside", {0, 0}, {200, 100}, panel.rectTransform());
  int clicks = 0;
  inside.onClick.addListener([&] { clicks++; });

  // The group is switched off, not the button, yet the button inside must report itself as not
  // interactable and take its disabled tint.
  group->setInteractable(false);
  tapAt({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(inside.isInteractable());
  EXPECT_EQ(inside.targetGraphic()->tint(), inside.tints().disabled);
  group->setInteractable(true);
  tapAt({540, 960});
  EXPECT_EQ(clicks, 1);

  // Raw events on a plain element (a tap zone) in order, with positions.
  auto* zone = panel.gameObject()->addComponent<PointerEvents>();
  std::vector<std::string> seen;
  Vector2 clickCanvas;
  zone->onDown.addListener([&](const PointerEvent&) { seen.push_back("down"); });
  zone->onUp.addListener([&](const PointerEvent&) { seen.push_back("up"); });
  zone->onClick.addListener([&](const PointerEvent& e) {
    seen.push_back("click");
    clickCanvas = e.canvasPosition;
  });
  // The panel spans x 240 to 840 and y 660 to 1260, the button x 440 to 640 and y 910 to 1010, so
  // this point hits the panel beside the button.
  tapAt({400, 800});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_NEAR(clickCanvas.x, 400, 1e-3f);
  EXPECT_NEAR(clickCanvas.y, 800, 1e-3f);
}

TEST_F(PointerRouting, TogglesAndTheirGroup) {
  auto* groupObj = createUiObject(world(), "tabs", &root());
  auto* group = groupObj->gameObject()->addComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<Image*> marks;
  std::vector<int> changes(3, 0);
  // The tabs are centred at x 200, 500 and 800. Their marks ignore the pointer, so a tap at a
  // tab's centre hits the tab's own image.
  for (int i = 0; i < 3; i++) {
    Image& img = image("tab", {200.0f + 300.0f * float(i), 300}, {200, 100});
    auto* t = img.gameObject()->addComponent<Toggle>();
    Image& mark = image("mark", {0, 0}, {40, 40}, img.rectTransform());
    mark.setRaycastTarget(false);
    t->setCheckmark(&mark);
    t->setGroup(group);
    // `i` is captured by value because the listener outlives the loop pass; `changes` has its full
    // size beforehand and can be taken by reference.
    t->onValueChanged.addListener([&changes, i](bool) { changes[size_t(i)]++; });
    tabs.push_back(t);
    marks.push_back(&mark);
  }
  tapAt({200, 300});
  tapAt({500, 300});
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(marks[0]->enabled());
  EXPECT_TRUE(marks[1]->enabled());
  // The first tab changed twice, on by its own tap and off when the second was tapped; the second
  // changed once.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
  tapAt({500, 300});  // the group keeps one on
  EXPECT_TRUE(tabs[1]->isOn());
  group->setAllowSwitchOff(true);
  tapAt({500, 300});
  EXPECT_FALSE(group->anyTogglesOn());
  tabs[2]->setIsOnWithoutNotify(true);
  EXPECT_EQ(changes[2], 0);
}

TEST_F(PointerRouting, DraggingAScrollListScrollsAndCancelsTheClick) {
  Image& view = image("view", {540, 960}, {600, 500});
  auto* scroll = view.gameObject()->addComponent<ScrollArea>();
  RectTransform* content = createUiObject(world(), "content", view.rectTransform());
  // Anchored and pivoted at the view's top edge, the content keeps its top there and grows
  // downwards as rows are added.
  content->setAnchors({0, 1}, {1, 1});
  content->setPivot({0.5f, 1});
  content->setSizeDelta({0, 0});
  auto* column = content->gameObject()->addComponent<LinearLayout>();
  column->setFitContent(true);
  column->setControlChildCrossSize(true);
  int clicks = 0;
  for (int i = 0; i < 10; i++) {
    Button& row = button("row", {0, 0}, {100, 100}, content);
    row.onClick.addListener([&] { clicks++; });
  }
  scroll->setContent(content);
  // The layout has to run before sizes can be read: ten rows of 100 give a height of 1000, and the
  // 500 high view leaves 1000 - 500 = 500 to scroll.
  step();
  EXPECT_NEAR(content->size().y, 1000, 1e-3f);
  EXPECT_NEAR(scroll->maxVerticalOffset(), 500, 1e-3f);
  EXPECT_NEAR(scroll->verticalOffset(), 0, 1e-3f);

  // The view's top edge is at 960 + 250 = 1210, so the first row spans y 1110 to 1210.
  tapAt({540, 1150});  // first row: a click
  EXPECT_EQ(clicks, 1);

  press({540, 1150});
  move({540, 1153});  // under the drag threshold
  move({540, 1350});
  EXPECT_TRUE(scroll->isDragging());
  // The pointer is now above the view's top edge, yet the drag goes on following it: 1450 - 1150 =
  // 300 in total, including the 3 units moved before the drag began.
  move({540, 1450});
  release({540, 1450});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(scroll->verticalOffset(), 300, 1e-3f);  // the whole way from the press
  EXPECT_FALSE(scroll->isDragging());

  // Clamped at both ends.
  press({540, 800});
  // From offset 300 this move alone asks for 700, which is beyond the maximum of 500.
  move({540, 1200});
  move({540, 1800});
  release({540, 1800});
  EXPECT_NEAR(scroll->verticalOffset(), 500, 1e-3f);
  scroll->setVerticalOffset(-50);
  EXPECT_NEAR(scroll->verticalOffset(), 0, 1e-3f);
  // The normalized position runs the other way from the offset: 1 is the top of the list, where
  // the offset is 0.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);

  // The list shrinking pulls the offset back into range.
  scroll->setVerticalOffset(500);
  // Five rows of 100 remain and just fill the view, so the largest offset drops from 500 to 0. The
  // step lets the layout notice the hidden rows.
  for (int i = 0; i < 5; i++) content->child(size_t(i))->gameObject()->setActive(false);
  step();
  EXPECT_NEAR(scroll->verticalOffset(), 0, 1e-3f);
}

}  // namespace
}  // namespace zk::ui
