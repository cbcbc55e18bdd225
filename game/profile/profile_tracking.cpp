/*
 * Builds a custom analytics event from a name and a list of key and value pairs, then sends it in
 * the same call.
 */
#include "game/profile/profile_tracking.h"

#include "game/publisher_sdk/kovix_tracking.h"

namespace PlayerControl::Tracking {

void Track(std::string_view eventName, std::initializer_list<std::pair<std::string, KovixSDK::BoxedValue>> parameters) {
  auto event = KovixSDK::KovixTracking::CustomEvent(std::string(eventName));
  for (const auto& [key, value] : parameters) event.AddCustomParameter(key, value);
  event.Track(true);
}

}  // namespace PlayerControl::Tracking
