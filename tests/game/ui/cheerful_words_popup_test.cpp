#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/opacity_group.h"
#include "game/content/word_asset_loader.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/ui/cheerful_words_popup.h"
#include "game/ui/play_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using CheerfulWords::CheerfulWordsPopup;
using PlayerControl::GameManager;

// The popup as the HUD builds it, with the default timings: 1 s in, 1 s held, 0.25 s out.
class CheerfulWordsTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    CheerfulWords::WordAsset words;
    words._redZoneWords = {"Perfect!"};
    words._orangeZoneWords = {"Good!"};
    world().beginBatch();
    zk::ui::Canvas* canvas = zk::ui::createCanvas(world(), "PlayScreen", 0);
    popup = UI::createCheerfulWords(world(), &canvas->transform(), words);
    world().endBatch();
    step();
  }
  float opacity() const { return popup->_textCG->alpha(); }
  // Signals reach their listeners on the next frame: returns the time the word started at.
  double fire(SignalsFramework::Signal<>& signal) {
    signal.Fire();
    step();
    return world().time().time;
  }
  // Steps to `seconds` after the moment `start` was taken.
  void stepTo(double start, double seconds) {
    while (world().time().time - start < seconds - 1e-6) step();
  }

  CheerfulWordsPopup* popup = nullptr;
};

struct Sample {
  double at;  // seconds after the first perfect shift
  float opacity;
};

TEST_F(CheerfulWordsTest, APerfectShiftFadesARedWordInHoldsItAndFadesItOut) {
  EXPECT_EQ(opacity(), 0);
  double start = fire(GameManager::GearboxShiftedPerfect);
  EXPECT_EQ(popup->_wordText->text(), "Perfect!");
  const std::vector<Sample> samples = {
      {0.25, 0.25}, {0.5, 0.5}, {0.99, 0.99}, {1.05, 1}, {1.95, 1}, {2.1, 0.6}, {2.2, 0.2}, {2.3, 0}, {3, 0},
  };
  for (const Sample& s : samples) {
    stepTo(start, s.at);
    EXPECT_NEAR(opacity(), s.opacity, 0.07f) << "at " << s.at << " s";
  }
  EXPECT_FALSE(popup->IsVisible());
}

// The second word interrupts the first while it fades in at about half: the first goes out over 0.25 s from
// where it stands, then the new word comes in over 1 s.
TEST_F(CheerfulWordsTest, ANewPerfectShiftInterruptsTheWord) {
  double start = fire(GameManager::GearboxShiftedPerfect);
  stepTo(start, 0.5 - 1.0 / 60);
  EXPECT_NEAR(opacity(), 0.5f, 0.04f);
  fire(GameManager::GearboxShiftedPerfect);
  const std::vector<Sample> samples = {
      {0.5, 0.5}, {0.625, 0.25}, {0.74, 0.02}, {1.25, 0.5}, {1.8, 1}, {2.7, 1}, {2.875, 0.5}, {3.05, 0},
  };
  for (const Sample& s : samples) {
    stepTo(start, s.at);
    EXPECT_NEAR(opacity(), s.opacity, 0.07f) << "at " << s.at << " s";
  }
}

TEST_F(CheerfulWordsTest, AResetHidesTheWordAtOnceAndAFadeInGoesOn) {
  double start = fire(GameManager::GearboxShiftedPerfect);
  stepTo(start, 1.5);
  fire(GameManager::GameReset);
  EXPECT_EQ(opacity(), 0);
  stepTo(start, 2.5);
  EXPECT_EQ(opacity(), 0) << "a word hidden while held does not come back";

  start = fire(GameManager::GearboxShiftedPerfect);
  stepTo(start, 0.5);
  GameManager::GameReset.Fire();
  step();
  EXPECT_LT(opacity(), 0.51f);
  stepTo(start, 0.75);
  EXPECT_NEAR(opacity(), 0.75f, 0.04f);
}

// Words run on the engine clock: a paused game world does not hold them on screen.
TEST_F(CheerfulWordsTest, TheWordFinishesWhileTheGameWorldIsPaused) {
  double start = fire(GameManager::GearboxShiftedPerfect);
  TimeManagement::CustomTime::SetLocalTimeScale(0);
  stepTo(start, 1.5);
  EXPECT_EQ(opacity(), 1);
  stepTo(start, 2.4);
  EXPECT_EQ(opacity(), 0);
  TimeManagement::CustomTime::SetLocalTimeScale(1);
}

TEST(WordAssetLoadTest, AnEmptyOrMissingWordListIsRefusedWithTheFileAndKeyNamed) {
  struct Case {
    const char* what;
    nlohmann::json data;
  };
  const std::vector<Case> cases = {
      {"empty list", {{"redZoneWords", nlohmann::json::array()}, {"orangeZoneWords", {"Good!"}}}},
      {"no key", {{"orangeZoneWords", {"Good!"}}}},
      {"no text", {{"redZoneWords", {"", 3}}, {"orangeZoneWords", {"Good!"}}}},
  };
  for (const Case& c : cases) {
    zk::log::LogCapture log;
    CheerfulWords::WordAsset words = zarnok::loadWordAsset(zarnok::AssetFile("ui/words.json", c.data));
    EXPECT_EQ(words._redZoneWords, std::vector<std::string>{"Perfect!"}) << c.what;
    EXPECT_EQ(words._orangeZoneWords, std::vector<std::string>{"Good!"}) << c.what;
    EXPECT_TRUE(log.contains("ui/words.json: key 'redZoneWords' holds no words")) << c.what;
    EXPECT_FALSE(log.contains("orangeZoneWords")) << c.what;
  }
}

TEST(WordAssetLoadTest, TheShippedListsAllHoldWords) {
  zk::log::LogCapture log;
  CheerfulWords::WordAsset words = zarnok::loadWordAsset(zarnok::AssetFile("ui/cheerful_words.json"));
  EXPECT_GE(words._redZoneWords.size(), 2u);
  EXPECT_FALSE(words._orangeZoneWords.empty());
  EXPECT_FALSE(log.contains("cheerful_words.json")) << "the shipped asset loads without a message";
}

}  // namespace
