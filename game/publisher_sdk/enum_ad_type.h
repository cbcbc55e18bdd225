#pragma once
// Ad kinds as the native SDK names them in its callbacks.
#include <cstdint>
#include <string>
#include <string_view>

namespace KovixSDK {

enum class enumAdType : int32_t { RewardVideo = 0, Interstitial = 1, MoreApps = 2, Banner = 3, Unknown = 4 };

// Lower-cased and trimmed: "rewardvideo", "interstitial", "moreapps", "banner"; anything else is Unknown.
enumAdType ParseAdType(std::string_view text);
// The comparison form of names the native side sends: white space trimmed, lower case.
std::string TrimLower(std::string_view text);
std::string_view AdTypeName(enumAdType type);

}  // namespace KovixSDK
