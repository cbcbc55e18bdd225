/*
 * Converts ad kinds between the enum and text, ignoring case and surrounding white space on the
 * way in.
 */
#include "game/publisher_sdk/enum_ad_type.h"

#include <cctype>

namespace KovixSDK {

std::string TrimLower(std::string_view text) {
  // The range [b, e) shrinks from both ends; text of white space alone leaves b == e and gives an
  // empty string. The unsigned char casts matter because the <cctype> functions are undefined for
  // negative values other than EOF.
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) b++;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) e--;
  std::string t;
  t.reserve(e - b);
  for (size_t i = b; i < e; i++) t += char(std::tolower(static_cast<unsigned char>(text[i])));
  return t;
}

enumAdType ParseAdType(std::string_view text) {
  // For example, " RewardVideo " becomes "rewardvideo" and matches the first case.
  const std::string t = TrimLower(text);
  if (t == "rewardvideo") return enumAdType::RewardVideo;
  if (t == "interstitial") return enumAdType::Interstitial;
  if (t == "moreapps") return enumAdType::MoreApps;
  if (t == "banner") return enumAdType::Banner;
  return enumAdType::Unknown;
}

std::string_view AdTypeName(enumAdType type) {
  switch (type) {
    case enumAdType::RewardVideo:
      return "RewardVideo";
    case enumAdType::Interstitial:
      return "Interstitial";
    case enumAdType::MoreApps:
      return "MoreApps";
    case enumAdType::Banner:
      return "Banner";
    case enumAdType::Unknown:
      break;
  }
  return "Unknown";
}

}  // namespace KovixSDK
