#pragma once
// The game scene, built in code from the data in assets/: the vehicle, camera, water, following
// platform, the three generators with their block sets, the trampoline, the flow controller, the poolers and
// the start screen.
#include <cstdint>
#include <functional>

#include "engine/core/world.h"
#include "game/content/upgrade_shopper.h"

namespace zarnok {

class AutoplayBot;

struct GameSceneOptions {
  bool autoplay = false;
  float skill = 0.7f;
  uint32_t seed = 1;
  int runs = 0;        // with autoplay: quit after this many runs (0: play on)
  bool shop = true;    // with autoplay: buy upgrades between runs
  bool skins = false;  // with autoplay: buy gem skins and switch rider now and then
  // Receives "run K: distance D m, reward R" for every finished run.
  std::function<void(const std::string&)> printRunLine;
  // Receives "bought ABILITY level L for P" for every upgrade the bot buys.
  std::function<void(const std::string&)> printPurchaseLine;
  ShopStrategy shopStrategy = ShopStrategy::Cheapest;
  // The first-launch tutorial (it runs only while the profile says it was never completed). Off for scenes
  // built by tests of other features; the app turns it on.
  bool tutorial = false;
  bool dailyGame = true;  // with autoplay: the bot plays the daily drop game when it is ready
  // With autoplay: each finished run's number, distance and credited reward.
  std::function<void(int, float, int64_t)> onRun;
};

void buildGameScene(zk::World& world, const GameSceneOptions& options);

}  // namespace zarnok
