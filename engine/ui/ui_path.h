#pragma once
// Readable paths of UI objects, for scripts and tools that press the UI the way a player does:
// "Canvas/Panel/Button" is the names from the canvas's root object down to the object, '/' between them.
// A name is unique among its siblings (createUiObject sees to it), so a path names one object; a list that
// reuses its items names each after what it shows (its id) through uniqueChildName.
#include <string>
#include <string_view>
#include <vector>

namespace zk {
class Transform;
}

namespace zk::ui {

class CanvasSystem;
class RectTransform;

// "Canvas/Panel/Button".
std::string uiPath(const Transform& t);

// `name` when no other child of `parent` (but `self`) bears it, else "name#2", "name#3", ...: the first free.
std::string uniqueChildName(const Transform* parent, std::string_view name, const Transform* self = nullptr);

struct UiLookup {
  enum class Status { Found, Missing, Inactive, Ambiguous };
  Status status = Status::Missing;
  RectTransform* object = nullptr;  // set when found or inactive
  explicit operator bool() const { return status == Status::Found; }
};

// The object at `path` on an enabled canvas (the top-most canvas with that root name holding it); inactive
// when it or a parent is inactive. Ambiguous when two siblings along it share a name.
UiLookup findUiObject(CanvasSystem& ui, std::string_view path);

// Every object a press can reach now: one with an enabled pointer handler (buttons, toggles, handlers) that
// a raycast target on screen routes its presses to. Sorted paths; a path held by two objects is listed once
// and reported in `clashes`.
std::vector<std::string> pressablePaths(CanvasSystem& ui, std::vector<std::string>* clashes = nullptr);

}  // namespace zk::ui
