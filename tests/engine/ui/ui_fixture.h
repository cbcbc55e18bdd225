#pragma once
// A headless world with one portrait canvas and helpers to build small screens in canvas units.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/world_fixture.h"

namespace zk::ui {

class UiFixture : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    canvas_ = createCanvas(world(), "Canvas");
  }

  CanvasSystem& ui() { return world().system<CanvasSystem>(); }
  Canvas& canvas() { return *canvas_; }
  RectTransform& root() { return *canvas_->rectTransform(); }

  // An element of the given size whose pivot (its centre) sits at `center`: canvas units from the canvas'
  // bottom left, or from the parent's centre when a parent is given.
  RectTransform& element(const char* name, Vector2 center, Vector2 size, RectTransform* parent = nullptr) {
    RectTransform* rt = createUiObject(world(), name, parent ? parent : &root());
    if (!parent) {
      rt->setAnchors({0, 0}, {0, 0});
    }
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(center);
    return *rt;
  }
  Image& image(const char* name, Vector2 center, Vector2 size, RectTransform* parent = nullptr) {
    return *element(name, center, size, parent).gameObject()->addComponent<Image>();
  }
  Button& button(const char* name, Vector2 center, Vector2 size, RectTransform* parent = nullptr) {
    Image& img = image(name, center, size, parent);
    return *img.gameObject()->addComponent<Button>();
  }
  // Window pixels of a canvas point.
  Vector2 pixels(Vector2 canvasPoint) { return canvas().canvasToScreen(canvasPoint); }
  void tapAt(Vector2 canvasPoint) {
    world().input().feedTap(pixels(canvasPoint));
    step();
  }
  void resize(float w, float h) {
    world().setScreenSize(w, h);
    ui().layout();
  }

  Canvas* canvas_ = nullptr;
};

}  // namespace zk::ui
