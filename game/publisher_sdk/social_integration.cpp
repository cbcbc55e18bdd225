/*
 * Reports app events to the social SDK from one shared parameter map, and does nothing when there
 * is no current SDK.
 */
#include "game/publisher_sdk/social_integration.h"

#include <string>

namespace KovixSDK {

void SocialIntegration::TrackLevelCompleted(int64_t levelCompleted) {
  using zk::platform::SocialSdk;
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  const std::string n = std::to_string(levelCompleted);
  // Level 12 gives "level_12_completed", used both as event name and as content id.
  const std::string eventName = "level_" + n + "_completed";
  _parameters[std::string(SocialSdk::ContentIdParameter)] = eventName;
  _parameters[std::string(SocialSdk::DescriptionParameter)] = "Completed level " + n;
  _parameters[std::string(SocialSdk::SuccessParameter)] = "1";
  sdk->logAppEvent(eventName, std::nullopt, _parameters);
}

void SocialIntegration::TrackAdClicked() {
  using zk::platform::SocialSdk;
  SocialSdk* sdk = SocialSdk::current();
  if (!sdk) return;
  // Removes the success entry a level report leaves in the shared map, which would otherwise go
  // out with this event.
  _parameters.clear();
  _parameters[std::string(SocialSdk::ContentIdParameter)] = "ad_clicked";
  _parameters[std::string(SocialSdk::DescriptionParameter)] = "Clicked on rewarded video";
  sdk->logAppEvent("ad_clicked", std::nullopt, _parameters);
}

}  // namespace KovixSDK
