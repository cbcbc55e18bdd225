/*
 * Turns the tree of rects under each canvas into flat per-frame lists, then serves drawing and
 * pointer input from them. layout() sorts the canvases and walks each tree with visit(), which
 * records graphics in drawing order with their matrix, clip and inherited group state.
 * buildDrawList() reads those nodes forwards to draw, and hitTest() reads them backwards to find
 * the top-most target. routePointer() keeps one press at a time in press_, from beginPress()
 * through trackDrag() to endPress() or cancelPress(). hitTest() does no layout itself, so its
 * callers must have laid out first.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/selectable.h"

namespace zk::ui {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Smallest upright box around the four mapped corners. It grows under rotation: a 100 x 100 square
// turned by 45 degrees gives a box about 141 wide, so a rotated scroll area clips more loosely
// than its own outline.
Rect boundsOf(const Affine2& m, const Rect& r) {
  Vector2 p[4] = {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMax(), r.yMin()}), m.apply({r.xMax(), r.yMax()}),
                  m.apply({r.xMin(), r.yMax()})};
  Vector2 lo = p[0], hi = p[0];
  for (const Vector2& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return Rect::fromMinMax(lo, hi);
}

// Most children are plain RectTransforms: the exact type check is much cheaper than a cast.
RectTransform* asRect(Transform* t) {
  if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  return dynamic_cast<RectTransform*>(t);
}

RectTransform* rectOf(Graphic* g) { return g ? g->rectTransform() : nullptr; }

// Starts at the pressed rect itself and walks up. A disabled or non-draggable area is passed over,
// so an outer one can still take the drag.
ScrollArea* scrollAbove(RectTransform* rt) {
  for (Transform* t = rt; t; t = t->parent()) {
    auto* r = dynamic_cast<RectTransform*>(t);
    if (!r) break;
    if (ScrollArea* s = r->scrollArea(); s && s->isActiveAndEnabled() && s->draggable()) return s;
  }
  return nullptr;
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : world_(world) {}

template <class Fn>
void CanvasSystem::forEachHandler(GameObject* go, Fn&& fn) {
  auto* rt = go ? go->transformAs<RectTransform>() : nullptr;
  if (!rt) return;
  // Copy: a handler may add or remove handlers. Routing never nests, so one scratch list serves.
  handlerScratch_.assign(rt->pointerHandlers().begin(), rt->pointerHandlers().end());
  // Each handler is tested just before its call, so one that an earlier handler disabled gets
  // nothing.
  for (auto& s : handlerScratch_)
    if (s.component->isAlive() && s.component->isActiveAndEnabled()) fn(*s.handler);
  handlerScratch_.clear();
}
CanvasSystem::~CanvasSystem() = default;

uint64_t CanvasSystem::registerCanvas(Canvas* c) {
  canvases_.push_back(c);
  orderDirty_ = true;
  return nextCanvasOrder_++;
}

void CanvasSystem::unregisterCanvas(Canvas* c) {
  std::erase(canvases_, c);
  std::erase(enabled_, c);
  std::erase_if(frames_, [c](const Frame& f) { return f.canvas == c; });
  std::erase_if(lists_, [c](const CanvasDrawList& l) { return l.canvas == c; });
  // The press itself goes on without its canvas, so the target's handlers still receive their
  // release.
  if (press_ && press_->canvas == c) press_->canvas = nullptr;
}

void CanvasSystem::sortCanvases() {
  if (orderDirty_) {
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->order_ < b->order_;
    });
    orderDirty_ = false;
  }
  // Rebuilt on each call, because enabling or disabling a canvas does not set orderDirty_.
  enabled_.clear();
  for (Canvas* c : canvases_)
    if (c->isAlive() && c->isActiveAndEnabled()) enabled_.push_back(c);
}

const std::vector<Canvas*>& CanvasSystem::canvases() {
  sortCanvases();
  return enabled_;
}

void CanvasSystem::layout() {
  sortCanvases();
  frames_.resize(enabled_.size());
  const float w = world_.screenWidth(), h = world_.screenHeight();
  for (size_t i = 0; i < enabled_.size(); i++) {
    Canvas* c = enabled_[i];
    Frame& f = frames_[i];
    f.canvas = c;
    // Frames are cleared and refilled, which keeps the capacity of their vectors from one layout
    // to the next.
    f.nodes.clear();
    f.clips.clear();
    c->fitToScreen(w, h);
    if (RectTransform* rt = c->rectTransform()) visit(rt, Rect{}, Affine2{}, Inherited{}, -1, f);
  }
}

// Depth-first walk. The group state and clip index are passed by value, so what one child's
// subtree changes does not reach its siblings.
void CanvasSystem::visit(RectTransform* rt, const Rect& parentRect, const Affine2& parentToCanvas, Inherited in,
                         int clip, Frame& f) {
  GameObject* go = rt->gameObject();
  // Returning here drops the whole subtree: nothing below an inactive object is placed, drawn or
  // hit.
  if (!go->activeSelf() || !go->isAlive()) return;
  rt->place(parentRect);
  // The object is active here (its parents were visited), so a component's own flag decides.
  LinearLayout* layout = rt->layout_;
  if (layout && !layout->enabled()) layout = nullptr;
  if (layout) layout->fitIn(parentRect);
  ScrollArea* scroll = rt->scroll_ && rt->scroll_->enabled() ? rt->scroll_ : nullptr;
  if (scroll) scroll->clampOffset();

  // Read after place(), fitIn() and clampOffset(), so the rect and matrix include whatever those
  // changed.
  const Rect r = rt->rectIn(parentRect);
  const Affine2 m = parentToCanvas * rt->localAffine();

  if (OpacityGroup* g = rt->group_; g && g->enabled()) {
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25. A group
    // that ignores its parents starts again from 1 and gives 0.5.
    if (g->ignoreParentGroups()) in = Inherited{};
    in.alpha *= g->alpha();
    in.interactable = in.interactable && g->interactable();
    in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts();
  }
  // A scroll area clips what lies inside it, not its own graphic.
  const int ownClip = clip;
  if (scroll && scroll->clipContent()) {
    Rect bounds = boundsOf(m, r);
    // Intersecting with the enclosing clip makes one index per node enough, however deeply scroll
    // areas nest.
    f.clips.push_back(clip >= 0 ? Rect::intersect(f.clips[size_t(clip)], bounds) : bounds);
    clip = int(f.clips.size() - 1);
  }
  // Pushed before the children are visited, so a parent draws beneath them and hitTest(), going
  // backwards, meets the children first. Alpha plays no part here: a fully transparent target can
  // still be hit unless its group stops blocking raycasts.
  if (Graphic* g = rt->graphic_; g && g->isAlive() && g->enabled())
    f.nodes.push_back({g, m, r, in.alpha, g->raycastTarget() && in.blocksRaycasts, ownClip});
  for (Selectable* s : rt->selectables_) s->setGroupsAllowInteraction(in.interactable);
  // Runs before the loop below, so the children are visited with this frame's arrangement and not
  // the last one's.
  if (layout) layout->arrangeIn(r, false);

  for (Transform* child : rt->children())
    if (RectTransform* rc = asRect(child)) visit(rc, r, m, in, clip, f);
}

void CanvasSystem::buildDrawList() {
  layout();
  lists_.resize(frames_.size());
  for (size_t i = 0; i < frames_.size(); i++) {
    const Frame& f = frames_[i];
    CanvasDrawList& list = lists_[i];
    list.canvas = f.canvas;
    list.sortingOrder = f.canvas->sortingOrder();
    list.scaleFactor = f.canvas->scaleFactor();
    list.size = f.canvas->size();
    list.items.clear();
    for (const Node& n : f.nodes) {
      Color c = multiply(n.graphic->color(), n.graphic->tint());
      // The item's colour already contains the group alpha, which groupAlpha also carries
      // separately. Graphic alpha 0.8, tint 0.5 and group 0.5 give 0.2.
      c.a *= n.alpha;
      if (c.a <= 0) continue;
      DrawItem& d = list.items.emplace_back();
      d.kind = n.graphic->kind();
      d.graphic = n.graphic;
      d.rect = n.rect;
      d.toCanvas = n.toCanvas;
      const Rect& r = n.rect;
      // Corner order is (xMin, yMin), (xMax, yMin), (xMax, yMax), (xMin, yMax) of the local rect,
      // after mapping to canvas units.
      d.corners = {n.toCanvas.apply({r.xMin(), r.yMin()}), n.toCanvas.apply({r.xMax(), r.yMin()}),
                   n.toCanvas.apply({r.xMax(), r.yMax()}), n.toCanvas.apply({r.xMin(), r.yMax()})};
      d.rotation = n.toCanvas.rotationDegrees();
      d.color = c;
      d.groupAlpha = n.alpha;
      d.clipped = n.clip >= 0;
      if (d.clipped) d.clip = f.clips[size_t(n.clip)];
      if (d.kind == GraphicKind::Image) {
        // The unchecked cast relies on kind() matching the concrete class. Whatever is neither
        // Image nor Texture is treated as a Label below, so a new kind needs its own branch.
        auto* img = static_cast<const Image*>(n.graphic);
        d.sprite = img->sprite();
        d.filled = img->type() == ImageType::Filled;
        d.fill = img->fill();
      } else if (d.kind == GraphicKind::Texture) {
        auto* raw = static_cast<const RawImage*>(n.graphic);
        d.texture = raw->texture().get();
        d.renderTexture = raw->renderTexture().get();
        d.uvRect = raw->uvRect();
      } else {
        auto* label = static_cast<const Label*>(n.graphic);
        // Must precede the reads below, which take the label's resolved size and pointers to its
        // text and runs. Those pointers refer to the label's own members, not copies.
        label->refresh(r.size());
        d.text = &label->text_;
        d.runs = &label->runs_;
        d.fontSize = label->resolvedSize_;
        d.alignment = label->alignment();
        d.wrap = label->wrap();
        d.lineSpacing = label->lineSpacing();
      }
    }
  }
  listsStale_ = false;
}

const std::vector<CanvasDrawList>& CanvasSystem::drawList() {
  // The flag is cleared by the rebuild, so further calls in the same frame reuse the list.
  if (listsStale_) buildDrawList();
  return lists_;
}

UiHit CanvasSystem::hitTest(Vector2 screen, std::vector<Graphic*>* all) {
  UiHit first;
  for (size_t i = frames_.size(); i-- > 0;) {
    const Frame& f = frames_[i];
    Vector2 p = f.canvas->screenToCanvas(screen);
    for (size_t k = f.nodes.size(); k-- > 0;) {
      const Node& n = f.nodes[k];
      if (!n.raycast) continue;
      // Clips are upright boxes in canvas units and are tested with p, while the graphic's own
      // rect is tested in local space, which keeps rotated graphics exact.
      if (n.clip >= 0 && !f.clips[size_t(n.clip)].contains(p)) continue;
      Affine2 inv;
      // A graphic with a degenerate map, such as zero scale, has no inverse and cannot be hit.
      if (!n.toCanvas.inverse(inv)) continue;
      Vector2 local = inv.apply(p);
      if (!n.rect.contains(local)) continue;
      if (!n.graphic->raycastHit({p, local, n.rect.pointToNormalized(local), n.rect})) continue;
      if (!first) first = {n.graphic, f.canvas, p};
      if (!all) return first;
      all->push_back(n.graphic);
    }
  }
  return first;
}

UiHit CanvasSystem::raycast(Vector2 screen) {
  layout();
  return hitTest(screen, nullptr);
}

std::vector<Graphic*> CanvasSystem::raycastAll(Vector2 screen) {
  layout();
  std::vector<Graphic*> out;
  hitTest(screen, &out);
  return out;
}

std::vector<Graphic*> CanvasSystem::raycastTargets() {
  layout();
  std::vector<Graphic*> out;
  for (const Frame& f : frames_)
    for (const Node& n : f.nodes)
      if (n.raycast) out.push_back(n.graphic);
  return out;
}

// Lets a child graphic act for its parent: a press on a label inside a button climbs to the
// button's rect if the label has no enabled handler of its own.
RectTransform* CanvasSystem::pressTargetOf(Graphic* g) {
  for (Transform* t = rectOf(g); t; t = t->parent()) {
    auto* r = dynamic_cast<RectTransform*>(t);
    if (!r) break;
    if (r->hasEnabledPointerHandler()) return r;
  }
  return nullptr;
}

GameObject* CanvasSystem::pressTarget() const { return press_ ? press_->target.get() : nullptr; }

void CanvasSystem::beforeUpdate() { routePointer(); }

void CanvasSystem::routePointer() {
  Input& in = world_.input();
  const bool down = in.pointerDown(), up = in.pointerUp(), held = in.pointerHeld();
  if (!down && !up && !press_) return;
  // Only a press or release needs a hit test and so fresh nodes; a held pointer just feeds
  // trackDrag(), which works from positions.
  if (down || up) layout();
  // Released and pressed again within one frame: the old press ends without a click.
  if (press_ && down && up && held) cancelPress();
  if (down) beginPress(in.pointerDownPosition());
  if (press_) {
    in.claimPointer();
    trackDrag(in.pointerPosition());
  }
  // When down, up and held come together, the release belonged to the old press and the new one
  // stays open. Down and up without held is a tap within one frame, which begins and ends here.
  if (up && press_ && !(down && held)) endPress(in.pointerPosition());
}

void CanvasSystem::beginPress(Vector2 screen) {
  if (press_) cancelPress();  // a second press without a release seen
  UiHit hit = hitTest(screen, nullptr);
  // A miss leaves press_ empty, so the pointer is not claimed.
  if (!hit) return;
  press_ = Press{};  // not emplace(): clang 14 judges the nested type not default-constructible
  press_->canvas = hit.canvas;
  press_->canvasLife = hit.canvas;
  press_->scale = hit.canvas->scaleFactor();
  press_->pressScreen = press_->lastScreen = screen;
  RectTransform* rt = rectOf(hit.graphic);
  if (RectTransform* h = pressTargetOf(hit.graphic)) press_->target = h->gameObject();
  if (ScrollArea* s = scrollAbove(rt)) press_->scroll = s;
  PointerEvent e{screen, hit.canvasPoint, screen, hit.graphic};
  // Called last, with press_ filled in, so pressTarget() already answers correctly inside
  // onPointerDown.
  forEachHandler(press_->target.get(), [&](PointerHandler& h) { h.onPointerDown(e); });
}

void CanvasSystem::trackDrag(Vector2 screen) {
  Press& p = *press_;
  ScrollArea* s = p.scroll.get();
  if (!s) return;
  if (!p.dragging) {
    // Each axis is compared on its own: with a threshold of 10, a move of (9, 9) is still a press
    // although it is over 12 pixels long. Sideways movement can start a drag too.
    if (std::fabs(screen.y - p.pressScreen.y) < dragThreshold_ &&
        std::fabs(screen.x - p.pressScreen.x) < dragThreshold_)
      return;
    p.dragging = true;
    p.eligibleForClick = false;
    s->beginDrag();
  }
  // lastScreen stays at the press position until the threshold is passed, so the first step
  // includes the whole travel: 12 pixels up at a scale of 2/3 moves the content 18 units.
  float dy = (screen.y - p.lastScreen.y) / (p.scale > 0 ? p.scale : 1);
  p.lastScreen = screen;
  // Dragging up (screen y grows) moves the content up: the offset grows.
  if (dy != 0) s->dragBy(dy);
}

void CanvasSystem::endPress(Vector2 screen) {
  // Moved out and reset before any handler runs, so handlers find no press in progress.
  Press p = std::move(*press_);
  press_.reset();
  UiHit hit = hitTest(screen, nullptr);
  Vector2 canvasPoint = p.canvasLife && p.canvas ? p.canvas->screenToCanvas(screen) : screen;
  PointerEvent e{screen, hit ? hit.canvasPoint : canvasPoint, p.pressScreen, hit.graphic};
  GameObject* target = p.target.get();
  forEachHandler(target, [&](PointerHandler& h) { h.onPointerUp(e); });
  if (p.dragging)
    if (ScrollArea* s = p.scroll.get()) s->endDrag();
  // p.target is read again because an onPointerUp handler may have destroyed the object.
  if (!target || !p.eligibleForClick || !p.target) return;  // target gone or turned into a drag
  RectTransform* over = pressTargetOf(hit.graphic);
  // The targets are compared, not the graphics, so pressing a button's icon and releasing over its
  // background still counts as a click.
  if (over && over->gameObject() == target) forEachHandler(target, [&](PointerHandler& h) { h.onPointerClick(e); });
}

// Sends onPointerUp with no graphic and never a click, so a handler that saw the press begin also
// sees it end.
void CanvasSystem::cancelPress() {
  Press p = std::move(*press_);
  press_.reset();
  PointerEvent e{p.lastScreen, {}, p.pressScreen, nullptr};
  forEachHandler(p.target.get(), [&](PointerHandler& h) { h.onPointerUp(e); });
  if (p.dragging)
    if (ScrollArea* s = p.scroll.get()) s->endDrag();
}

// Layout runs every frame (scroll limits, fills); the draw list is built when a renderer asks for it.
void CanvasSystem::render() {
  layout();
  listsStale_ = true;
}

void CanvasSystem::onObjectDestroyed(GameObject&) {
  // Nodes and draw items may point into the destroyed objects.
  for (Frame& f : frames_) f.nodes.clear();
  // Until drawList() rebuilds them, the lists keep their old pointers, so a reference taken
  // earlier must not be read after a destruction without calling drawList() again.
  listsStale_ = true;
}

}  // namespace zk::ui
