/*
 * Holds the process's two dialog services in one static pair, lends out plain pointers to them,
 * and empties the pair on a static reset.
 */
#include "platform/dialogs/native_dialogs.h"

#include "engine/core/reset_registry.h"

#ifndef ZK_PROJECT_VERSION
#error "ZK_PROJECT_VERSION comes from the project's version in CMake"
#endif

namespace zk::platform {
namespace {

struct Slots {
  std::shared_ptr<RateMyApp> rateMyApp;
  std::shared_ptr<NativeAlert> alert;
};

// Built on first use, so it does not depend on the order in which statics are initialised.
Slots& slots() {
  static Slots s;
  return s;
}

// The comma expression registers the reset while this constant is being initialised.
const bool kResetRegistered = (registerStaticReset([] { slots() = {}; }), true);

}  // namespace

RateMyApp* NativeDialogs::rateMyApp() { return slots().rateMyApp.get(); }
NativeAlert* NativeDialogs::alert() { return slots().alert.get(); }

void NativeDialogs::install(std::shared_ptr<RateMyApp> rateMyApp, std::shared_ptr<NativeAlert> alert) {
  (void)kResetRegistered;
  slots().rateMyApp = std::move(rateMyApp);
  slots().alert = std::move(alert);
}

const char* appVersion() { return ZK_PROJECT_VERSION; }

}  // namespace zk::platform
