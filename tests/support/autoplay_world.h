#pragma once
// The game scene in a fresh headless world, played by the autoplay bot, stepped one 1/60 s frame at a time, so a
// test can watch a whole run as a player would see it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "game/content/game_scene.h"
#include "game/run/custom_time.h"
#include "game/run/vehicle.h"

namespace zk::testing {

class AutoplayWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The screen is a 540 x 960 portrait phone unless told otherwise; `printRunLine` gets the bot's run lines.
  explicit AutoplayWorld(uint32_t seed, int runs = 1, float skill = 0.7f, Vector2 screen = {540, 960},
                         std::function<void(const std::string&)> printRunLine = {})
      : world_(std::make_unique<World>(WorldOptions{{}, seed})) {
    world_->setScreenSize(screen.x, screen.y);
    TimeManagement::CustomTime::Init();
    zarnok::GameSceneOptions o;
    o.autoplay = true;
    o.seed = seed;
    o.skill = skill;
    o.runs = runs;
    o.printRunLine = std::move(printRunLine);
    world_->loadSceneAsync(world_->addScene({"Game", [o](World& w) { zarnok::buildGameScene(w, o); }}));
    step();
  }

  World& world() { return *world_; }
  PlayerControl::Vehicle* vehicle() { return world_->findObjectOfType<PlayerControl::Vehicle>(true); }
  void step() { world_->runFrame(kFrame); }
  // The bot has played its runs.
  bool finished() const { return world_->quitRequested(); }

 private:
  std::unique_ptr<World> world_;
};

}  // namespace zk::testing
