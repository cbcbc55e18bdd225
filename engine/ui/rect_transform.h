#pragma once
// The transform of a UI element: a rect placed relative to its parent's rect by anchors.
//
// Anchors are fractions of the parent rect (0, 0 bottom left, 1, 1 top right). The pivot is a fraction of the
// element's own rect; the element's transform origin sits at the pivot. anchoredPosition is the pivot's offset
// from the anchor reference point (the anchors' rect interpolated by the pivot); sizeDelta is how much larger
// the element is than the anchors' rect. With equal min and max anchors sizeDelta is simply the size.
//
// Units are canvas units; y points up. Rotation is about the screen normal: a positive angle turns the element
// counter-clockwise as the player sees it (it maps +x towards +y). Scale and rotation apply about the pivot.
//
// The element's Transform local position is kept in step with the anchors by every setter here and by each
// UI layout pass, so Transform::position() reads the pivot in canvas space. Moving the element through the
// Transform (setLocalPosition, setPosition, translate) is taken over into anchoredPosition at the next setter
// or layout pass.
#include <array>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect.h"

namespace zk {
class Component;
}

namespace zk::ui {

class Graphic;
class OpacityGroup;
class LinearLayout;
class ScrollArea;
class Canvas;
class PointerHandler;
class Selectable;

class RectTransform : public Transform {
 public:
  explicit RectTransform(GameObject* owner = nullptr) : Transform(owner) { screenSpace_ = true; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vector2 a);
  void setAnchorMax(Vector2 a);
  void setAnchors(Vector2 min, Vector2 max);
  // Both anchors at the same point, keeping the current size and position on screen.
  void setAnchorPoint(Vector2 a);
  // Anchors (0, 0)-(1, 1) with no margins: the element covers its parent.
  void stretchToParent();

  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 p);
  void setAnchoredPositionX(float x);
  void setAnchoredPositionY(float y);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 s);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 p);

  // The size of the rect, and setting it whatever the anchors (sizeDelta absorbs the anchors' span).
  Vector2 size() const { return rect().size(); }
  void setSize(Vector2 s);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }

  // Degrees about the screen normal; positive is counter-clockwise on screen.
  float localRotationZ() const;
  void setLocalRotationZ(float degrees);
  float uniformScale() const { return localScale().x; }
  void setUniformScale(float s) { setLocalScale({s, s, s}); }

  // The element's rect in its own space: the pivot is at the origin.
  Rect rect() const;
  // The parent's rect in the parent's space (empty when the parent is no rect transform).
  Rect parentRect() const;

  // Local space to canvas space, through every parent rect transform. Rotations about x and y are flattened
  // as an orthographic view would (the element's plane projected onto the screen).
  Affine2 localToCanvas() const;
  Affine2 localAffine() const;
  Vector2 canvasPosition() const { return localToCanvas().apply({0, 0}); }
  // Corners in canvas space, counter-clockwise from the bottom left.
  std::array<Vector2, 4> canvasCorners() const;
  bool containsCanvasPoint(Vector2 canvasPoint) const;
  // False when the element has zero scale (no point maps back).
  bool canvasToLocal(Vector2 canvasPoint, Vector2& local) const;

  // Recomputes the local position from the anchors and the parent's current rect (and takes over moves made
  // through the Transform). Setters do this; call it after re-parenting if positions are read before the next
  // UI pass. With children, refreshes the whole subtree.
  void refreshLayout(bool children = true);

  // UI components on this object, registered by the components themselves.
  Graphic* graphic() const { return graphic_; }
  OpacityGroup* opacityGroup() const { return group_; }
  LinearLayout* linearLayout() const { return layout_; }
  ScrollArea* scrollArea() const { return scroll_; }
  Canvas* canvas() const { return canvas_; }
  struct HandlerSlot {
    Component* component;
    PointerHandler* handler;
  };
  const std::vector<HandlerSlot>& pointerHandlers() const { return handlers_; }
  // True when an enabled handler is on this object.
  bool hasEnabledPointerHandler() const;
  void addPointerHandler(Component* c, PointerHandler* h) { handlers_.push_back({c, h}); }
  void removePointerHandler(PointerHandler* h) {
    std::erase_if(handlers_, [h](const HandlerSlot& s) { return s.handler == h; });
  }
  const std::vector<Selectable*>& selectables() const { return selectables_; }

 private:
  friend class Graphic;
  friend class OpacityGroup;
  friend class LinearLayout;
  friend class ScrollArea;
  friend class Canvas;
  friend class Selectable;
  friend class CanvasSystem;

  Vector2 anchorReference(const Rect& parent) const;
  Rect rectIn(const Rect& parent) const;
  void adoptTransformMoves(const Rect& parent);
  void place(const Rect& parent);
  void refreshChildren();
  void refreshChildrenIn(const Rect& ownRect);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 placed_;  // the local position last written, to notice moves made through the Transform

  Graphic* graphic_ = nullptr;
  OpacityGroup* group_ = nullptr;
  LinearLayout* layout_ = nullptr;
  ScrollArea* scroll_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::vector<HandlerSlot> handlers_;
  std::vector<Selectable*> selectables_;
};

}  // namespace zk::ui
