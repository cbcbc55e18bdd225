#pragma once
// Freezes the run while the application is away: losing the focus or going to the background during a run
// stops the game clock, silences the sound and puts up an overlay; coming back counts the player in (a ready
// text, then a go text, on real time) before the clock runs again. Not offered on the main menu, after the run,
// or while the tutorial holds the clock itself. Outside callers (a game API, a social SDK hiding the game) use
// Pause and Unpause directly.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/run/vehicle.h"

namespace UI {

class PauseScreen : public zk::Component {
 public:
  static PauseScreen* Instance() { return _instance.get(); }
  // True from the pause until the end of the count-in; taps of the game are ignored meanwhile.
  static bool IsPaused() { return _isPaused; }
  // The scene's instance pauses or resumes, whether pausing is allowed or not; nothing without one.
  static void Pause();
  static void Unpause();

  float _pauseTimer = 1;    // s the ready text stays
  float _goTimeout = 0.5f;  // s the go text stays
  zk::GameObject* _root = nullptr;
  zk::GameObject* _readyText = nullptr;
  zk::GameObject* _goText = nullptr;
  // True while the tutorial has stopped the clock itself; unset: there is no tutorial.
  std::function<bool()> tutorialPausedTime;

  bool CanUsePauseScreen() const;
  bool CountingIn() const { return bool(_unPauseRoutine); }

  // A dialog of the game's own UI standing in for a native one, which would take the focus: it pauses a run
  // as a focus loss does, and while `isUp` says it is up the window's focus coming back is the dialog's, not
  // the game's.
  void DialogOpened(std::function<bool()> isUp);
  void DialogClosed();

  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

 private:
  void FocusLost();
  void FocusGained();
  bool DialogUp() const { return _dialogUp && _dialogUp(); }
  void PauseInternal();
  void UnpauseInternal();
  zk::Routine CountIn();
  void StopCountIn();

  static inline zk::Ref<PauseScreen> _instance;
  static inline bool _isPaused = false;
  zk::RoutineHandle _unPauseRoutine;
  float _currentTimer = 0;
  std::function<bool()> _dialogUp;
  PlayerControl::Vehicle::State _currentState = PlayerControl::Vehicle::State::Undefined;
};

}  // namespace UI
