#pragma once
// The profile's analytics events: a custom event with its parameters in order, sent with the connectivity
// flag set.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "game/publisher_sdk/boxed_value.h"

namespace PlayerControl::Tracking {

void Track(std::string_view eventName, std::initializer_list<std::pair<std::string, KovixSDK::BoxedValue>> parameters);

}  // namespace PlayerControl::Tracking
