#pragma once
// The root of every screen on the UI canvas: finds the screens below GUIRoot, wakes them, and owns the group
// of main-menu buttons that ToggleButtons shows and hides.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"
#include "game/settings/ability_data.h"

namespace zk::ui {
class Canvas;
}

namespace UI {

class BrandingScreen;
class ButtonsParent;
class CharacterScreen;
class Fader;
class GameScreen;
class HeaderScreen;
class SettingsScreen;
class SkinsScreen;

struct FaderReferences {
  Fader* UnderUIFader = nullptr;
  Fader* ModelPreviewFader = nullptr;
  Fader* ModelPreviewCharacterFader = nullptr;
};

class GUIManager : public zk::Component {
 public:
  static GUIManager* Instance() { return _instance.get(); }
  static inline SignalsFramework::Signal<bool> ToggleButtons;

  zk::GameObject* GUIRoot = nullptr;
  UI::HeaderScreen* HeaderScreen = nullptr;
  UI::BrandingScreen* BrandingScreen = nullptr;
  UI::SettingsScreen* SettingsScreen = nullptr;
  UI::CharacterScreen* CharacterScreen = nullptr;
  UI::SkinsScreen* SkinsScreen = nullptr;
  UI::GameScreen* GameScreen = nullptr;
  UI::ButtonsParent* ButtonsParent = nullptr;
  FaderReferences Faders;

  void ToggleCanvas(bool enable);
  // Brings the bottom panel's tab for an ability type back (the boost, at every run reset).
  void ShowAbilityButton(Abilities::AbilityType type);
  float GetScreenWidth() const;
  float GetScreenHeight() const;

  void awake() override;
  void onDestroy() override;

 private:
  static inline zk::Ref<GUIManager> _instance;
  zk::ui::Canvas* _canvas = nullptr;
  zk::rx::Subscription _sub;
};

}  // namespace UI
