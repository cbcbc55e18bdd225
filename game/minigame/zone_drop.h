#pragma once
// A prize zone on the drop board's floor: a sensor box that shows its reward (a game setting) and blinks its
// white overlay when the ball falls in.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace zk {
class BoxCollider2D;
}
namespace zk::ui {
class Image;
class Label;
}  // namespace zk::ui

namespace MiniGame {

class ZoneDrop : public zk::Component {
 public:
  zk::ui::Label* _pointText = nullptr;
  std::string ZoneDropId;  // the game setting of its reward
  zk::ui::Image* _srWhite = nullptr;
  zk::BoxCollider2D* _box = nullptr;
  bool _useCustomTimeForBlinking = false;
  int _blinkCount = 2;
  float _timeBetweenBlink = 0.1f;

  int64_t BaseReward() const { return _baseReward; }
  // Also writes the label.
  void SetBaseReward(int64_t value);
  bool Contains(zk::Vector2 worldPoint) const;
  // The zone's extent across the floor, in the board's world units.
  float MinX() const;
  float MaxX() const;
  void Blink();
  int FlashesStarted() const { return _flashes; }

  void start() override;

 private:
  zk::Routine BlinkRoutine();
  zk::Routine Fade(float to, float seconds);
  int64_t _baseReward = 0;
  int _flashes = 0;
  zk::RoutineHandle _blink;
};

}  // namespace MiniGame
