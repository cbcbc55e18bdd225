#include "game/ui/pause/escape_button_manager.h"

#include <utility>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/rewards/daily_reward_time_pop_up.h"
#include "game/ui/pause/pause_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/panel_screens.h"
#include "game/ui/settings/settings_screen.h"
#include "platform/dialogs/modal_dialog.h"
#include "platform/dialogs/native_dialogs.h"

namespace UI {
namespace {

std::shared_ptr<spdlog::logger> backKeyLog() { return zk::log::get("back_key"); }

// Closes the screen when it is open, as its header button would.
bool closeIfOpen(ParentScreen* screen) {
  if (!screen || !screen->ActiveNow) return false;
  screen->Toggle();
  return true;
}

}  // namespace

void EscapeButtonManager::awake() {
  if (!_guiManager) _guiManager = getComponent<GUIManager>();
}

// The desktop's dialogs are game UI on the dialog stack; a phone's native dialog keeps the key from the game.
bool EscapeButtonManager::DialogTakesBackKey() const {
  zk::World& w = world();
  const auto* stack = w.findSystem<zk::platform::ModalDialogStack>();
  return stack && (stack->top() || stack->tookBackKeyIn(w.time().frameCount));
}

void EscapeButtonManager::update() {
  const zk::Input& in = world().input();
  // The dialog answers on the press; its release must not then go on to the menu's steps.
  if (in.keyDown(zk::Key::Back)) _pressTaken = DialogTakesBackKey();
  if (!in.keyUp(zk::Key::Back)) return;
  const bool taken = std::exchange(_pressTaken, false) || DialogTakesBackKey();
  if (!taken) OnBackReleased();
}

void EscapeButtonManager::OnBackReleased() {
  if (GUIManager* gui = _guiManager) {
    if (closeIfOpen(gui->SettingsScreen) || closeIfOpen(gui->SkinsScreen) || closeIfOpen(gui->CharacterScreen)) return;
  }
  if (DailyReward::DailyRewardTimePopUp::ActiveNow) {
    if (auto close = DailyReward::DailyRewardManager::DailyRewardTimePopUpClose) close();
    return;
  }
  ShowExitDialog();
}

void EscapeButtonManager::ShowExitDialog() {
  backKeyLog()->info("EXIT");
  zk::platform::NativeAlert* alert = zk::platform::NativeDialogs::alert();
  if (!alert) {
    backKeyLog()->warn("no dialog to ask whether to leave: the back key does nothing");
    return;
  }
  // A native dialog takes the focus, which pauses a run; the desktop's dialog is game UI and takes none.
  zk::Ref<PauseScreen> pause(PauseScreen::Instance());
  if (pause)
    pause->DialogOpened([] {
      const zk::platform::NativeAlert* a = zk::platform::NativeDialogs::alert();
      return a && a->isOpen();
    });
  zk::World* w = &world();
  alert->show(_title, _message, _yes, _no, [w, pause](bool yes) {
    if (yes) {
      w->requestQuit();
      return;
    }
    backKeyLog()->info("UnPause");
    if (PauseScreen* p = pause.get()) p->DialogClosed();
  });
  // Refused (no world to show it in, say): the run must not stay frozen behind a question nobody sees.
  if (!alert->isOpen() && pause) pause->DialogClosed();
}

}  // namespace UI
