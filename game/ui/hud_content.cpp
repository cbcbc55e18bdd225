/*
 * Builds the HUD, the menu and the sound and effect managers in one batch and returns pointers to
 * them. The order inside the batch matters: the play screen and the menu come before the effects,
 * because the gear dial and the coin icon are anchors the effects asset is applied with. Once the
 * batch is closed, the run's sound link is set.
 */
#include "game/ui/hud_content.h"

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/default_sounds.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/effects/effects_asset.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/ui_parts.h"

namespace UI {
namespace {

// A point of the effects canvas that UI effects start from.
zk::GameObject* canvasPoint(zk::World& w, zk::ui::Canvas* canvas, const char* name, zk::Vector2 anchor,
                            zk::Vector2 offset) {
  // Both anchors on one point keep the node's size fixed and tie its place to that point when the
  // canvas changes size.
  zk::ui::RectTransform* rt = parts::node(w, name, &canvas->transform(), {10, 10});
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(offset);
  return rt->gameObject();
}

// The synthesised sounds, made once per process: their clips are immutable, so every world shares them.
void defineSounds(zk::AudioManager& audio) {
  static const std::vector<zk::SoundGroupDef> groups = zk::defaultSoundGroups();
  for (const zk::SoundGroupDef& g : groups) audio.defineGroup(g);
  audio.definePlaylist({"music", {"main_theme"}, true});  // as defineDefaultSounds does
}

}  // namespace

HudContent addHudAndEffects(zk::World& w, const HudContentOptions& o) {
  HudContent c;
  // Designer values go in before the components wake.
  w.beginBatch();
  zk::AudioManager& audio = zk::AudioSystem::of(w);
  // An audio manager that already has groups keeps them.
  if (audio.groupNames().empty()) defineSounds(audio);

  c.sounds = w.createObject("SoundsManager")->addComponent<Effects::SoundsManager>();
  c.sounds->SoundMutedSource = o.soundMuted;
  Effects::applySoundsAsset(o.effects, *c.sounds);

  c.playScreen = createPlayScreen(w, o.dial, 0);
  c.playScreen.words = createCheerfulWords(w, &c.playScreen.canvas->transform(), o.words);
  c.menu = createMainMenu(w, o.menu, 10);

  c.effectsCanvas = zk::ui::createCanvas(w, "EffectsCanvas", 50);
  // This canvas sorts above the menu, 50 against 10, so its contents must not take presses meant
  // for the buttons below.
  c.effectsCanvas->gameObject()->addComponent<zk::ui::OpacityGroup>()->setBlocksRaycasts(false);

  // The caller's vehicle wins over the search; if neither gives one, the "vehicle" anchor is still
  // listed, with null.
  PlayerControl::Vehicle* vehicle = o.vehicle ? o.vehicle : w.findObjectOfType<PlayerControl::Vehicle>(true);
  Effects::EffectAnchors anchors{
      {"vehicle", vehicle ? vehicle->gameObject() : nullptr},
      {"gearDial", c.playScreen.gearDial->gameObject()},
      {"softCurrencyCounter", c.menu.softCounterIcon},
      {"screenCenter", canvasPoint(w, c.effectsCanvas, "ScreenCenter", {0.5f, 0.5f}, {0, 0})},
  };
  c.effects = w.createObject("EffectsManager")->addComponent<Effects::EffectsManager>();
  c.effects->_uiEffectsCanvas = c.effectsCanvas;
  Effects::applyEffectsAsset(o.effects, *c.effects, anchors);
  w.endBatch();

  PlayerControl::RunLinks::get().playSound = [](const std::string& name) {
    // Looked up at each call instead of captured, so the link holds no pointer to this world's
    // manager; without a manager the sound is dropped.
    if (Effects::SoundsManager* s = Effects::SoundsManager::Instance()) s->PlayRunSound(name);
  };
  return c;
}

}  // namespace UI
