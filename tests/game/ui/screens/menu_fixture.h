#pragma once
// The main menu as the game builds it, over a started profile, pressed through the input path at the centres
// of its objects.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/main_menu_layout.h"
#include "tests/game/profile/profile_fixture.h"

namespace UI::testing {

class MenuFixture : public PlayerControl::testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    launch();
  }
  // The profile, then the menu over it; also after restart(), as the next launch.
  void launch() {
    beforeLaunch();
    makeProfile();
    step();
    world().beginBatch();
    menu = createMainMenu(world(), {});
    world().endBatch();
    step();
  }
  // What a test needs in the world before the menu exists (services the screens read on their first frame).
  virtual void beforeLaunch() {}
  zk::GameObject* object(const std::string& path) {
    zk::Transform* t = menu.canvas->transform().find(path);
    return t ? t->gameObject() : nullptr;
  }
  // A press and release at the object's centre, as a player's finger.
  void press(const std::string& path) {
    zk::GameObject* o = object(path);
    ASSERT_NE(o, nullptr) << path;
    zk::Vector2 p = o->transformAs<zk::ui::RectTransform>()->canvasPosition() * menu.canvas->scaleFactor();
    world().input().feedTap(p);
    step();
  }
  std::string hitAt(zk::Vector2 p) {
    zk::ui::UiHit h = world().system<zk::ui::CanvasSystem>().raycast(p);
    return h ? h.graphic->gameObject()->name() : std::string();
  }

  MainMenuWidgets menu;
};

inline constexpr const char* kSettingsButton = "Screens/HeaderScreen/Buttons/MenuButtons/SettingsButton";
inline constexpr const char* kSkinsButton = "Screens/HeaderScreen/Buttons/SkinsButton";
inline constexpr const char* kCharacterButton = "Screens/HeaderScreen/Buttons/CharacterButton";

}  // namespace UI::testing
