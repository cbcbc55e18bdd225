#pragma once
// What the SDK component asks of the in-game consent screen it instantiates from a template. The screen's
// component implements this next to being a component; the SDK finds it on the instantiated object.
namespace KovixSDK {

class IConsentScreen {
 public:
  virtual ~IConsentScreen() = default;
  // openId: 0 = start of the game, 1 = general settings, 2 = ads settings.
  virtual void ShowMainScreen(int openId) = 0;
  virtual void ShowSettingsScreen(int openId) = 0;
};

}  // namespace KovixSDK
