/*
 * Fades the shade's image and switches its touch catching; Show and Hide differ only in what they
 * pass to Fade.
 */
#include "game/ui/screens/shadow_bg.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace UI {

void ShadowBG::awake() {
  if (!_image) _image = getComponent<zk::ui::Image>();
}

void ShadowBG::Show() { Fade(fadeInValue, fadeInDuration, true); }
void ShadowBG::Hide() { Fade(fadeOutValue, fadeOutDuration, false); }

void ShadowBG::Fade(float alpha, float duration, bool catchTouches) {
  // Covers a Show or Hide that comes before awake.
  if (!_image) awake();
  if (!_image) return;
  _image->setRaycastTarget(catchTouches);
  // Stops the previous fade, so two tweens never drive the same alpha.
  _tw.kill();
  _tw = zk::ui::fadeTo(*_image, alpha, duration).setUnscaledTime();
}

}  // namespace UI
