#pragma once
// The drop board of the daily game: a ball swings above a board of pins until a tap drops it; it falls through
// the pins on 2D physics and comes to rest in one of the prize zones on the floor, whose reward is then offered.
// The board lives on a canvas of its own, outside the menu's: showing it switches the menu canvas off.
//
// The board steps its own 2D world once a frame while it runs, in frame time. A ball that never settles would
// never finish the game, so the game finishes MaxFallSeconds after the drop at the latest, in the zone under the
// ball.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace zk {
class GameObject;
class PhysicsRoot2D;
class Rigidbody2D;
}  // namespace zk

namespace MiniGame {

class Ball;
class ZoneDrop;

class MiniGameMg1 : public zk::Component {
 public:
  enum class Mode : int { Start = 0, ReadyToPlay = 1, Running = 2, Finish = 3, Undefined = 4 };
  static constexpr float MaxFallSeconds = 10;

  static MiniGameMg1* Instance() { return _instance; }

  // Designer values; positions and speeds in the board's world units (metres, PhysicsRoot2D).
  Ball* ball = nullptr;
  zk::Rigidbody2D* ballBody = nullptr;
  zk::PhysicsRoot2D* board = nullptr;
  float limitMinX = -3, limitMaxX = 3;
  float MovingSpeed = 3;
  std::vector<ZoneDrop*> zones;
  float detectStopY = -7;
  zk::GameObject* rootView = nullptr;
  zk::GameObject* _tapZone = nullptr;

  void ClickOnPlay();
  void ClickOnPlayTimePopUp();
  void QuitTheGame();
  void Show();
  void Hide();
  void TapClick();
  void BallDropAction() { TapClick(); }
  void SetState(Mode mode);

  int64_t LastWinZone() const { return lastWinZone; }
  Mode CurrentMode() const { return mode; }
  zk::Vector2 BallInitPos() const { return ballInitPos; }
  // The zone whose box holds the point (world metres), else the one whose column it is above or below; null
  // only without zones.
  ZoneDrop* ZoneAt(zk::Vector2 worldPoint) const;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void TakeBall();
  void PutBallAtStart();
  void DetermineResult();
  void Swing(float dt);

  static inline MiniGameMg1* _instance = nullptr;
  zk::Vector2 ballInitPos;
  int64_t lastWinZone = 0;
  Mode mode = Mode::Undefined;
  int dir = 1;
  float _fallTime = 0;
};

}  // namespace MiniGame
