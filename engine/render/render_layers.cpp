/*
 * Moves a whole object tree onto one layer, setting each parent before recursing into its
 * children.
 */
#include "engine/render/render_layers.h"

#include "engine/core/game_object.h"

namespace zk {

void setLayerInHierarchy(GameObject& root, int layer) {
  root.setLayer(layer);
  for (Transform* child : root.transform().children()) setLayerInHierarchy(*child->gameObject(), layer);
}

}  // namespace zk
