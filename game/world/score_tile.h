#pragma once
// A distance marker on the track: a pooled block whose label shows a score. It drops into place from above
// with its label fading in, and rises away with the label fading out.
#include <cstdint>

#include "engine/math/color.h"
#include "game/world/i_generic_pool_element.h"
#include "game/world/world_tile_block.h"

namespace zk {
class WorldLabel;
}

namespace WorldGeneration {

class ScoreTile : public WorldTileBlock, public Pooling::IGenericPoolElement {
 public:
  static constexpr float kDropHeight = 100;
  static constexpr float kMoveSeconds = 1;

  // Designer values.
  bool _bestScore = false;
  zk::WorldLabel* _text = nullptr;
  bool _isAvailable = false;  // the pool availability flag; markers are returned by their owner

  void SetScore(int64_t score);

  void Init() override;
  void ResetBlock() override {}
  void Show() override;
  void Hide() override;

  int PoolRef() const override { return poolRef_; }
  void SetPoolRef(int ref) override { poolRef_ = ref; }
  bool IsAvailable() const override { return _isAvailable; }
  void Commission() override;
  void Decommission() override;

  void awake() override;

 private:
  void move(float dy, float alpha);
  void setLabelAlpha(float a);
  int poolRef_ = 0;
  float initialAlpha_ = 1;
};

}  // namespace WorldGeneration
