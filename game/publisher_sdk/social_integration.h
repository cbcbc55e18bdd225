#pragma once
// The game's side of the social SDK: the app events it reports there.
#include <cstdint>

#include "platform/social/social_sdk.h"

namespace KovixSDK {

class SocialIntegration {
 public:
  // "level_{n}_completed", no value to sum, with its content id, description and success parameters.
  static void TrackLevelCompleted(int64_t levelCompleted);
  // "ad_clicked", logged before each rewarded video is played.
  static void TrackAdClicked();

 private:
  // One map reused by every report, as the SDK's examples do.
  static inline zk::platform::SocialSdk::Parameters _parameters;
};

}  // namespace KovixSDK
