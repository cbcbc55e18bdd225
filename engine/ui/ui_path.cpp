/*
 * Converts between UI objects and slash-separated name paths. uiPath climbs the parents to build a
 * path, findUiObject splits one and walks down from the canvases, and pressablePaths lists the
 * objects that raycast targets route presses to.
 */
#include "engine/ui/ui_path.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace zk::ui {

namespace {

bool nameTaken(const Transform* parent, std::string_view name, const Transform* self) {
  if (!parent) return false;
  for (const Transform* c : parent->children())
    if (c != self && c->gameObject()->name() == name) return true;
  return false;
}

}  // namespace

std::string uiPath(const Transform& t) {
  std::string path = t.gameObject()->name();
  for (const Transform* p = t.parent(); p; p = p->parent()) path.insert(0, p->gameObject()->name() + "/");
  return path;
}

std::string uniqueChildName(const Transform* parent, std::string_view name, const Transform* self) {
  if (!nameTaken(parent, name, self)) return std::string(name);
  for (int n = 2;; n++) {
    std::string candidate = std::string(name) + "#" + std::to_string(n);
    if (!nameTaken(parent, candidate, self)) return candidate;
  }
}

UiLookup findUiObject(CanvasSystem& ui, std::string_view path) {
  std::vector<std::string_view> names;
  // An empty path still yields one empty name, so names[0] exists.
  for (size_t from = 0;;) {
    size_t slash = path.find('/', from);
    names.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  UiLookup result;
  const std::vector<Canvas*>& canvases = ui.canvases();
  for (size_t i = canvases.size(); i-- > 0;) {
    RectTransform* t = canvases[i]->rectTransform();
    if (!t || t->gameObject()->name() != names[0]) continue;
    for (size_t k = 1; t && k < names.size(); k++) {
      RectTransform* next = nullptr;
      for (Transform* c : t->children()) {
        if (c->gameObject()->name() != names[k]) continue;
        // Ends the whole search; the remaining canvases are not tried.
        if (next) return {UiLookup::Status::Ambiguous, nullptr};
        next = dynamic_cast<RectTransform*>(c);
      }
      t = next;
    }
    if (!t) continue;
    if (t->gameObject()->activeInHierarchy()) return {UiLookup::Status::Found, t};
    // Kept only as a fallback: the search goes on, and an active object on a later canvas in this
    // loop wins.
    result = {UiLookup::Status::Inactive, t};
  }
  return result;
}

std::vector<std::string> pressablePaths(CanvasSystem& ui, std::vector<std::string>* clashes) {
  // Several graphics can route to one target, which is listed once.
  std::set<const RectTransform*> seen;
  std::vector<std::string> paths;
  for (Graphic* g : ui.raycastTargets())
    if (RectTransform* target = CanvasSystem::pressTargetOf(g); target && seen.insert(target).second)
      paths.push_back(uiPath(*target));
  std::sort(paths.begin(), paths.end());
  // Sorting has put equal paths side by side. For a, b, b, b the iterator stops at the first b,
  // reports it once, and the erase leaves a, b.
  for (auto it = paths.begin(); (it = std::adjacent_find(it, paths.end())) != paths.end();) {
    if (clashes) clashes->push_back(*it);
    auto end = std::find_if(it, paths.end(), [&](const std::string& p) { return p != *it; });
    it = paths.erase(it + 1, end);
  }
  return paths;
}

}  // namespace zk::ui
