/*
 * Animates a pooled score label with two tweens, one on the transform and one on the label's
 * alpha, bound to the tile. Placement has to come before Init or Show, because the drop is
 * measured from where the tile then stands. Commission restores the alpha read in awake, and
 * Decommission stops both tweens before the tile goes back to its pool.
 */
#include "game/world/score_tile.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/world_label.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_facade.h"
#include "game/world/pooling_ext.h"
#include "game/world/score_links.h"

namespace WorldGeneration {

void ScoreTile::awake() {
  if (_text) initialAlpha_ = _text->color().a;
}

void ScoreTile::SetScore(int64_t score) {
  if (_text) _text->setText(std::to_string(score));
}

void ScoreTile::Init() {
  WorldTileBlock::Init();
  if (!_bestScore) return;
  SetScore(ScoreLinks::get().highScore());
  Show();
}

void ScoreTile::Show() {
  zk::tween::killTweensOf(this);
  zk::tween::killTweensOf(transform());
  // Lifted first, then moved back by the same amount: a tile at y 0 jumps to 100 and comes down to
  // 0.
  transform().translate({0, kDropHeight, 0});
  move(-kDropHeight, 1);
}

void ScoreTile::Hide() {
  zk::tween::killTweensOf(this);
  zk::tween::killTweensOf(transform());
  move(kDropHeight, 0);
}

void ScoreTile::move(float dy, float alpha) {
  zk::tween::moveBy(transform(), {0, dy, 0}, kMoveSeconds);
  if (!_text) return;
  // The callbacks run after this method returns, so they hold a Ref and check it before touching
  // the label.
  zk::Ref<zk::WorldLabel> label(_text);
  zk::tween::alphaTo([label] { return label ? label->color() : zk::Color(); },
                     [label](zk::Color c) {
                       if (label) label->setColor(c);
                     },
                     alpha, kMoveSeconds)
      .setTarget(this);
}

void ScoreTile::setLabelAlpha(float a) {
  if (!_text) return;
  zk::Color c = _text->color();
  c.a = a;
  _text->setColor(c);
}

void ScoreTile::Commission() {
  // A reused marker starts as it was built, so its label fades in again.
  setLabelAlpha(initialAlpha_);
  gameObject()->setActive(true);
}

void ScoreTile::Decommission() {
  // A move still running would carry on from wherever the marker is placed next.
  zk::tween::killTweensOf(this);
  zk::tween::killTweensOf(transform());
  gameObject()->setActive(false);
  Pooling::PoolingExt::ReturnToPool(this);
}

}  // namespace WorldGeneration
