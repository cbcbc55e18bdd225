#pragma once
// A headless world with a canvas whose panel hosts a 2D world, and helpers to lay UI objects out on it.
#include <string>

#include "engine/core/world.h"

#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/world_fixture.h"

namespace zk::testing {

// The board's own clock: one advance per engine frame, from inside the frame as the mini-game does it.
struct BoardClock : Component {
  PhysicsRoot2D* board = nullptr;
  void update() override { board->advance(world().time().deltaTime); }
};

class BoardFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    canvas_ = ui::createCanvas(world(), "Canvas");
    boardRect_ = ui::createUiObject(world(), "Board", canvas_->rectTransform());
    boardRect_->setSize({600, 900});
    board_ = boardRect_->gameObject()->addComponent<PhysicsRoot2D>();
    boardRect_->gameObject()->addComponent<BoardClock>()->board = board_;
  }

  // A UI object centred `at` canvas units from its parent's pivot (the board's by default).
  ui::RectTransform* place(const std::string& name, Vector2 at, Vector2 size, ui::RectTransform* parent = nullptr,
                           const char* tag = nullptr) {
    ui::RectTransform* rt = ui::createUiObject(world(), name, parent ? parent : boardRect_);
    rt->setSize(size);
    rt->setAnchoredPosition(at);
    if (tag) rt->gameObject()->setTag(tag);
    return rt;
  }
  template <class C>
  C* addCollider(ui::RectTransform* rt, bool sensor = false, physics2d::Material material = {}) {
    world().beginBatch();  // the collider reads its settings when it wakes
    C* c = rt->gameObject()->addComponent<C>();
    c->isSensor = sensor;
    c->material = material;
    world().endBatch();
    return c;
  }
  Rigidbody2D* addBody(ui::RectTransform* rt, physics2d::BodyType type = physics2d::BodyType::Dynamic) {
    return rt->gameObject()->addComponent<Rigidbody2D>(type);
  }
  // Frames of the engine, each with a frame of board time.
  void frame(int n = 1) { step(n); }

  ui::Canvas* canvas_ = nullptr;
  ui::RectTransform* boardRect_ = nullptr;
  PhysicsRoot2D* board_ = nullptr;
};

}  // namespace zk::testing
