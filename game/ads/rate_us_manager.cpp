#include "game/ads/rate_us_manager.h"

#include <climits>
#include <locale>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"
#include "platform/dialogs/native_dialogs.h"

namespace Ads {
namespace {

using zk::platform::NativeDialogs;
using zk::platform::RateMyApp;

auto rateUsLog() { return zk::log::get("rate_us"); }

}  // namespace

bool RateUsManager::IsNewerVersion(const std::string& current, const std::string& rated) {
  const auto& order = std::use_facet<std::collate<char>>(std::locale());
  return order.compare(current.data(), current.data() + current.size(), rated.data(), rated.data() + rated.size()) > 0;
}

void RateUsManager::awake() {
  // Once per process, as the dialog is; every test world starts afresh.
  static const bool resetRegistered = (zk::registerStaticReset([] {
                                         _rateUsShown = false;
                                         _handlersOwner = nullptr;
                                       }),
                                       true);
  (void)resetRegistered;
  Show.Subscribe([self = zk::Ref<RateUsManager>(this)] {
        if (RateUsManager* m = self.get()) m->OnShow();
      })
      .addTo(this);
}

void RateUsManager::start() {
  CountLaunch();
  AttachHandlers(NativeDialogs::rateMyApp());
}

void RateUsManager::onDestroy() {
  // Only the installed service is touched (one replaced since may be gone), and only while its buttons are
  // still this manager's: a manager of a reloaded scene may have taken them over.
  RateMyApp* dialog = NativeDialogs::rateMyApp();
  if (dialog && dialog == _handlersOn && _handlersOwner == this) {
    dialog->setHandlers({});
    _handlersOwner = nullptr;
  }
  _handlersOn = nullptr;
}

void RateUsManager::CountLaunch() {
  zk::Preferences& prefs = world().preferences();
  int stored = prefs.getInt(LaunchesKey, 0);
  if (stored < 0) {
    rateUsLog()->warn("{} holds {}: counting launches from 0", LaunchesKey, stored);
    stored = 0;
  }
  // At the top of the range the count stays put rather than wrapping to a negative number.
  const int launches = stored == INT_MAX ? stored : stored + 1;
  RuntimeSettings::MonetizationSettings* settings =
      _settings ? _settings : RuntimeSettings::Settings::MonetizationSettings;
  const int64_t eachX = settings ? settings->GetLong(RuntimeSettings::SettingsConst::RateUsEachX) : 0;
  if (!settings)
    rateUsLog()->warn("no monetisation settings: the rate-us prompt is never due");
  else if (eachX <= 0)
    rateUsLog()->warn("{} is {}: the rate-us prompt is never due", RuntimeSettings::SettingsConst::RateUsEachX, eachX);
  _shouldShow = eachX > 0 && launches % eachX == 0;
  prefs.setInt(LaunchesKey, launches);
  prefs.save();
}

void RateUsManager::AttachHandlers(RateMyApp* dialog) {
  if (!dialog || dialog == _handlersOn) return;
  zk::Ref<RateUsManager> self(this);
  RateMyApp::Handlers handlers;
  handlers.rate = [self](const std::string& version) {
    if (RateUsManager* m = self.get()) m->OnRated(version);
  };
  handlers.later = [self] {
    if (RateUsManager* m = self.get()) m->OnAnswered();
  };
  handlers.never = handlers.later;
  dialog->setHandlers(std::move(handlers));
  _handlersOn = dialog;
  _handlersOwner = this;
}

void RateUsManager::OnShow() {
  if (_rateUsShown || !_shouldShow) return Close();
  RateMyApp* dialog = NativeDialogs::rateMyApp();
  const zk::Preferences& prefs = world().preferences();
  if (prefs.hasKey(LastVersionRatedKey)) {
    const std::string version = dialog ? dialog->bundleVersion() : zk::platform::appVersion();
    if (!IsNewerVersion(version, prefs.getString(LastVersionRatedKey))) return Close();
  }
  if (!dialog) {
    // Logged once: the launch gives up its prompt rather than asking again after every run.
    rateUsLog()->warn("no rate-my-app dialog is installed: the prompt is skipped");
    _shouldShow = false;
    return Close();
  }
  AttachHandlers(dialog);
  _awaitingAnswer = true;
  dialog->askForReviewNow();
  _rateUsShown = true;
  _shouldShow = false;
}

void RateUsManager::OnRated(const std::string& version) {
  zk::Preferences& prefs = world().preferences();
  prefs.setString(LastVersionRatedKey, version);
  prefs.save();
  OnAnswered();
}

void RateUsManager::OnAnswered() {
  // Each Show is answered once: a button press no Show is waiting for closes nothing.
  if (!_awaitingAnswer) return;
  _awaitingAnswer = false;
  Close();
}

void RateUsManager::Close() { RateUsWindowClose.Fire(); }

}  // namespace Ads
