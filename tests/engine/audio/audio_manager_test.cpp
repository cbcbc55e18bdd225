/*
 * Plays made-up clips through an AudioManager and reads the outcome back from voice ids, group
 * names and gains. Time moves only when update() is called, here through advance() or the world's
 * step(), so clip ends, fades and playlist changes fall at known moments. The plain tests create
 * their own managers and share nothing; the world test takes the one AudioSystem keeps for its
 * world.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/default_sounds.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/log.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

// A clip of exactly `seconds` at 1 kHz.
ClipPtr clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 1000;
  // 0.5 s becomes 500 samples. The cast cuts off fractions, so lengths should be whole
  // milliseconds.
  c->samples.assign(size_t(seconds * 1000), 0.1f);
  return c;
}

// Volume and voice limit keep their defaults; a test that needs others changes the returned
// definition before defineGroup().
SoundGroupDef group(std::string name, float seconds, bool loop = false, AudioBus bus = AudioBus::Sfx) {
  SoundGroupDef g;
  g.name = std::move(name);
  g.clips = {clipOf(seconds)};
  g.loop = loop;
  g.bus = bus;
  return g;
}

void advance(AudioManager& m, float seconds, float dt = 1.0f / 60) {
  // Runs whole frames, so it may overshoot by part of one; callers check a little before or after
  // an event, not right on it. The small margin keeps a rounding remainder from adding a frame.
  for (float t = 0; t < seconds - 1e-6f; t += dt) m.update(dt);
}

TEST(AudioManager, VoicesPlayForTheirClipOrUntilStopped) {
  AudioManager m;
  ASSERT_TRUE(m.defineGroup(group("click", 0.5f)));
  ASSERT_TRUE(m.defineGroup(group("loop", 0.5f, true)));
  VoiceId click = m.play("click");
  VoiceId loop = m.play("loop");
  ASSERT_NE(click, 0u);
  // The checks at 0.4 and 0.6 s lie on either side of the click's end at 0.5 s.
  advance(m, 0.4f);
  EXPECT_TRUE(m.isGroupPlaying("click"));
  advance(m, 0.2f);
  EXPECT_FALSE(m.isPlaying(click));
  EXPECT_FALSE(m.isGroupPlaying("click"));
  advance(m, 5);
  EXPECT_TRUE(m.isPlaying(loop));
  m.stopGroup("loop");
  EXPECT_FALSE(m.isGroupPlaying("loop"));
}

TEST(AudioManager, VoiceLimitStopsTheOldest) {
  AudioManager m;
  SoundGroupDef g = group("coin", 1);
  g.maxVoices = 2;
  m.defineGroup(g);
  // The declarations run from left to right, so a is the oldest when the third play() exceeds the
  // limit of 2.
  VoiceId a = m.play("coin"), b = m.play("coin"), c = m.play("coin");
  EXPECT_EQ(m.playingCount("coin"), 2);
  EXPECT_FALSE(m.isPlaying(a));
  EXPECT_TRUE(m.isPlaying(b) && m.isPlaying(c));
}

TEST(AudioManager, GainIsTheProductOfEveryVolume) {
  struct Case {
    float play, group, bus, listener;
    bool mixerMuted, playlistsMuted;
    AudioBus busKind;
    float expected;
  };
  // The second row multiplies out to 0.5 * 0.8 * 0.5 * 0.5 = 0.1. In the last, 2 clamps to 1 and
  // -1 to 0; unclamped, the gain would be -2.
  const Case cases[] = {
      {1, 1, 1, 1, false, false, AudioBus::Sfx, 1},
      {0.5f, 0.8f, 0.5f, 0.5f, false, false, AudioBus::Sfx, 0.1f},
      {1, 1, 1, 1, true, false, AudioBus::Sfx, 0},
      {1, 1, 1, 1, false, true, AudioBus::Sfx, 1},  // playlist mute leaves effects alone
      {1, 1, 1, 1, false, true, AudioBus::Music, 0},
      {2, 1, 1, -1, false, false, AudioBus::Music, 0},  // volumes clamp to 0..1
  };
  for (const Case& c : cases) {
    AudioManager m;
    SoundGroupDef g = group("s", 1, true, c.busKind);
    g.volume = c.group;
    m.defineGroup(g);
    m.setBusVolume(c.busKind, c.bus);
    m.setListenerVolume(c.listener);
    m.setMixerMuted(c.mixerMuted);
    m.setPlaylistsMuted(c.playlistsMuted);
    VoiceId v = m.play("s", c.play);
    EXPECT_TRUE(m.isPlaying(v));  // muted voices still play
    EXPECT_NEAR(m.voiceGain(v), c.expected, 1e-5f);
  }
}

TEST(AudioManager, MuteSilencesWithoutStoppingAndUnmuteRestores) {
  AudioManager m;
  m.defineGroup(group("theme", 1, true, AudioBus::Music));
  VoiceId v = m.play("theme", 0.5f);
  m.setMixerMuted(true);
  EXPECT_EQ(m.voiceGain(v), 0);
  m.setMixerMuted(false);
  EXPECT_FLOAT_EQ(m.voiceGain(v), 0.5f);
}

// A water loop faded out keeps playing silently and fades back in, as the spray switches on and off.
TEST(AudioManager, FadesMoveOverTimeAndCanStopAtSilence) {
  AudioManager m;
  m.defineGroup(group("water", 1, true));
  VoiceId v = m.play("water");
  m.fadeGroupTo("water", 0, 0.5f);
  advance(m, 0.25f);
  // One frame moves this fade by (1/60) / 0.5, about 0.033, so the tolerance allows for one frame
  // either way.
  EXPECT_NEAR(m.voiceGain(v), 0.5f, 0.05f);
  advance(m, 0.3f);
  EXPECT_EQ(m.voiceGain(v), 0);
  EXPECT_TRUE(m.isGroupPlaying("water"));
  m.fadeGroupTo("water", 1, 0.5f);
  advance(m, 0.6f);
  EXPECT_FLOAT_EQ(m.voiceGain(v), 1);
  VoiceId later = m.play("water");  // a new voice starts at full level
  EXPECT_FLOAT_EQ(m.voiceGain(later), 1);

  // The last argument makes the group stop once it is silent, unlike the first fade, which left it
  // playing at 0.
  m.fadeGroupTo("water", 0, 0.2f, true);
  advance(m, 0.3f);
  EXPECT_FALSE(m.isGroupPlaying("water"));
  m.play("water");
  // With no duration the fade and the stop happen within the call; no update() follows before the
  // check.
  m.fadeGroupTo("water", 0, 0, true);
  EXPECT_FALSE(m.isGroupPlaying("water"));
}

TEST(AudioManager, PlaylistsAdvanceLoopAndStop) {
  AudioManager m;
  m.defineGroup(group("a", 1, false, AudioBus::Music));
  m.defineGroup(group("b", 2, false, AudioBus::Music));
  ASSERT_TRUE(m.definePlaylist({"set", {"a", "b"}, true}));
  ASSERT_TRUE(m.definePlaylist({"once", {"a"}, false}));
  EXPECT_FALSE(m.startPlaylist("nope"));
  ASSERT_TRUE(m.startPlaylist("set"));
  EXPECT_EQ(m.currentTrack(), "a");
  // Track a lasts 1 s and b 2 s, so b is on at 1.1 s and the list has wrapped round to a at 3.1 s.
  advance(m, 1.1f);
  EXPECT_EQ(m.currentTrack(), "b");
  advance(m, 2.0f);
  EXPECT_EQ(m.currentTrack(), "a");
  m.stopPlaylist();
  EXPECT_EQ(m.currentTrack(), "");
  EXPECT_FALSE(m.isGroupPlaying("a"));

  m.startPlaylist("once");
  advance(m, 1.2f);
  // Without looping, the playlist clears itself when its last track ends; nobody calls
  // stopPlaylist().
  EXPECT_EQ(m.currentPlaylist(), "");
}

TEST(AudioManager, BadDefinitionsAndUnknownNamesAreLoggedNotFatal) {
  log::LogCapture logs;
  AudioManager m;
  EXPECT_FALSE(m.defineGroup(SoundGroupDef{}));
  EXPECT_FALSE(m.defineGroup(SoundGroupDef{"empty", {}}));
  EXPECT_FALSE(m.definePlaylist({"none", {}}));
  EXPECT_EQ(m.play("missing"), 0u);
  EXPECT_EQ(m.play("missing"), 0u);
  // Two failed plays leave one message, so a sound requested every frame cannot flood the log.
  EXPECT_EQ(logs.count("no sound group named 'missing'"), 1u);
  // An unknown voice or group is simply ignored; these two calls pass by returning.
  m.stop(12345);
  m.fadeGroupTo("missing", 0, 1);
}

TEST(AudioManager, NewOutputStopsVoicesAndKeepsGroups) {
  AudioManager m;
  m.defineGroup(group("loop", 1, true));
  VoiceId v = m.play("loop");
  m.setOutput(nullptr);  // back to a fresh null output
  EXPECT_FALSE(m.isPlaying(v));
  EXPECT_TRUE(m.isPlaying(m.play("loop")));
}

TEST(AudioManager, DefaultSoundsCoverEverySynthesisedSound) {
  AudioManager m;
  defineDefaultSounds(m, 8000);
  for (const synth::SoundInfo& info : synth::sounds()) EXPECT_TRUE(m.hasGroup(info.name)) << info.name;
  ASSERT_TRUE(m.startPlaylist("music"));
  m.setPlaylistsMuted(true);
  // A muted playlist must keep its track running, while the coin below stays audible because it is
  // not playlist music.
  EXPECT_TRUE(m.isGroupPlaying("main_theme"));
  VoiceId coin = m.play("coin");
  EXPECT_GT(m.voiceGain(coin), 0);
}

class AudioWorldTest : public testing::WorldFixture {};

TEST_F(AudioWorldTest, ListenerVolumeAndFadesRunWithTheWorld) {
  AudioManager& m = AudioSystem::of(world());
  m.defineGroup(group("loop", 1, true));
  VoiceId v = m.play("loop");
  AudioListener::setVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_FLOAT_EQ(m.voiceGain(v), 0.25f);
  // The listener's volume is set through a static call and multiplies into every gain. Left at
  // 0.25, it would turn the 0.5 expected below into 0.125.
  AudioListener::setVolume(1);
  m.fadeGroupTo("loop", 0, 1);
  world().time().timeScale = 0;  // fades run on real time
  // Takes the one-second fade about half-way; on scaled time it would not have moved at all.
  step(30);
  EXPECT_NEAR(m.voiceGain(v), 0.5f, 0.05f);
}

}  // namespace
}  // namespace zk
