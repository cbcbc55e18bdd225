/*
 * Drives a SoundsManager on a fake audio output and checks which groups start, how the mute signal
 * reaches the audio manager and how the water loop fades. The fields are filled inside a batch so
 * that the manager wakes with them set, and the main theme then starts on the first step. Gains
 * are read by voice number, so the water tests depend on the theme having been started first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/effects/sounds_manager.h"
#include "tests/game/effects/fake_audio_output.h"
#include "tests/support/world_fixture.h"

namespace {

using Effects::SoundsManager;

class SoundsManagerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    record = zk::testing::FakeAudioOutput::install(audio(), {"theme", "water", "buzz", "whoosh", "click"},
                                                   {"theme", "water"});
    world().beginBatch();
    sounds = make("sounds")->addComponent<SoundsManager>();
    sounds->_mainTheme = "theme";
    sounds->_waterTouch = "water";
    sounds->_badGearShift = "buzz";
    sounds->_leaveTrampoline = "whoosh";
    // The manager takes its mute switch from this signal, owned by the fixture, so a test can flip
    // it without a profile.
    sounds->SoundMutedSource = &muted;
    world().endBatch();
  }
  zk::AudioManager& audio() { return zk::AudioSystem::of(world()); }
  // Voices are numbered in play order: the theme is the first, the water loop the second.
  float waterGain() { return audio().voiceGain(2); }
  SignalsFramework::Signal<bool> muted;
  SoundsManager* sounds = nullptr;
  std::shared_ptr<zk::testing::FakeAudioOutput::Record> record;
};

TEST_F(SoundsManagerTest, MainThemeStartsOnTheFirstFrameAndASecondManagerGoesAway) {
  EXPECT_TRUE(record->started.empty());
  // The Ref turns false when its object is destroyed, which is how the test sees the second
  // manager go without touching a dead pointer.
  zk::Ref<SoundsManager> second(make("second")->addComponent<SoundsManager>());
  step();
  EXPECT_EQ(record->started, std::vector<std::string>{"theme"});
  EXPECT_EQ(SoundsManager::Instance(), sounds);
  EXPECT_FALSE(second);  // destroyed
}

TEST_F(SoundsManagerTest, RunSoundsPlayTheirDesignerGroups) {
  step();
  record->started.clear();
  // The first two names lead to the groups set in the manager's fields; "click" has no field set
  // here and is played as a group of that name.
  for (const char* name : {"badShift", "takeOff", "click"}) sounds->PlayRunSound(name);
  EXPECT_EQ(record->started, (std::vector<std::string>{"buzz", "whoosh", "click"}));
}

TEST_F(SoundsManagerTest, ProfileSwitchMutesMixerAndPlaylists) {
  muted.Fire(true);
  step();
  EXPECT_TRUE(audio().mixerMuted());
  EXPECT_TRUE(audio().playlistsMuted());
  muted.Fire(false);
  step();
  EXPECT_FALSE(audio().mixerMuted());
  EXPECT_FALSE(audio().playlistsMuted());
}

TEST_F(SoundsManagerTest, WaterLoopStartsOnceFadingInThenFadesOutAndBackIn) {
  step();
  sounds->MuteSound_waterTouch(true);  // not playing: nothing to fade
  EXPECT_EQ(audio().playingCount("water"), 0);
  sounds->MuteSound_waterTouch(false);
  EXPECT_EQ(audio().playingCount("water"), 1);
  step();
  EXPECT_LT(waterGain(), 0.1f) << "the first touch fades in too";
  stepSeconds(0.25f);
  // Halfway through a fade of 0.5 s the gain is about 0.5; the tolerance takes in the extra frame
  // already stepped. The further 0.3 s carries it past the end.
  EXPECT_NEAR(waterGain(), 0.5f, 0.06f);
  stepSeconds(0.3f);
  EXPECT_NEAR(waterGain(), 1, 1e-4);

  sounds->MuteSound_waterTouch(true);
  stepSeconds(0.25f);
  EXPECT_NEAR(waterGain(), 0.5f, 0.06f);
  stepSeconds(0.3f);
  EXPECT_NEAR(waterGain(), 0, 1e-4);
  EXPECT_EQ(audio().playingCount("water"), 1);  // silent, still looping

  sounds->MuteSound_waterTouch(false);
  // Starts from silence and needs the whole fade, so 0.55 s leaves a small margin over 0.5 s.
  stepSeconds(0.55f);
  EXPECT_NEAR(waterGain(), 1, 1e-4);
  EXPECT_EQ(std::count(record->started.begin(), record->started.end(), "water"), 1);
}

}  // namespace
