#pragma once
// The autoplay bot's hand on the daily drop game: from the idle main menu it opens the game when it is ready,
// drops the ball at a moment of its own seeded stream, and collects the reward plainly. Anything else the daily
// game shows (the time popup) it closes.
#include <cstdint>

#include "engine/math/random.h"

namespace zk {
class World;
class Transform;
}  // namespace zk

namespace zarnok {

class DailyGamePlayer {
 public:
  explicit DailyGamePlayer(uint32_t seed) : random_(seed) {}

  // True while the daily game holds the bot's attention (it pressed, waits, or will press).
  bool update(zk::World& w, bool menuIdle);
  int gamesPlayed() const { return played_; }

 private:
  bool pressAfterDelay(zk::World& w, zk::Transform* target);
  zk::Random random_;
  float delay_ = -1;
  int played_ = 0;
};

}  // namespace zarnok
