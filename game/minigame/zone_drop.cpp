/*
 * Reads the zone's reward from the game settings, tells where the zone lies on the board, and
 * blinks its overlay. Contains asks the collider, while MinX and MaxX measure the rect transform,
 * converted through the collider's physics root. Blink keeps a single BlinkRoutine alive, which
 * awaits Fade for each change of alpha.
 */
#include "game/minigame/zone_drop.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/settings.h"

namespace MiniGame {

void ZoneDrop::start() {
  if (!_box) _box = getComponent<zk::BoxCollider2D>();
  RuntimeSettings::GameSettings* game = RuntimeSettings::Settings::GameSettings;
  if (game && !ZoneDropId.empty()) SetBaseReward(game->GetLong(ZoneDropId));
}

void ZoneDrop::SetBaseReward(int64_t value) {
  _baseReward = value;
  if (_pointText) _pointText->setText(std::to_string(value));
}

bool ZoneDrop::Contains(zk::Vector2 worldPoint) const { return _box && _box->overlapPoint(worldPoint); }

namespace {

// The zone's rect corners' x in the board's world units, least first.
std::pair<float, float> WorldSpan(const zk::Component& zone, const zk::BoxCollider2D* box) {
  auto* rt = zone.gameObject()->transformAs<zk::ui::RectTransform>();
  zk::PhysicsRoot2D* root = box ? box->root() : nullptr;
  zk::ui::Affine2 toRoot;
  // Without a rect, a root or a conversion between them the span collapses to the point x 0.
  if (!rt || !root || !root->rootFromLocal(*rt, toRoot)) return {0, 0};
  const zk::ui::Rect r = rt->rect();
  const float a = root->toWorld(toRoot.apply(r.min())).x, b = root->toWorld(toRoot.apply(r.max())).x;
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace

float ZoneDrop::MinX() const { return WorldSpan(*this, _box).first; }
float ZoneDrop::MaxX() const { return WorldSpan(*this, _box).second; }

void ZoneDrop::Blink() {
  if (_blink) stopRoutine(_blink);
  _blink = startRoutine(BlinkRoutine());
}

zk::Routine ZoneDrop::Fade(float to, float seconds) {
  if (!_srWhite) co_return;
  zk::Color c = _srWhite->color();
  // Starts from the present alpha, so a blink that replaces an unfinished one carries on without a
  // jump.
  const float from = c.a;
  float t = 0;
  while (t < seconds) {
    co_await zk::WaitFrame{};
    t += world().time().deltaTime;
    // The clamp stops an overshoot on the last frame: fading 0 to 0.9 over 0.1 s in 0.04 s frames
    // gives 0.36, 0.72, then 0.9 rather than 1.08.
    c.a = from + (to - from) * std::min(1.0f, t / seconds);
    _srWhite->setColor(c);
  }
  c.a = to;
  _srWhite->setColor(c);
}

zk::Routine ZoneDrop::BlinkRoutine() {
  // The bound is inclusive, so a _blinkCount of 2 gives three flashes.
  for (int i = 0; i <= _blinkCount; ++i) {
    _flashes++;
    co_await Fade(0.9f, _timeBetweenBlink);
    if (_useCustomTimeForBlinking)
      co_await zk::WaitSeconds{_timeBetweenBlink};
    else
      co_await zk::WaitFrame{};
    co_await Fade(0, _timeBetweenBlink);
    co_await zk::WaitSeconds{_timeBetweenBlink};
  }
  _blink = {};
}

}  // namespace MiniGame
