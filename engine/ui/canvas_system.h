#pragma once
// Per-world UI: the canvases, their layout, hit testing, pointer routing and the draw list. In the frame:
//  - beforeUpdate: when the pointer was pressed, released or is held, lay out and route it: the top-most
//    raycast target under a press (canvases by sorting order, then draw order) is hit; the press, release
//    and click go to pointer handlers (PointerHandler). A press that hits any raycast target claims the
//    pointer (Input::claimPointer) on that frame and on every frame until its release, so game taps ignore it.
//  - render: lay out again and build the draw list for the renderer.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"

namespace zk {
class World;
class GameObject;
}  // namespace zk

namespace zk::ui {

class Canvas;
class Graphic;
class RectTransform;
class ScrollArea;

struct UiHit {
  Graphic* graphic = nullptr;  // null: nothing hit
  Canvas* canvas = nullptr;
  Vector2 canvasPoint;
  explicit operator bool() const { return graphic != nullptr; }
};

class CanvasSystem : public WorldSystem {
 public:
  explicit CanvasSystem(World& world);
  ~CanvasSystem() override;

  SpriteRegistry& sprites() { return sprites_; }
  const SpriteRegistry& sprites() const { return sprites_; }

  // Enabled canvases in drawing order.
  const std::vector<Canvas*>& canvases();

  // Fits every canvas to the window, arranges layouts and places every element.
  void layout();
  // Lays out and rebuilds the draw list.
  void buildDrawList();
  // The list built by the last render (rebuilt first if objects were destroyed since).
  const std::vector<CanvasDrawList>& drawList();

  // The top-most raycast target at a window pixel position (origin bottom left), after laying out.
  UiHit raycast(Vector2 screenPixels);
  // Every raycast target there, top-most first.
  std::vector<Graphic*> raycastAll(Vector2 screenPixels);
  bool isPointerOverUi(Vector2 screenPixels) { return bool(raycast(screenPixels)); }
  // The raycast targets on screen in drawing order (top-most last), after laying out.
  std::vector<Graphic*> raycastTargets();
  // The object a press on `g` goes to: the nearest, from g's object up, with an enabled pointer handler.
  static RectTransform* pressTargetOf(Graphic* g);

  // How far (window pixels) a held pointer moves before a press over a scroll area becomes a drag.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
  // The object that holds the current press, if any.
  GameObject* pressTarget() const;

  void beforeUpdate() override;
  void render() override;
  void onObjectDestroyed(GameObject& go) override;

  // Used by the UI components.
  uint64_t registerCanvas(Canvas* c);
  void unregisterCanvas(Canvas* c);
  void markCanvasOrderDirty() { orderDirty_ = true; }

 private:
  struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  struct Node {
    Graphic* graphic;
    Affine2 toCanvas;
    Rect rect;
    float alpha;
    bool raycast;
    int clip;  // index into the frame's clips, -1 for none
  };
  struct Frame {
    Canvas* canvas;
    std::vector<Node> nodes;
    std::vector<Rect> clips;
  };
  struct Press {
    Ref<GameObject> target;  // the object whose handlers got the press; empty for a plain raycast target
    Ref<ScrollArea> scroll;
    Canvas* canvas = nullptr;
    Ref<Object> canvasLife;
    Vector2 pressScreen;
    Vector2 lastScreen;
    float scale = 1;  // window pixels per canvas unit of the pressed canvas
    bool dragging = false;
    bool eligibleForClick = true;
  };

  void sortCanvases();
  void visit(RectTransform* rt, const Rect& parentRect, const Affine2& parentToCanvas, Inherited in, int clip,
             Frame& f);
  UiHit hitTest(Vector2 screenPixels, std::vector<Graphic*>* all);
  void routePointer();
  void beginPress(Vector2 screen);
  void endPress(Vector2 screen);
  void cancelPress();
  void trackDrag(Vector2 screen);
  template <class Fn>
  void forEachHandler(GameObject* go, Fn&& fn);

  World& world_;
  SpriteRegistry sprites_;
  std::vector<Canvas*> canvases_;  // registered, sorted when drawn
  std::vector<Canvas*> enabled_;
  std::vector<Frame> frames_;
  std::vector<CanvasDrawList> lists_;
  std::optional<Press> press_;
  std::vector<RectTransform::HandlerSlot> handlerScratch_;
  uint64_t nextCanvasOrder_ = 0;
  float dragThreshold_ = 10;
  bool orderDirty_ = false;
  bool listsStale_ = false;  // objects were destroyed since lists_ was built
};

}  // namespace zk::ui
