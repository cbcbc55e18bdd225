#pragma once
// A vertically scrolling list: the content (a rect transform below this one, usually with a column layout
// that fits its height) moves up and down inside this element's rect, which clips it.
//
// The offset is how far the content's top edge has moved above this rect's top edge: 0 shows the top of the
// list, maxVerticalOffset() its bottom. It is clamped to that range, also when the content changes size.
// Dragging the pointer vertically over the area (or over a widget inside it) scrolls by the same distance;
// once the pointer has moved past the drag threshold the press is no longer a click. The content is assumed
// to have no scale or rotation relative to the area.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {

class RectTransform;

class ScrollArea : public Component {
 public:
  UiEvent<float> onScrolled;  // the new offset, after any change

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content);

  float verticalOffset() const;
  void setVerticalOffset(float offset);
  float maxVerticalOffset() const;
  // 1 at the top, 0 at the bottom (1 when nothing can scroll).
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float n);

  bool clipContent() const { return clip_; }
  void setClipContent(bool on) { clip_ = on; }
  bool draggable() const { return draggable_; }
  void setDraggable(bool on) { draggable_ = on; }
  bool isDragging() const { return dragging_; }

  // Driven by the canvas system's pointer routing; deltas in canvas units.
  void beginDrag();
  void dragBy(float canvasDeltaY);
  void endDrag();
  // Pulls the offset back into range after the content changed size.
  void clampOffset();

  void awake() override;
  void onDisable() override { dragging_ = false; }

 private:
  float contentHeight() const;
  float viewportHeight() const;
  void moveContent(float delta);
  struct ContentRef {
    RectTransform* rt = nullptr;
    Ref<Object> owner;  // the content's game object, to notice its destruction
    RectTransform* get() const { return owner ? rt : nullptr; }
  } content_;
  bool clip_ = true;
  bool draggable_ = true;
  bool dragging_ = false;
};

}  // namespace zk::ui
