/*
 * Switches a tab between its two looks by writing sprite and colour together to one image, looked
 * up again on every switch.
 */
#include "game/ui/abilities/custom_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Abilities {

void CustomButton::awake() {
  if (!Button) Button = gameObject()->getComponent<zk::ui::Button>();
}

// The button's target graphic wins if it is an image; otherwise the image on this object serves,
// and null skips the switch.
zk::ui::Image* CustomButton::TargetImage() const {
  if (Button)
    if (auto* image = dynamic_cast<zk::ui::Image*>(Button->targetGraphic())) return image;
  return gameObject()->getComponent<zk::ui::Image>();
}

void CustomButton::SetDefaultSprite() {
  if (zk::ui::Image* image = TargetImage()) {
    image->setSprite(DefaultSprite);
    image->setColor(DefaultColor);
  }
}

void CustomButton::SetActiveSprite() {
  if (zk::ui::Image* image = TargetImage()) {
    image->setSprite(ActiveSprite);
    image->setColor(ActiveColor);
  }
}

}  // namespace Abilities
