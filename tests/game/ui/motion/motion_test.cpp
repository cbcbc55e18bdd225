/*
 * Runs small UI behaviours on a bare canvas and checks the scale, rotation, position, sound or hit
 * that results: pulsing, arc layout, aspect-driven placement, click sounds, link opening and touch
 * holes. MotionTest makes the canvas, and node() hangs bare UI objects on it, to which a test adds
 * the component it wants. The components do their work in world frames, so a test usually steps
 * the world before it reads a result. Expected positions assume a screen of 1080 by 1920, with its
 * middle at 540, 960.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/effects/sounds_manager.h"
#include "game/ui/motion/aspect_curve_changer.h"
#include "game/ui/motion/blinking.h"
#include "game/ui/motion/bounce_effect.h"
#include "game/ui/motion/button_sound_click.h"
#include "game/ui/motion/image_for_hole_raycast.h"
#include "game/ui/motion/open_hyperlinks.h"
#include "game/ui/motion/set_transform_changes_to_object.h"
#include "platform/url_opener/fake_url_opener.h"
#include "tests/game/effects/fake_audio_output.h"
#include "tests/support/world_fixture.h"

namespace {

class MotionTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since the canvas is created in its world.
    WorldFixture::SetUp();
    canvas = zk::ui::createCanvas(world(), "Canvas", 0);
  }
  zk::ui::RectTransform* node(const char* name, zk::Transform* parent = nullptr) {
    return zk::ui::createUiObject(world(), name, parent ? parent : &canvas->transform());
  }
  // Reads x alone, so these tests say nothing about a scale that differs between the axes.
  float scale(zk::ui::RectTransform* rt) const { return rt->localScale().x; }
  zk::ui::Canvas* canvas = nullptr;
};

TEST_F(MotionTest, BounceBreathesWhileInteractableAndSnapsBackInTheFrameItStops) {
  zk::ui::RectTransform* rt = node("Button");
  rt->gameObject()->addComponent<zk::ui::Image>();
  auto* button = rt->gameObject()->addComponent<zk::ui::Button>();
  auto* bounce = rt->gameObject()->addComponent<UI::BounceEffect>();
  // Both extremes start at the resting scale of 1, so each moves only if the pulse really passes
  // to that side of it.
  float lo = 1, hi = 1;
  for (int i = 0; i < 90; i++) {
    step();
    lo = std::min(lo, scale(rt));
    hi = std::max(hi, scale(rt));
  }
  EXPECT_NEAR(hi, 1.02f, 0.002f);
  EXPECT_NEAR(lo, 0.98f, 0.002f);

  stepSeconds(0.1f);  // mid-pulse
  // Guards the check below: had the pulse been passing through 1 at this moment, the snap back
  // would prove nothing.
  ASSERT_NE(scale(rt), 1.0f);
  button->setInteractable(false);
  step();
  EXPECT_EQ(scale(rt), 1.0f);
  EXPECT_FALSE(bounce->IsPulsing());
  step(20);
  EXPECT_EQ(scale(rt), 1.0f) << "no pulse while not interactable";

  button->setInteractable(true);
  step(10);
  EXPECT_TRUE(bounce->IsPulsing());
  EXPECT_NE(scale(rt), 1.0f);
  // Disabling has to restore the scale inside the call itself, as no frame runs before the next
  // check; the ten frames after it show that no leftover tween writes the scale again.
  bounce->setEnabled(false);
  EXPECT_EQ(scale(rt), 1.0f);
  step(10);
  EXPECT_EQ(scale(rt), 1.0f) << "the stopped tween must not keep scaling";
}

TEST_F(MotionTest, BlinkingPulsesToItsTargetAndStopsWhereItWas) {
  zk::ui::RectTransform* rt = node("Badge");
  auto* blink = rt->gameObject()->addComponent<UI::Blinking>();
  float hi = 1;
  for (int i = 0; i < 60; i++) {
    step();
    hi = std::max(hi, scale(rt));
  }
  EXPECT_NEAR(hi, 1.1f, 0.005f);
  stepSeconds(0.06f);
  // Unlike BounceEffect, Stop() leaves the scale at whatever the pulse had reached, so the test
  // compares with the value read right after the call and not with 1.
  blink->Stop();
  float stoppedAt = scale(rt);
  step(30);
  EXPECT_EQ(scale(rt), stoppedAt);
  EXPECT_FALSE(blink->IsRunning());
}

// The place across the row is x / length, held to 0..1. At x = 250 that is 0.25, so the angle is
// 20 - 40 * 0.25 = 10 and the height, halfway from edge to centre, is 50. Items at -100 and 1400
// lie outside the row and take the values of the nearer edge.
TEST_F(MotionTest, ArcItemsTiltAndRiseByTheirPlaceAcrossTheRow) {
  struct Case {
    float x, angle, y;
  };
  // Length 1000, angles 20..-20, heights 0 at the edges and 100 at the centre.
  const Case cases[] = {{0, 20, 0},      {250, 10, 50},  {500, 0, 100}, {750, -10, 50},
                        {1000, -20, 0}, {-100, 20, 0}, {1400, -20, 0}};
  zk::ui::RectTransform* row = node("Row");
  row->setSizeDelta({1000, 200});
  auto* arc = row->gameObject()->addComponent<UI::SetTransformChangesToObject>();
  arc->_changeRot = arc->_changePos = true;
  arc->_minAngle = 20;
  arc->_maxAngle = -20;
  arc->_offsetYmin = 0;
  arc->_offsetYmax = 100;
  for (const Case& c : cases) {
    zk::ui::RectTransform* item = node("Item", row);
    // The height of 37 matches no expected result, so an item left untouched fails; x must come
    // through unchanged.
    item->setAnchoredPosition({c.x, 37});
    arc->_objectList.push_back(item);
  }
  step();
  // The test never assigns _length; it has to come out as the row's width, and the expected values
  // depend on it.
  ASSERT_EQ(arc->_length, 1000);
  for (size_t i = 0; i < std::size(cases); i++) {
    zk::ui::RectTransform* item = arc->_objectList[i];
    float a = item->localRotationZ();
    // The rotation may read as 0..360, so a tilt of -10 can arrive as 350 and is folded back
    // before comparing.
    EXPECT_NEAR(a > 180 ? a - 360 : a, cases[i].angle, 0.01f) << "x = " << cases[i].x;
    EXPECT_NEAR(item->anchoredPosition().y, cases[i].y, 0.01f) << "x = " << cases[i].x;
    EXPECT_EQ(item->anchoredPosition().x, cases[i].x);
  }
}

// The curve is read at width / height. Upright, 1080 / 1920 = 0.5625 gives -100 + 300 * 0.0625 /
// 1.5 = -87.5; turned, 1920 / 1080 gives about 155.6. One step after the size change must be
// enough.
TEST_F(MotionTest, AspectCurveMovesTheObjectOnTheFrameAfterTheScreenChanges) {
  zk::ui::RectTransform* rt = node("Banner");
  auto* changer = rt->gameObject()->addComponent<UI::AspectCurveChanger>();
  changer->currentMode = UI::AspectCurveChanger::Mode::AnchoredPosY;
  changer->aspectConfig = zk::AnimationCurve::linear(0.5f, -100, 2.0f, 200);
  step();
  EXPECT_NEAR(rt->anchoredPosition().y, -100 + 300 * (0.5625f - 0.5f) / 1.5f, 0.01f);
  world().setScreenSize(1920, 1080);  // the device turned
  step();
  EXPECT_NEAR(rt->anchoredPosition().y, -100 + 300 * (1920.0f / 1080 - 0.5f) / 1.5f, 0.01f);
}

TEST_F(MotionTest, ButtonClickPlaysItsSoundGroup) {
  auto record = zk::testing::FakeAudioOutput::install(zk::AudioSystem::of(world()), {"ui_click", "pop"});
  make("Sounds")->addComponent<Effects::SoundsManager>();
  zk::ui::RectTransform* rt = node("Button");
  rt->setSizeDelta({200, 200});
  rt->gameObject()->addComponent<zk::ui::Image>();
  rt->gameObject()->addComponent<zk::ui::Button>();
  rt->gameObject()->addComponent<UI::ButtonSoundClick>()->_sound = "pop";
  step();
  // Drops whatever started before the tap, so the list compared below holds the click alone. Both
  // groups are installed, which means playing "ui_click" instead of the button's own "pop" would
  // fail.
  record->started.clear();
  world().input().feedTap({540, 960});
  step();
  EXPECT_EQ(record->started, std::vector<std::string>{"pop"});
}

TEST_F(MotionTest, HyperlinkGoesThroughTheOpenerAndIsLoggedWithoutOne) {
  auto link = make("Link")->addComponent<UI::OpenHyperlinks>();
  link->_hyperlink = "https://example.org/terms";
  EXPECT_FALSE(link->OpenHyperlink());
  EXPECT_TRUE(logs_.contains("no browser"));
  auto opener = std::make_shared<zk::platform::FakeUrlOpener>();
  zk::platform::UrlOpener::setCurrent(opener);
  EXPECT_TRUE(link->OpenHyperlink());
  link->_hyperlink = "file:///etc/passwd";
  // A file address is refused even with an opener set, and the launched list shows that it was
  // never passed on as opened.
  EXPECT_FALSE(link->OpenHyperlink());
  EXPECT_EQ(opener->launched, std::vector<std::string>{"https://example.org/terms"});
  // The current opener is shared by the whole process, so it is cleared to keep it from reaching
  // later tests.
  zk::platform::UrlOpener::setCurrent(nullptr);
}

TEST_F(MotionTest, ShadeCatchesTouchesExceptThroughItsActiveHoles) {
  zk::ui::RectTransform* below = node("Below");
  below->stretchToParent();
  below->gameObject()->addComponent<zk::ui::Image>();
  zk::ui::RectTransform* shade = node("Shade");
  shade->stretchToParent();
  zk::ui::RectTransform* hole = node("Hole", shade);
  hole->setSizeDelta({200, 200});  // centred: 440..640 x 860..1060
  hole->gameObject()->addComponent<UI::ImageHole>();
  auto* image = shade->gameObject()->addComponent<UI::ImageForHoleRaycast>();
  step();
  ASSERT_EQ(image->HoleCount(), 1u);
  auto& ui = world().system<zk::ui::CanvasSystem>();
  struct Case {
    zk::Vector2 p;
    bool holeActive;
    const char* hit;
  };
  // The point 630, 1050 is just inside the hole's corner and 660, 960 is 20 past its right edge.
  // The last case repeats the first point with the hole inactive, and the shade must catch it.
  const Case cases[] = {
      {{540, 960}, true, "Below"}, {{100, 100}, true, "Shade"}, {{630, 1050}, true, "Below"},
      {{660, 960}, true, "Shade"}, {{540, 960}, false, "Shade"},
  };
  for (const Case& c : cases) {
    // No frame runs between this and the raycast, so the hole's active state has to count at the
    // moment of the hit test.
    hole->gameObject()->setActive(c.holeActive);
    zk::ui::UiHit h = ui.raycast(c.p);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.graphic->gameObject()->name(), c.hit) << c.p.x << ", " << c.p.y << " hole " << c.holeActive;
  }
}

}  // namespace
