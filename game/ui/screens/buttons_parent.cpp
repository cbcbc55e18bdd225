/*
 * Collects the direct children once on waking and switches them together, so a child added later
 * is left out.
 */
#include "game/ui/screens/buttons_parent.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace UI {

void ButtonsParent::awake() {
  buttons.clear();
  for (zk::Transform* child : transform().children()) buttons.push_back(child->gameObject());
}

void ButtonsParent::SetAll(bool on) {
  for (zk::GameObject* b : buttons)
    if (b) b->setActive(on);
}

}  // namespace UI
