/*
 * Puts an Animator on a small bone hierarchy and turns inline JSON into a Controller for it. A
 * test adds its texts to clips_ or fills base_ first, then calls controller(), whose two callbacks
 * resolve clip paths and the base name, and hands the result to animator_->setController(). Tests
 * that want real files pass example() paths to the loader instead.
 */
#pragma once
// A rider in miniature: "rider" with pelvis/torso children, and controllers built from inline JSON whose
// clips come from a table of inline texts.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/anim_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/transform.h"
#include "tests/support/world_fixture.h"

namespace zk::anim {

class AnimTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    rider_ = make("rider");
    pelvis_ = make("pelvis");
    torso_ = make("torso");
    pelvis_->transform().setParent(&rider_->transform(), false);
    torso_->transform().setParent(&pelvis_->transform(), false);
    animator_ = rider_->addComponent<Animator>();
  }

  std::shared_ptr<const Controller> controller(const std::string& text, const std::string& source = "test.controller") {
    auto j = json::parse(text, source);
    // Broken JSON and a refused controller both come back as null; the log tells them apart.
    if (!j) return nullptr;
    return parseController(
        *j, source,
        [this](const std::string& p) -> std::shared_ptr<const Clip> {
          auto it = clips_.find(p);
          if (it == clips_.end()) return nullptr;
          auto cj = json::parse(it->second, p);
          return cj ? parseClip(*cj, p) : nullptr;
        },
        [this](const std::string& p) { return p == "base" ? base_ : nullptr; });
  }

  std::filesystem::path example(const char* file) const {
    return std::filesystem::path(ZK_SOURCE_DIR) / "assets/anim/example" / file;
  }

  // Looked up while controller() runs, so an entry must exist before the call that names it.
  // one.clip lifts the pelvis by 1 in one second, so its height equals the clip time: 0.25 s gives
  // y = 0.25.
  std::map<std::string, std::string> clips_ = {
      {"one.clip", R"({ "length": 1, "tracks": [ { "bone": "pelvis", "position": [ { "t": 0, "v": [0, 0, 0] },
                       { "t": 1, "v": [0, 1, 0] } ] } ] })"},
  };
  std::shared_ptr<const Controller> base_;
  GameObject* rider_ = nullptr;
  GameObject* pelvis_ = nullptr;
  GameObject* torso_ = nullptr;
  Animator* animator_ = nullptr;
};

}  // namespace zk::anim
