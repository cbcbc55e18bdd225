#include "game/ui/pause/pause_screen.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/run/custom_time.h"

namespace UI {
namespace {

void setShown(zk::GameObject* go, bool shown) {
  if (go) go->setActive(shown);
}

}  // namespace

void PauseScreen::Pause() {
  if (PauseScreen* p = Instance()) p->PauseInternal();
}

void PauseScreen::Unpause() {
  if (PauseScreen* p = Instance()) p->UnpauseInternal();
}

void PauseScreen::awake() {
  if (_instance && _instance.get() != this) {
    world().destroy(this);
    return;
  }
  _instance = this;
  using PlayerControl::Vehicle;
  Vehicle::StateChanged.Subscribe([this](const Vehicle::StateChange& c) { _currentState = c.newState; }).addTo(this);
  setShown(_readyText, false);
  setShown(_goText, false);
  setShown(_root, false);
}

void PauseScreen::onDestroy() {
  if (_instance.get() != this) return;
  _instance = nullptr;
  _isPaused = false;
}

bool PauseScreen::CanUsePauseScreen() const {
  using State = PlayerControl::Vehicle::State;
  // Before the launch and after the run there is nothing to freeze.
  if (_currentState == State::Ready || _currentState == State::Finished) return false;
  return !(tutorialPausedTime && tutorialPausedTime());
}

void PauseScreen::FocusLost() {
  // During the count-in too: the player who looks away again must not come back to a running game.
  if (CanUsePauseScreen()) PauseInternal();
}

void PauseScreen::FocusGained() {
  if (_isPaused && !DialogUp()) UnpauseInternal();
}

void PauseScreen::DialogOpened(std::function<bool()> isUp) {
  FocusLost();
  _dialogUp = std::move(isUp);
}

void PauseScreen::DialogClosed() {
  _dialogUp = nullptr;
  FocusGained();
}

void PauseScreen::onApplicationFocus(bool focused) {
  if (focused)
    FocusGained();
  else
    FocusLost();
}

void PauseScreen::onApplicationPause(bool paused) {
  if (!paused) {
    if (!DialogUp()) UnpauseInternal();
  } else if (CanUsePauseScreen()) {
    PauseInternal();
  }
}

void PauseScreen::PauseInternal() {
  // Held already; a pause during the count-in takes the overlay back to its held look.
  if (_isPaused && !CountingIn()) return;
  zk::AudioSystem::of(world()).setListenerVolume(0);
  _isPaused = true;
  TimeManagement::CustomTime::SetLocalTimeScale(0);
  StopCountIn();
  _currentTimer = _pauseTimer;
  setShown(_readyText, false);
  setShown(_goText, false);
  setShown(_root, true);
}

void PauseScreen::UnpauseInternal() {
  if (!_isPaused) return;
  StopCountIn();
  _unPauseRoutine = startRoutine(CountIn());
  if (!_isPaused) _unPauseRoutine = {};  // no count-in time at all: it ran to its end at once
}

void PauseScreen::StopCountIn() {
  if (_unPauseRoutine) stopRoutine(_unPauseRoutine);
  _unPauseRoutine = {};
}

// Real time: the game clock it counts in for stands still meanwhile. Each frame lived after the resume counts.
zk::Routine PauseScreen::CountIn() {
  setShown(_goText, false);
  setShown(_readyText, true);
  while (_currentTimer > 0) {
    co_await zk::WaitFrame{};
    _currentTimer -= world().time().unscaledDeltaTime;
  }
  setShown(_readyText, false);
  setShown(_goText, true);
  _currentTimer = _goTimeout;
  while (_currentTimer > 0) {
    co_await zk::WaitFrame{};
    _currentTimer -= world().time().unscaledDeltaTime;
  }
  setShown(_goText, false);
  setShown(_root, false);
  TimeManagement::CustomTime::SetLocalTimeScale(1);
  zk::AudioSystem::of(world()).setListenerVolume(1);
  _isPaused = false;
  _unPauseRoutine = {};
}

}  // namespace UI
