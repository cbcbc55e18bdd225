#pragma once
// The back key (Escape, a gamepad's B). An open native dialog takes it first (it answers the dialog). Otherwise,
// on its release, the first of these that applies: close the settings screen, the skins screen, the character
// screen, the daily reward's time popup; on the bare menu (or during a run) ask whether to leave the game.
// "YES" quits; "NO" only closes the question. The question pauses a run as a native dialog taking the focus
// would, and "NO" counts the player back in.
#include <string>

#include "engine/core/component.h"

namespace UI {

class GUIManager;

class EscapeButtonManager : public zk::Component {
 public:
  std::string _title = "Zarnok";
  std::string _message = "Exit Zarnok?";
  std::string _yes = "YES";
  std::string _no = "NO";
  // The manager of the screens it closes; the one on the same object when not set.
  GUIManager* _guiManager = nullptr;

  void awake() override;
  void update() override;

 private:
  bool DialogTakesBackKey() const;
  void OnBackReleased();
  void ShowExitDialog();
  bool _pressTaken = false;  // the press now held down went to a dialog
};

}  // namespace UI
