#pragma once
// Building UI objects in code: an object whose transform is a RectTransform, under a parent, keeping its
// local values (not its world pose) as UI children do.
#include <string>

#include "engine/ui/rect_transform.h"

namespace zk {
class World;
class GameObject;
}  // namespace zk

namespace zk::ui {

class Canvas;

RectTransform* createUiObject(World& world, std::string name, Transform* parent = nullptr);
// A root object with a Canvas (portrait reference resolution, scaled to the window).
Canvas* createCanvas(World& world, std::string name, int sortingOrder = 0);

}  // namespace zk::ui
