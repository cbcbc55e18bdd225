#pragma once
// The rate-us prompt: offered after the first collected reward of every X-th launch, at most once per launch,
// and never again for a version the player has already rated. Every Show is answered by exactly one
// RateUsWindowClose, whether the dialog opened or not, because the game flow waits for it to start the next run.
#include <string>

#include "engine/core/component.h"
#include "game/core/rate_us_signals.h"

namespace zk::platform {
class RateMyApp;
}

namespace RuntimeSettings {
class MonetizationSettings;
}

namespace Ads {

class RateUsManager : public zk::Component, public RateUsSignals {
 public:
  // Show and RateUsWindowClose are inherited.
  static constexpr const char* LaunchesKey = "gameLaunches_rateUsManager";
  static constexpr const char* LastVersionRatedKey = "lastVersionRated";

  RuntimeSettings::MonetizationSettings* _settings = nullptr;  // designer; the shared one when not set

  // The dialog was opened in this process.
  static bool RateUsShown() { return _rateUsShown; }
  // This launch is a prompt launch whose dialog has not opened yet.
  bool ShouldShow() const { return _shouldShow; }
  // Whether `current` sorts after `rated` in the string order of the global locale. The game never sets one,
  // so on the desktop that is the classic locale: byte by byte, "1.10" before "1.2" and "10.0" before "9.0".
  static bool IsNewerVersion(const std::string& current, const std::string& rated);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void CountLaunch();
  void OnShow();
  void Close();
  // Points the dialog's three buttons here; the service may be installed after this manager started.
  void AttachHandlers(zk::platform::RateMyApp* dialog);
  void OnRated(const std::string& version);
  void OnAnswered();

  static inline bool _rateUsShown = false;
  static inline const RateUsManager* _handlersOwner = nullptr;  // whose handlers the dialog holds
  bool _shouldShow = false;
  bool _awaitingAnswer = false;  // the dialog is open for a Show that has not been answered
  zk::platform::RateMyApp* _handlersOn = nullptr;
};

}  // namespace Ads
