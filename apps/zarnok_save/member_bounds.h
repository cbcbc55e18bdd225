#pragma once
// The range in which a profile value means something to the game. The save format would hold any Int64, but
// a negative currency, level 0 or a count at the type's maximum (which the next increment wraps) is a profile
// the game cannot play from, so the editor refuses to write one.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zk::savetool {

struct Bounds {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

// Bounds of the member at `path` ("_softCurrency", "_upgradeLookup.speed", "_syncProps.acroTricksCount.Value")
// in a root record of class `rootClass`, for its integer values; none for members without a range and for other
// records.
std::optional<Bounds> memberBounds(std::string_view rootClass, std::string_view path);

}  // namespace zk::savetool
