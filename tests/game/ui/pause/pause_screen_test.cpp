/*
 * Simulates focus loss, backgrounding, vehicle state changes and direct pause calls, then checks
 * what the pause screen shows together with the pause flag, the local time scale and the listener
 * volume. The vehicle state is set before a focus or background event because, with the tutorial's
 * hook, it decides whether that event may pause; a direct call pauses even in a state where those
 * events would not. Coming back from a pause starts a count-in, and the game stays frozen until it
 * ends. Tests therefore step through its 1.5 s before they expect play to resume.
 */
#include "game/ui/pause/pause_screen.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "game/run/custom_time.h"
#include "game/run/vehicle.h"
#include "game/ui/pause/pause_overlay.h"
#include "tests/support/world_fixture.h"

namespace UI {
namespace {

using State = PlayerControl::Vehicle::State;
using TimeManagement::CustomTime;

// Frames of a quarter second: the count-in's 1 s and 0.5 s are whole numbers of them, exactly.
constexpr float kQuarter = 0.25f;

class PauseScreenTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    pause = createPauseScreen(world());
    step();
  }
  void vehicleIs(State s) {
    PlayerControl::Vehicle::StateChanged.Fire({State::Undefined, s});
    step();
  }
  enum class Look { Hidden, Held, Ready, Go };
  // The root is asked first, so a text flag still on beneath a hidden root counts as Hidden. Held
  // is what remains: the screen is up but no count-in text is.
  Look look() const {
    if (!pause->_root->activeSelf()) return Look::Hidden;
    if (pause->_readyText->activeSelf()) return Look::Ready;
    if (pause->_goText->activeSelf()) return Look::Go;
    return Look::Held;
  }
  float volume() { return zk::AudioSystem::of(world()).listenerVolume(); }
  // Frozen and silent, or running and heard: the two always change together.
  void expectFrozen(bool frozen) {
    EXPECT_EQ(PauseScreen::IsPaused(), frozen);
    EXPECT_EQ(CustomTime::LocalTimeScale(), frozen ? 0.0f : 1.0f);
    EXPECT_EQ(volume(), frozen ? 0.0f : 1.0f);
  }

  PauseScreen* pause = nullptr;
};

TEST_F(PauseScreenTest, FocusLossAndBackgroundPauseOnlyDuringARunThatTheTutorialDoesNotHold) {
  struct Case {
    State state;
    bool tutorialHolds;
    bool paused;
  };
  // Running appears twice and differs only in the tutorial's hold, so the last row isolates that
  // hook.
  const Case cases[] = {
      {State::Ready, false, false},  {State::Finished, false, false},   {State::PrepareForGear, false, true},
      {State::Running, false, true}, {State::WaitForStop, false, true}, {State::Running, true, false},
  };
  for (bool background : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << ", tutorial " << c.tutorialHolds
                                        << (background ? ", background" : ", focus"));
      vehicleIs(c.state);
      // The init-capture copies the flag, so the hook does not refer to the loop's variable.
      pause->tutorialPausedTime = [holds = c.tutorialHolds] { return holds; };
      if (background)
        world().sendApplicationPause(true);
      else
        world().sendApplicationFocus(false);
      step();
      expectFrozen(c.paused);
      EXPECT_EQ(look(), c.paused ? Look::Held : Look::Hidden);
      if (background)
        world().sendApplicationPause(false);
      else
        world().sendApplicationFocus(true);
      // Eight quarters are 2 s, longer than the count-in, so a paused case is running and hidden
      // again before the next one reuses the same screen.
      step(8, kQuarter);
      expectFrozen(false);
      EXPECT_EQ(look(), Look::Hidden);
    }
}

TEST_F(PauseScreenTest, ComingBackShowsTheReadyTextForOneSecondAndTheGoTextForHalfASecond) {
  vehicleIs(State::Running);
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "focus");
    background ? world().sendApplicationPause(true) : world().sendApplicationFocus(false);
    step(20, kQuarter);  // however long the game was away
    EXPECT_EQ(look(), Look::Held);
    background ? world().sendApplicationPause(false) : world().sendApplicationFocus(true);
    // No frame has run since the return, so the ready text must appear within the event itself.
    EXPECT_EQ(look(), Look::Ready);
    // One entry per quarter: ready at 0.25, 0.5 and 0.75 s, go at 1 and 1.25 s, hidden at 1.5 s.
    // The count-in has to advance while the local time scale is still 0.
    const Look expected[] = {Look::Ready, Look::Ready, Look::Ready, Look::Go, Look::Go, Look::Hidden};
    for (size_t i = 0; i < std::size(expected); i++) {
      step(1, kQuarter);
      SCOPED_TRACE(::testing::Message() << (i + 1) * kQuarter << " s after coming back");
      EXPECT_EQ(look(), expected[i]);
      expectFrozen(expected[i] != Look::Hidden);
    }
  }
}

TEST_F(PauseScreenTest, APauseDuringTheCountInHoldsAgainAndTheNextCountInStartsFromTheTop) {
  vehicleIs(State::Running);
  world().sendApplicationFocus(false);
  world().sendApplicationFocus(true);
  // 1.25 s is a quarter second into the go text, with another quarter left to run.
  step(5, kQuarter);
  ASSERT_EQ(look(), Look::Go);
  world().sendApplicationFocus(false);
  EXPECT_EQ(look(), Look::Held);
  step(8, kQuarter);
  EXPECT_EQ(look(), Look::Held) << "the count-in must not finish behind a second pause";
  expectFrozen(true);
  world().sendApplicationFocus(true);
  // 0.75 s into a fresh count-in is still the ready text; one resumed from 1.25 s would have
  // finished by now.
  step(3, kQuarter);
  EXPECT_EQ(look(), Look::Ready) << "a full second of the ready text again";
  step(3, kQuarter);
  expectFrozen(false);
}

TEST_F(PauseScreenTest, DirectCallsSkipThePermissionAndRepeatsAreIgnored) {
  vehicleIs(State::Ready);
  PauseScreen::Unpause();  // not paused: nothing to resume
  EXPECT_EQ(look(), Look::Hidden);
  PauseScreen::Pause();  // the game API and the social SDK pause on the menu too
  PauseScreen::Pause();
  step(4, kQuarter);
  EXPECT_EQ(look(), Look::Held);
  expectFrozen(true);
  // A single Unpause undoes both Pause calls: pauses are not counted.
  PauseScreen::Unpause();
  step(6, kQuarter);
  expectFrozen(false);
  EXPECT_EQ(look(), Look::Hidden);
}

}  // namespace
}  // namespace UI
