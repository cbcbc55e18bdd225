#pragma once
// Where a player's press on a UI object would land, for tools that press the UI through the input queue (the
// script player, the autoplay bot). The press goes to the object's centre and reaches it when the top-most
// raycast target there is the object or one of its children; an object with no raycast target in it (a zone
// that leaves its taps to the game) is reached when nothing at all is hit there.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector3.h"

namespace zk::ui {

class CanvasSystem;
class RectTransform;

struct UiPress {
  std::optional<Vector2> screen;  // window pixels, set when the press reaches the object
  std::string refusal;            // why it does not, naming what was hit instead
  explicit operator bool() const { return screen.has_value(); }
};

// Lays the canvases out first, so an object made or moved since the last frame stands where a player sees it.
UiPress pressOf(CanvasSystem& ui, RectTransform* target);

// The first active object named `name` under the enabled canvases, top-most canvas first, depth first.
RectTransform* findUiByName(CanvasSystem& ui, std::string_view name);

}  // namespace zk::ui
