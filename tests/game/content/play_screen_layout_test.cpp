/*
 * Checks how a layout asset becomes the look of the play screen's dial. One test reads the shipped
 * JSON and expects no log line naming that file. The other builds a JSON value in memory, passes
 * it through playScreenLayout, creates the play screen from the resulting look, and compares the
 * fields of the live dial with the numbers put in. It then spoils that same JSON one key at a time
 * and compares the result with a default look. The fixture supplies the world and the log capture
 * that these steps share.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/content/asset_file.h"
#include "game/content/play_screen_layout.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/play_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayScreenLayoutTest = zk::testing::WorldFixture;

TEST_F(PlayScreenLayoutTest, TheShippedAssetReadsWithoutAWarning) {
  zarnok::playScreenLayout(zarnok::AssetFile("ui/play_screen.json"));
  EXPECT_FALSE(logs_.contains("play_screen.json"));
}

// Every look value of the asset reaches the dial; unusable ones fall back with the key named.
TEST_F(PlayScreenLayoutTest, TheDialTakesItsLookFromTheAsset) {
  // The durations and amounts all differ from one another, as do the three zone colours, so two
  // keys read into each other's fields would fail the checks below. This value also serves as the
  // good base for the spoilt copies at the end.
  nlohmann::json dial = {{"diameter", 500},
                         {"position", {10, 400, 0}},
                         {"startAngle", 120},
                         {"finishAngle", -120},
                         {"filling", false},
                         {"timerColor", {0.1, 0.2, 0.3, 1}},
                         {"goodColor", {0.4, 0.5, 0.6, 1}},
                         {"perfectColor", {0.7, 0.8, 0.9, 1}},
                         {"backColor", {0, 0, 0, 0.5}},
                         {"trackColor", {1, 1, 1, 0.2}},
                         {"finishMarkColor", {1, 0, 0, 1}},
                         {"blinkShiftDuration", 0.1},
                         {"blinkShiftBackDuration", 0.2},
                         {"scaleUpAmount", 0.3},
                         {"scaleUpDuration", 0.4},
                         {"scaleUpBackDuration", 0.5},
                         {"scaleDownAmount", 0.15},
                         {"scaleDownDuration", 0.7},
                         {"scaleDownBackDuration", 0.8}};
  zarnok::PlayScreenLayout l =
      zarnok::playScreenLayout(zarnok::AssetFile("test.json", {{"headerHeight", 250}, {"gearDial", dial}}));
  EXPECT_FALSE(logs_.contains("test.json"));
  EXPECT_EQ(l.headerHeight, 250);
  world().beginBatch();
  UI::GearState2UI* hud = UI::createPlayScreen(world(), l.dial).gearDial;
  world().endBatch();
  EXPECT_EQ(hud->startAngle, 120);
  EXPECT_EQ(hud->finishAngle, -120);
  EXPECT_FALSE(hud->filling);
  // The asset and the dial use different names: timerColor arrives as greenZoneColor, goodColor as
  // boostZoneColor and perfectColor as superBoostZoneColor.
  EXPECT_EQ(hud->greenZoneColor, (zk::Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(hud->boostZoneColor, (zk::Color{0.4f, 0.5f, 0.6f, 1}));
  EXPECT_EQ(hud->superBoostZoneColor, (zk::Color{0.7f, 0.8f, 0.9f, 1}));
  EXPECT_FLOAT_EQ(hud->blinkShiftDuration, 0.1f);
  EXPECT_FLOAT_EQ(hud->blinkShiftBackDuration, 0.2f);
  EXPECT_FLOAT_EQ(hud->scaleUpAmount, 0.3f);
  EXPECT_FLOAT_EQ(hud->scaleUpDuration, 0.4f);
  EXPECT_FLOAT_EQ(hud->scaleUpBackDuration, 0.5f);
  EXPECT_FLOAT_EQ(hud->scaleDownAmount, 0.15f);
  EXPECT_FLOAT_EQ(hud->scaleDownDuration, 0.7f);
  EXPECT_FLOAT_EQ(hud->scaleDownBackDuration, 0.8f);
  EXPECT_FLOAT_EQ(l.dial.diameter, 500);
  EXPECT_EQ(l.dial.position.y, 400);
  EXPECT_EQ(l.dial.backColor, (zk::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(l.dial.trackColor, (zk::Color{1, 1, 1, 0.2f}));
  EXPECT_EQ(l.dial.finishMarkColor, (zk::Color{1, 0, 0, 1}));

  const UI::GearDialLook defaults;
  struct Bad {
    const char* key;
    nlohmann::json value;
    bool (*fellBack)(const UI::GearDialLook& got, const UI::GearDialLook& def);
  };
  // A colour component of 2, a colour of three numbers and an amount of 1.5 each fall back alone.
  // The angles fall back as a pair: 120 to -300 would sweep 420 degrees, and the default finish is
  // expected together with the default start, although 120 was accepted above.
  const Bad bads[] = {
      {"goodColor", {1, 2, 0, 1}, [](auto& g, auto& d) { return g.goodColor == d.goodColor; }},
      {"goodColor", {1, 1, 1}, [](auto& g, auto& d) { return g.goodColor == d.goodColor; }},
      {"scaleDownAmount", 1.5, [](auto& g, auto& d) { return g.scaleDownAmount == d.scaleDownAmount; }},
      {"finishAngle", -300,
       [](auto& g, auto& d) { return g.startAngle == d.startAngle && g.finishAngle == d.finishAngle; }},
  };
  for (const Bad& b : bads) {
    // Without clearing, the warning of an earlier case would satisfy the check for this one, since
    // they share the name bad.json.
    logs_.clear();
    nlohmann::json bad = dial;
    bad[b.key] = b.value;
    zarnok::PlayScreenLayout f = zarnok::playScreenLayout(zarnok::AssetFile("bad.json", {{"gearDial", bad}}));
    EXPECT_TRUE(logs_.contains("bad.json")) << b.key << " " << b.value;
    EXPECT_TRUE(b.fellBack(f.dial, defaults)) << b.key << " " << b.value;
  }
}

}  // namespace
