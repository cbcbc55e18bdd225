/*
 * Turns physics contacts into lamps, blinks, sound and nudges. A sensor contact only blinks its
 * zone, while a solid one may tick, lights a pin and then pushes the ball. When the ball leaves a
 * pin, the pin is told to go dark later.
 */
#include "game/minigame/ball.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/world2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "game/effects/sounds_manager.h"
#include "game/minigame/pin.h"
#include "game/minigame/zone_drop.h"

namespace MiniGame {

// A body wired in beforehand is kept; the lookup only fills a gap.
void Ball::awake() {
  if (!_rb) _rb = getComponent<zk::Rigidbody2D>();
}

void Ball::RandomForce() {
  if (!_rb) return;
  // x is drawn before y; swapping them would change the path that a given seed produces.
  const float x = random.range(_minX, _maxX);
  const float y = random.range(_minY, _maxY);
  _rb->addForce({x, y}, _forceMode);
}

void Ball::onContactBegin2D(const zk::Contact2D& c) {
  if (c.sensor) {
    if (ZoneDrop* zone = c.other ? c.other->getComponent<ZoneDrop>() : nullptr) zone->Blink();
    return;
  }
  if (EnableCollisionSound)
    if (Effects::SoundsManager* s = Effects::SoundsManager::Instance()) s->PlaySound_miniGameBallCollision();
  if (c.otherTag == "Pin")
    if (Pin* pin = c.other ? c.other->getComponent<Pin>() : nullptr) pin->LightOn();
  RandomForce();
}

void Ball::onContactStay2D(const zk::Contact2D& c) {
  if (!c.sensor && c.otherTag == "Divider") RandomForce();
}

void Ball::onContactEnd2D(const zk::Contact2D& c) {
  if (c.sensor || c.otherTag != "Pin") return;
  if (Pin* pin = c.other ? c.other->getComponent<Pin>() : nullptr) pin->LightOffLater();
}

}  // namespace MiniGame
