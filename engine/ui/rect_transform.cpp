/*
 * Turns anchors, pivot, offset and size delta into a rect and a local position, and maps points
 * between element and canvas space. The stored anchor values drive the position, while placed_
 * holds the last x and y known here, so a differing local position reveals a move made through the
 * Transform. Most setters therefore take over such a move first, then change a field, then call
 * place(). Children are refreshed only where the element's own rect can change, since their
 * placement depends on that rect and not on where it sits.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zk::ui {
namespace {
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect RectTransform::parentRect() const {
  // rect() on the parent asks for its own parent's rect in turn, so each call climbs the chain
  // until a parent is no RectTransform.
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return rectIn(parentRect()); }

Rect RectTransform::rectIn(const Rect& parent) const {
  // Per axis: anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180,
  // and a pivot of 0.5 then puts the left edge at -90.
  Vector2 s = mul2(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// In parent space: a parent spanning -100 to 100 with anchors 0.25 and 0.75 gives -50 and 50, so a
// pivot of 0.5 yields 0 and a pivot of 0 yields -50.
Vector2 RectTransform::anchorReference(const Rect& parent) const {
  Vector2 refMin = parent.min() + mul2(anchorMin_, parent.size());
  Vector2 refMax = parent.min() + mul2(anchorMax_, parent.size());
  return lerp2(refMin, refMax, pivot_);
}

void RectTransform::adoptTransformMoves(const Rect& parent) {
  Vector3 lp = localPosition();
  // Must run before anchors or pivot change: the new offset is measured against the reference
  // point they define now.
  if (lp.x != placed_.x || lp.y != placed_.y) {
    anchoredPosition_ = Vector2{lp.x, lp.y} - anchorReference(parent);
    placed_ = {lp.x, lp.y};
  }
}

void RectTransform::place(const Rect& parent) {
  adoptTransformMoves(parent);
  Vector2 p = anchorReference(parent) + anchoredPosition_;
  Vector3 lp = localPosition();
  // Anchors decide only x and y, so z is carried over.
  if (lp.x != p.x || lp.y != p.y) setLocalPosition({p.x, p.y, lp.z});
  placed_ = p;
}

void RectTransform::refreshChildren() {
  // Leaves before rect(), which would climb the ancestors for nothing.
  if (children().empty()) return;
  Rect r = rect();
  refreshChildrenIn(r);
}

void RectTransform::refreshChildrenIn(const Rect& r) {
  for (Transform* c : children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) {
      // The rect is handed down the recursion, so no child climbs back up for it. A child that is
      // no RectTransform is skipped with everything below it.
      rc->place(r);
      rc->refreshChildrenIn(rc->rectIn(r));
    }
}

void RectTransform::refreshLayout(bool withChildren) {
  place(parentRect());
  if (withChildren) refreshChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  // A move made through the Transform shows here at once.
  Vector3 lp = localPosition();
  // The same test as in adoptTransformMoves(), but nothing is stored, so the getter stays const.
  if (lp.x != placed_.x || lp.y != placed_.y) return Vector2{lp.x, lp.y} - anchorReference(parentRect());
  return anchoredPosition_;
}

void RectTransform::setAnchorMin(Vector2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  Rect pr = parentRect();
  adoptTransformMoves(pr);
  anchorMin_ = min;
  anchorMax_ = max;
  // place() checks for moves again, but placed_ already matches, so the new anchors cannot alter
  // the offset.
  place(pr);
  refreshChildren();
}

void RectTransform::setAnchorPoint(Vector2 a) {
  Rect pr = parentRect();
  adoptTransformMoves(pr);
  // Size and pivot position are read while the old anchors still hold. In a parent spanning -100
  // to 100, a stretched element 200 wide moved to anchor 0 gets sizeDelta 200 and offset 0 -
  // (-100) = 100. Its rect is unchanged, so children need no refresh.
  Vector2 s = size();
  Vector2 keep = anchorReference(pr) + anchoredPosition_;
  anchorMin_ = anchorMax_ = a;
  sizeDelta_ = s;
  anchoredPosition_ = keep - anchorReference(pr);
  place(pr);
}

// The pivot is kept: with a zero offset it lands on the same fraction of the parent as of the
// element, so the edges coincide for any pivot.
void RectTransform::stretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  placed_ = {localPosition().x, localPosition().y};  // the old position is replaced, not taken over
  refreshLayout();
}

void RectTransform::setAnchoredPosition(Vector2 p) {
  Rect pr = parentRect();
  adoptTransformMoves(pr);
  anchoredPosition_ = p;
  place(pr);
}

void RectTransform::setAnchoredPositionX(float x) {
  // Read through the getter so that a pending Transform move keeps its y.
  Vector2 p = anchoredPosition();
  setAnchoredPosition({x, p.y});
}

void RectTransform::setAnchoredPositionY(float y) {
  Vector2 p = anchoredPosition();
  setAnchoredPosition({p.x, y});
}

void RectTransform::setSizeDelta(Vector2 s) {
  Rect pr = parentRect();
  adoptTransformMoves(pr);
  sizeDelta_ = s;
  place(pr);
  refreshChildren();
}

void RectTransform::setSize(Vector2 s) {
  Rect pr = parentRect();
  // With anchors 0 and 1 in a parent 200 wide, a size of 150 is stored as -50.
  setSizeDelta(s - mul2(anchorMax_ - anchorMin_, pr.size()));
}

void RectTransform::setPivot(Vector2 p) {
  Rect pr = parentRect();
  adoptTransformMoves(pr);
  // The offset stays, so the element shifts around its pivot: at width 100, going from 0.5 to 0
  // moves the rect's left edge from -50 to 0, and children must follow.
  pivot_ = p;
  place(pr);
  refreshChildren();
}

float RectTransform::localRotationZ() const { return localEulerAngles().z; }

void RectTransform::setLocalRotationZ(float degrees) {
  Vector3 e = localEulerAngles();
  // Keep the common flat case exact: no tilt, so a pure rotation about z.
  if (e.x == 0 && e.y == 0)
    setLocalRotation(Quaternion::euler(0, 0, degrees));
  else
    setLocalEulerAngles({e.x, e.y, degrees});
}

Affine2 RectTransform::localAffine() const {
  // These formulas need a unit quaternion. For 90 degrees about z, q.z and q.w are about 0.707,
  // which gives ax = 0, ay = 1, bx = -1 and by = 0: x turns into y.
  const Quaternion q = localRotation();
  const Vector3 s = localScale();
  const Vector3 p = localPosition();
  // The rotated x and y axes, projected onto the screen (their z parts dropped).
  const float ax = 1 - 2 * (q.y * q.y + q.z * q.z), ay = 2 * (q.x * q.y + q.w * q.z);
  const float bx = 2 * (q.x * q.y - q.w * q.z), by = 1 - 2 * (q.x * q.x + q.z * q.z);
  return {ax * s.x, ay * s.x, bx * s.y, by * s.y, p.x, p.y};
}

Affine2 RectTransform::localToCanvas() const {
  Affine2 m = localAffine();
  for (const Transform* t = parent(); t; t = t->parent()) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    // The first parent that is no RectTransform ends the canvas space; transforms above it do not
    // count.
    if (!rt) break;
    // The parent goes on the left so that the child's own transform applies first.
    m = rt->localAffine() * m;
  }
  return m;
}

std::array<Vector2, 4> RectTransform::canvasCorners() const {
  Affine2 m = localToCanvas();
  Rect r = rect();
  return {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMax(), r.yMin()}), m.apply({r.xMax(), r.yMax()}),
          m.apply({r.xMin(), r.yMax()})};
}

bool RectTransform::canvasToLocal(Vector2 canvasPoint, Vector2& local) const {
  Affine2 inv;
  // On failure local is left unwritten.
  if (!localToCanvas().inverse(inv)) return false;
  local = inv.apply(canvasPoint);
  return true;
}

bool RectTransform::containsCanvasPoint(Vector2 canvasPoint) const {
  Vector2 local;
  return canvasToLocal(canvasPoint, local) && rect().contains(local);
}

bool RectTransform::hasEnabledPointerHandler() const {
  for (const HandlerSlot& s : handlers_)
    if (s.component->isAlive() && s.component->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace zk::ui
