/*
 * Adds its click listener in start, but looks up the manager and reads _sound at each click, so
 * later changes to _sound count.
 */
#include "game/ui/motion/button_sound_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/effects/sounds_manager.h"

namespace UI {

void ButtonSoundClick::start() {
  auto* button = getComponent<zk::ui::Button>();
  if (!button) return;
  button->onClick.addListener(
      [this] {
        if (auto* s = Effects::SoundsManager::Instance()) s->PlaySound(_sound);
      },
      this);
}

}  // namespace UI
