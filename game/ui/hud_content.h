#pragma once
// Adds to the game scene what the player sees and hears around the ride: the sounds manager (with the default
// synthesised sound groups when the audio manager has none), the effects manager with its templates from the
// effects asset, the play screen with the gear dial, the main menu with its header, and a canvas for the UI
// effects. Also points the run's sound link at the sounds manager.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

#include "game/core/signal.h"
#include "game/ui/cheerful_words_popup.h"
#include "game/ui/main_menu_layout.h"
#include "game/ui/play_screen.h"

namespace zk {
class World;
}

namespace PlayerControl {
class Vehicle;
}

namespace Effects {
class EffectsManager;
class SoundsManager;
}  // namespace Effects

namespace UI {

struct HudContentOptions {
  // The ridden vehicle: parent and reference of the world effects. None: found in the scene.
  PlayerControl::Vehicle* vehicle = nullptr;
  // The effects asset (assets/effects.json); empty: no effects play, the sounds keep their default names.
  nlohmann::json effects;
  MenuLook menu;
  // The player's sound switch (PlayerProfile::SoundMuted).
  SignalsFramework::Signal<bool>* soundMuted = nullptr;
  GearDialLook dial;
  // The words of praise; the lists are the loaded asset's (never empty once loaded).
  CheerfulWords::WordAsset words;
};

struct HudContent {
  Effects::SoundsManager* sounds = nullptr;
  Effects::EffectsManager* effects = nullptr;
  PlayScreen playScreen;
  MainMenuWidgets menu;
  zk::ui::Canvas* effectsCanvas = nullptr;
};

HudContent addHudAndEffects(zk::World& w, const HudContentOptions& options);

}  // namespace UI
