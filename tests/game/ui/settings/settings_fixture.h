#pragma once
// The main menu with the settings panel as the game builds them, over the connectivity gate and its popup, a
// reachability the test switches and a URL opener that records what it was asked to open.
#include <memory>
#include <string>

#include "game/settings/internet_connection_manager.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/settings/settings_screen.h"
#include "platform/reachability/fake_reachability.h"
#include "platform/url_opener/fake_url_opener.h"
#include "tests/game/ui/screens/menu_fixture.h"

namespace UI::testing {

inline const std::string kSettingsContent = "Screens/SettingsScreen/Panel/Content/";

class SettingsFixture : public MenuFixture {
 protected:
  void beforeLaunch() override {
    zk::platform::Reachability::setCurrent(reachability);
    zk::platform::UrlOpener::setCurrent(opener);
    make("Services")->addComponent<RuntimeSettings::InternetConnectionManager>();
    world().beginBatch();  // as a scene is built: the popup wakes with its root set
    popUp = createNoInternetConnectionPopUp(world());
    world().endBatch();
  }
  SettingsScreen& screen() { return *GUIManager::Instance()->SettingsScreen; }
  void openSettings() {
    press(kSettingsButton);
    stepSeconds(0.3f);
    ASSERT_TRUE(screen().ActiveNow);
  }
  void pressInSettings(const std::string& path) {
    press(kSettingsContent + path);
    step();  // the gate's popup signal arrives in the next delivery pass
  }
  bool shown(const std::string& path) {
    zk::GameObject* o = object(kSettingsContent + path);
    return o && o->activeInHierarchy();
  }

  std::shared_ptr<zk::platform::FakeReachability> reachability = std::make_shared<zk::platform::FakeReachability>(true);
  std::shared_ptr<zk::platform::FakeUrlOpener> opener = std::make_shared<zk::platform::FakeUrlOpener>();
  NoInternetConnectionPopUp* popUp = nullptr;
};

}  // namespace UI::testing
