/*
 * Slides the panel between two heights with one tween, killing the last before starting the next.
 */
#include "game/ui/screens/panel_bg.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace UI {

void PanelBG::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
}

zk::tween::Tween PanelBG::Show() { return Slide(targetPosY, moveDurationIn); }
zk::tween::Tween PanelBG::Hide() { return Slide(sourcePosY, moveDurationOut); }

zk::tween::Tween PanelBG::Slide(float y, float duration) {
  // Covers a call that comes before awake; with no rect the returned tween is empty.
  if (!_rt) awake();
  if (!_rt) return {};
  _tw.kill();
  _tw = zk::ui::anchorPosYTo(*_rt, y, duration).setUnscaledTime();
  return _tw;
}

}  // namespace UI
