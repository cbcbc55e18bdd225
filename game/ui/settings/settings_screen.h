#pragma once
// The settings panel: the sound switch, the player's ids, the privacy and rate buttons and the links to the
// privacy policy and the terms of use. It opens and closes as every panel screen does (Show, Hide, Toggle).
// Every action that needs the network asks the connectivity gate first, which shows the no-internet popup
// when offline: then nothing else happens. Pages open through the URL opener, and only https addresses.
#include <functional>
#include <string>

#include "game/ui/screens/panel_screens.h"

namespace zk::ui {
class Label;
class Toggle;
}  // namespace zk::ui

namespace UI {

class SettingsScreen : public PanelScreen {
 public:
  static constexpr float kAlphaHitThreshold = 0.1f;  // touches on nearly clear pixels pass through

  zk::ui::Toggle* soundBtn = nullptr;  // on: sound on
  zk::ui::Label* userId = nullptr;
  zk::ui::Label* deviceId = nullptr;
  std::string privacyPolicy;  // the publisher's pages
  std::string termsOfUse;
  std::string storePage;  // the game's page in the store, which the rate button opens

  // Opens the privacy-consent settings from the privacy button, once a consent screen exists to set it;
  // until then that button opens the privacy-policy page.
  static inline std::function<void()> PrivacySettingsOpener;

  const std::string& UserId() const { return _userId; }
  void SetUserId(std::string value);
  const std::string& DeviceId() const { return _deviceId; }
  void SetDeviceId(std::string value);

  void OnMuteSoundBtn();
  void OnRateUsBtn();
  void OnTermsOfUseBtn();
  void OnPrivacyPolicyLinkBtn();
  void OnAnalyticsSettingsBtn();

  void awake() override;
  void start() override;

 protected:
  bool GuardMoving() const override;
  const char* MovingWarning() const override { return "Settings screen is moving right now."; }
  bool CoversHeader() const override { return false; }

 private:
  std::string _userId;
  std::string _deviceId;
};

// Opens an https page through the installed URL opener; anything else is logged and refused.
bool OpenHttpsPage(const std::string& url, const char* what);

}  // namespace UI
