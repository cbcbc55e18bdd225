/*
 * Carries out the settings screen's actions: muting, opening web pages and showing the player's
 * ids. A page press passes the connectivity check and then OpenHttpsPage, which applies the https
 * rule before the URL opener gets the address. At start the switch is set from the profile and the
 * ids from the SDK, so the widgets have to be assigned by then to be filled.
 */
#include "game/ui/settings/settings_screen.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/profile/player_profile.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/settings/internet_connection_manager.h"
#include "game/ui/screens/panel_bg.h"
#include "platform/url_opener/url_opener.h"

namespace UI {
namespace {

using RuntimeSettings::InternetConnectionManager;

auto settingsLog() { return zk::log::get("settings_screen"); }

// The comma expression registers the reset during static initialisation and yields true. Clearing
// the static opener keeps a function set before a reset from being called after it.
const bool kResetRegistered = (zk::registerStaticReset([] { SettingsScreen::PrivacySettingsOpener = nullptr; }), true);

}  // namespace

bool OpenHttpsPage(const std::string& url, const char* what) {
  if (!url.starts_with("https://") || !zk::platform::UrlOpener::isWebAddress(url)) {
    settingsLog()->warn("{} page '{}' not opened: it must be an https address", what, url);
    return false;
  }
  zk::platform::UrlOpener* opener = zk::platform::UrlOpener::current();
  if (!opener) {
    settingsLog()->info("{} page {} not opened: no browser here", what, url);
    return false;
  }
  return opener->open(url);
}

// The id is kept even without a label, so UserId() still answers; a label assigned later stays
// unfilled until the next call.
void SettingsScreen::SetUserId(std::string value) {
  _userId = std::move(value);
  if (userId) userId->setText(_userId);
}

void SettingsScreen::SetDeviceId(std::string value) {
  _deviceId = std::move(value);
  if (deviceId) deviceId->setText(_deviceId);
}

void SettingsScreen::awake() {
  (void)kResetRegistered;
  PanelScreen::awake();
}

void SettingsScreen::start() {
  // The panel's content is built after the screen's creation, so its images are reached here, before any
  // press can open the panel.
  std::vector<zk::ui::Image*> images;
  gameObject()->getComponentsInChildren(images, true);
  for (zk::ui::Image* image : images) image->setAlphaHitThreshold(kAlphaHitThreshold);
  // A muted profile turns the switch off, which mutes the game through the switch's own handler.
  if (soundBtn) soundBtn->setIsOn(!PlayerControl::PlayerProfile::SoundMute());
  KovixSDK::KovixImplementationBase* sdk = KovixSDK::Kovix::Instance();
  // No SDK and no id end the same way, as an empty text.
  SetUserId(sdk ? sdk->GetKovixUserId().value_or("") : "");
  SetDeviceId(sdk ? sdk->GetDeviceId().value_or("") : "");
}

void SettingsScreen::OnMuteSoundBtn() {
  // The switch means sound on while the profile stores muted, hence the negation here and in
  // start.
  if (soundBtn) PlayerControl::PlayerProfile::MuteSound(!soundBtn->isOn());
}

void SettingsScreen::OnRateUsBtn() {
  if (!InternetConnectionManager::HasConnection()) return;
  OpenHttpsPage(storePage, "store");
  KovixSDK::KovixTracking::CustomEvent("rateUs").Track(true);
}

void SettingsScreen::OnTermsOfUseBtn() {
  if (InternetConnectionManager::HasConnection()) OpenHttpsPage(termsOfUse, "terms-of-use");
}

void SettingsScreen::OnPrivacyPolicyLinkBtn() {
  if (InternetConnectionManager::HasConnection()) OpenHttpsPage(privacyPolicy, "privacy-policy");
}

void SettingsScreen::OnAnalyticsSettingsBtn() {
  // Checked first, so it holds for the opener function as well as for the page.
  if (!InternetConnectionManager::HasConnection()) return;
  if (PrivacySettingsOpener)
    PrivacySettingsOpener();
  else
    OpenHttpsPage(privacyPolicy, "privacy-policy");
}

// Watches its own panel's slide, because this screen leaves the header in place.
bool SettingsScreen::GuardMoving() const { return _panelBG && _panelBG->IsMoving(); }

}  // namespace UI
