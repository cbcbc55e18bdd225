/*
 * Forwards a click to onClick, checking the button's state at click time.
 */
#include "engine/ui/button.h"

namespace zk::ui {

void Button::onPointerClick(const PointerEvent&) {
  if (isInteractable() && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace zk::ui
