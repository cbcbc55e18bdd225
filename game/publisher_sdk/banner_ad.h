#pragma once
// Banner placement and size as the native SDK names them; NULL is sent as a null argument.
#include <cstdint>
#include <optional>
#include <string_view>

namespace KovixSDK {

enum class BannerPosition : int32_t { NULL_ = 0, TOP = 1, BOTTOM = 2 };
enum class BannerSize : int32_t {
  NULL_ = 0,
  BANNER = 1,
  LEADERBOARD = 2,
  FULL_BANNER = 3,
  LARGE_BANNER = 4,
  SMART_BANNER = 5,
  MEDIUM_RECTANGLE = 6,
};

std::optional<std::string_view> BannerPositionName(BannerPosition position);
std::optional<std::string_view> BannerSizeName(BannerSize size);

}  // namespace KovixSDK
