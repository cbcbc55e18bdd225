/*
 * Works out whether a press at an object's centre would reach it, and finds objects by name.
 * pressOf lays out the canvases, converts the centre to screen coordinates and raycasts there,
 * then answers with either that point or a refusal.
 */
#include "engine/ui/ui_press.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_path.h"

namespace zk::ui {

namespace {

// Whether any raycast target lies in `t` or under it.
bool takesPresses(CanvasSystem& ui, const RectTransform* t) {
  for (Graphic* g : ui.raycastTargets())
    if (g->rectTransform()->isChildOf(t)) return true;
  return false;
}

RectTransform* findActive(Transform* t, std::string_view name) {
  // Stops the descent, so nothing under an inactive object is found.
  if (!t->gameObject()->activeSelf()) return nullptr;
  // A match ends this branch: without a RectTransform it yields null, and its children are not
  // searched.
  if (t->gameObject()->name() == name) return dynamic_cast<RectTransform*>(t);
  for (Transform* c : t->children())
    if (RectTransform* found = findActive(c, name)) return found;
  return nullptr;
}

}  // namespace

UiPress pressOf(CanvasSystem& ui, RectTransform* target) {
  ui.layout();
  const auto corners = target->canvasCorners();
  const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  Canvas* canvas = static_cast<RectTransform*>(target->root())->canvas();
  const Vector2 screen = canvas ? canvas->canvasToScreen(centre) : centre;
  const UiHit hit = ui.raycast(screen);
  if (hit && !hit.graphic->rectTransform()->isChildOf(target))
    return {std::nullopt, fmt::format("the top-most object at its centre ({:.0f}, {:.0f}) is {}", centre.x, centre.y,
                                      uiPath(*hit.graphic->rectTransform()))};
  // A miss is refused only when the target has raycast targets that lie elsewhere; without any,
  // the press goes through.
  if (!hit && takesPresses(ui, target))
    return {std::nullopt, fmt::format("nothing at its centre ({:.0f}, {:.0f}) takes the press", centre.x, centre.y)};
  return {screen, {}};
}

RectTransform* findUiByName(CanvasSystem& ui, std::string_view name) {
  const std::vector<Canvas*>& canvases = ui.canvases();
  for (size_t i = canvases.size(); i-- > 0;)
    if (RectTransform* t = canvases[i]->rectTransform())
      if (RectTransform* found = findActive(t, name)) return found;
  return nullptr;
}

}  // namespace zk::ui
