#pragma once
#include "game/settings/settings_remote_adapter.h"

namespace RuntimeSettings {

class MonetizationSettings : public SettingsRemoteAdapter {
 public:
  explicit MonetizationSettings(std::string name = "Monetization")
      : SettingsRemoteAdapter("MonetizationSettings", std::move(name)) {}

  // Seconds; both read by the cross-promotion banner.
  float InternetConnectionCheckDelay = 5;
  float CrossPromoBannerRefreshDelay = 5;
};

}  // namespace RuntimeSettings
