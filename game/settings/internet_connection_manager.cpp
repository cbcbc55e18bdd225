/*
 * Mirrors the reachability service's reports into a static flag and announces each one with a
 * signal. HasConnection answers from that flag without probing the network, and every call also
 * fires the popup's Show or Hide.
 */
#include "game/settings/internet_connection_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "platform/reachability/reachability.h"

namespace RuntimeSettings {
namespace {
const bool kResetRegisteredInternetConnectionManager =
    (zk::registerStaticReset([] { InternetConnectionManager::IsOnline = false; }), true);
}

bool InternetConnectionManager::HasConnection() {
  if (IsOnline) {
    UI::NoInternetConnectionPopUp::Hide.Fire();
    return true;
  }
  UI::NoInternetConnectionPopUp::Show.Fire();
  return false;
}

void InternetConnectionManager::start() {
  (void)kResetRegisteredInternetConnectionManager;
  zk::platform::Reachability* reachability = zk::platform::Reachability::current();
  if (!reachability) {
    zk::log::get("settings")->warn("no network-reachability service; the game stays offline");
    return;
  }
  reachability
      ->subscribe([](bool connected) {
        // Set before the signals fire, so a listener that calls HasConnection gets the new state.
        IsOnline = connected;
        if (connected)
          BecomeOnline.Fire();
        else
          Offline.Fire();
      })
      .addTo(this);
}

}  // namespace RuntimeSettings
