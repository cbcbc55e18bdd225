/*
 * Keeps app events in memory in the order they were logged, so a test can read back what was sent.
 */
#pragma once
// The social SDK for tests: records every app event.
#include <string>
#include <vector>

#include "platform/social/social_sdk.h"

namespace zk::platform {

class FakeSocialSdk : public SocialSdk {
 public:
  struct Event {
    std::string name;
    std::optional<double> valueToSum;
    Parameters parameters;
  };

  void logAppEvent(std::string_view eventName, std::optional<double> valueToSum,
                   const Parameters& parameters) override {
    // Copies the name into a string, since the viewed text may not outlive the call.
    events_.push_back({std::string(eventName), valueToSum, parameters});
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace zk::platform
