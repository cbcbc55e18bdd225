/*
 * Holds the process-wide social SDK in a static slot, which setCurrent replaces and the registered
 * reset empties.
 */
#include "platform/social/social_sdk.h"

#include "engine/core/reset_registry.h"

namespace zk::platform {
namespace {

// Built on first use, so initialisation order across files does not matter.
std::shared_ptr<SocialSdk>& slot() {
  static std::shared_ptr<SocialSdk> sdk;
  return sdk;
}

const bool kResetRegistered = (registerStaticReset([] { slot().reset(); }), true);

}  // namespace

SocialSdk* SocialSdk::current() { return slot().get(); }

void SocialSdk::setCurrent(std::shared_ptr<SocialSdk> sdk) {
  (void)kResetRegistered;
  slot() = std::move(sdk);
}

}  // namespace zk::platform
