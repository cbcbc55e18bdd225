#pragma once
// Lays the active children of its element out in a row (left to right) or a column (top to bottom), with
// spacing between them and padding inside the rect. Children keep their own size along the axis; across it
// they keep theirs too unless controlChildCrossSize stretches them to the inner rect. childAlignment places
// the block of children in the rect and each child across it. fitContent resizes the element along the axis
// to hold its children (what a scrolling list's content wants). Children are anchored to the top left of the
// element while it lays them out. The UI pass arranges every enabled layout once per pass, parents first.
#include "engine/core/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/rect.h"

namespace zk::ui {

enum class LayoutAxis : uint8_t { Horizontal, Vertical };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LinearLayout : public Component {
 public:
  LayoutAxis axis() const { return axis_; }
  void setAxis(LayoutAxis a) { axis_ = a; }
  float spacing() const { return spacing_; }
  void setSpacing(float s) { spacing_ = s; }
  const Padding& padding() const { return padding_; }
  void setPadding(const Padding& p) { padding_ = p; }
  Alignment childAlignment() const { return alignment_; }
  void setChildAlignment(Alignment a) { alignment_ = a; }
  bool controlChildCrossSize() const { return controlCross_; }
  void setControlChildCrossSize(bool on) { controlCross_ = on; }
  bool fitContent() const { return fit_; }
  void setFitContent(bool on) { fit_ = on; }

  // Padding, children and spacing along the axis.
  float contentLength() const;
  // Resizes the element along the axis to contentLength() (only with fitContent).
  void fitToChildren();
  // Fits (with fitContent) and places the children now.
  void arrange();

  void awake() override;

 private:
  friend class CanvasSystem;
  // Places the children in an own rect r; the UI pass places their subtrees itself.
  void arrangeIn(const Rect& r, bool refreshSubtrees);
  float contentLengthIn(const Rect& r) const;
  // Fits to the children given the parent's rect; false when the size was already right.
  bool fitIn(const Rect& parentRect);
  LayoutAxis axis_ = LayoutAxis::Vertical;
  float spacing_ = 0;
  Padding padding_;
  Alignment alignment_ = Alignment::UpperLeft;
  bool controlCross_ = false;
  bool fit_ = false;
};

}  // namespace zk::ui
