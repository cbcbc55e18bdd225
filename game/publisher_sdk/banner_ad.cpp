/*
 * Turns banner placement and size values into the text names the native SDK expects, with nullopt
 * standing for a null argument.
 */
#include "game/publisher_sdk/banner_ad.h"

namespace KovixSDK {

std::optional<std::string_view> BannerPositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::TOP:
      return "TOP";
    case BannerPosition::BOTTOM:
      return "BOTTOM";
    // Listed without a default label, so compilers can warn about a new enumerator left out. A
    // number outside the enum also ends in nullopt.
    case BannerPosition::NULL_:
      break;
  }
  return std::nullopt;
}

std::optional<std::string_view> BannerSizeName(BannerSize size) {
  switch (size) {
    case BannerSize::BANNER:
      return "BANNER";
    case BannerSize::LEADERBOARD:
      return "LEADERBOARD";
    case BannerSize::FULL_BANNER:
      return "FULL_BANNER";
    case BannerSize::LARGE_BANNER:
      return "LARGE_BANNER";
    case BannerSize::SMART_BANNER:
      return "SMART_BANNER";
    case BannerSize::MEDIUM_RECTANGLE:
      return "MEDIUM_RECTANGLE";
    case BannerSize::NULL_:
      break;
  }
  return std::nullopt;
}

}  // namespace KovixSDK
