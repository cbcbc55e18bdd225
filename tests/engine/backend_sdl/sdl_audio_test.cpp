/*
 * Plays synthesised sounds through an AudioManager on the SDL mixer in real time and checks how
 * voices end, loop, stop and run out. The offscreen drivers are set before the output opens, and
 * the manager takes the output over before a sound is defined or played. The voice limit comes
 * last, once the click has ended and the loop is stopped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_manager.h"
#include "engine/audio/default_sounds.h"
#include "engine/backend_sdl/sdl_mixer_output.h"
#include "tests/engine/backend_sdl/offscreen_env.h"
#include "tests/support/device_required.h"

namespace zk::sdl {
namespace {

// Asks once more after the deadline, so a condition that turns true during the last 10 ms sleep
// still counts.
bool waitUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(SdlMixerOutput, PlaysSynthesisedSoundsOnTheDevice) {
  testing::useOffscreenDrivers();
  auto out = SdlMixerOutput::open();
  if (!out) ZK_DEVICE_MISSING() << "no audio device, not even the dummy one";
  AudioManager m;
  m.setOutput(std::move(out));
  defineDefaultSounds(m);

  VoiceId click = m.play("ui_click");
  VoiceId loop = m.play("water_loop");
  ASSERT_NE(click, 0u);
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(m.isPlaying(click));
  // The device plays in real time: a 50 ms click ends, a loop does not.
  EXPECT_TRUE(waitUntil([&] { return !m.isPlaying(click); }, 2.0));
  EXPECT_TRUE(m.isPlaying(loop));
  // Fading to 0 leaves the voice playing; only stopGroup ends it here.
  m.fadeGroupTo("water_loop", 0, 0);
  EXPECT_TRUE(m.isGroupPlaying("water_loop"));
  m.stopGroup("water_loop");
  EXPECT_FALSE(m.isPlaying(loop));

  // More voices than channels: extra plays fail quietly instead of cutting others.
  int started = 0;
  for (int i = 0; i < 40; i++) {
    SoundGroupDef g;
    g.name = "voice" + std::to_string(i);
    // Five seconds of silence outlast the loop, so no voice ends early and frees a channel. The
    // first 32 plays succeed and the other 8 return 0.
    g.clips = {std::make_shared<AudioClip>(AudioClip{"long", 44100, std::vector<float>(44100 * 5, 0.0f)})};
    m.defineGroup(g);
    started += m.play(g.name) != 0 ? 1 : 0;
  }
  EXPECT_EQ(started, 32);
  m.stopAll();
  m.setOutput(nullptr);
}

}  // namespace
}  // namespace zk::sdl
