/*
 * Creates objects whose transform is a RectTransform, and root objects that also carry a Canvas.
 */
#include "engine/ui/ui_object.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_path.h"

namespace zk::ui {

RectTransform* createUiObject(World& world, std::string name, Transform* parent) {
  auto rt = std::make_unique<RectTransform>();
  // Taken before the unique_ptr is moved into the world, as the steps below still need the
  // transform.
  RectTransform* raw = rt.get();
  // Unique among its siblings, so a path names it alone.
  world.createObject(parent ? uniqueChildName(parent, name) : std::move(name), std::move(rt));
  if (parent) raw->setParent(parent, false);
  raw->refreshLayout(false);
  return raw;
}

Canvas* createCanvas(World& world, std::string name, int sortingOrder) {
  RectTransform* rt = createUiObject(world, std::move(name));
  auto* canvas = rt->gameObject()->addComponent<Canvas>();
  canvas->setSortingOrder(sortingOrder);
  return canvas;
}

}  // namespace zk::ui
