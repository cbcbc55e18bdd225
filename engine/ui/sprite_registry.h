#pragma once
// The sprites of one world, by id. The built-in set is registered in this order, so its ids are constants;
// games may add their own shapes by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite_shape.h"

namespace zk::ui {

using SpriteId = uint32_t;

namespace sprites {
inline constexpr SpriteId kWhite = 0;       // "white": the plain rect; also what an unknown id draws
inline constexpr SpriteId kPanel = 1;       // "panel": rounded panel, radius 32
inline constexpr SpriteId kPanelSmall = 2;  // "panel_small": radius 12
inline constexpr SpriteId kCircle = 3;      // "circle"
inline constexpr SpriteId kRing = 4;        // "ring": hole of 0.7 of the radius
inline constexpr SpriteId kRingThin = 5;    // "ring_thin": hole of 0.88
inline constexpr SpriteId kNeedle = 6;      // "needle"
inline constexpr SpriteId kTriangle = 7;    // "triangle"
inline constexpr SpriteId kCross = 8;       // "cross"
inline constexpr SpriteId kPlus = 9;        // "plus"
inline constexpr SpriteId kStar = 10;       // "star"
inline constexpr SpriteId kCheck = 11;      // "check"
inline constexpr SpriteId kBuiltinCount = 12;
}  // namespace sprites

class SpriteRegistry {
 public:
  SpriteRegistry();

  // Adds a named shape; a name already taken keeps its id and gets the new shape.
  SpriteId add(std::string name, const SpriteShape& shape);
  std::optional<SpriteId> find(std::string_view name) const;
  // The shape of an id; unknown ids give the plain rect.
  const SpriteShape& shape(SpriteId id) const;
  const std::string& name(SpriteId id) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    SpriteShape shape;
  };
  std::vector<Entry> entries_;
};

}  // namespace zk::ui
