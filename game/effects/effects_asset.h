#pragma once
// The effects and sounds as designer data (assets/effects.json): each effect's particle systems, its pooler, and
// where it is launched (a parent, a reference point or a UI target named by the scene); the sound group names.
// A value of the wrong type is logged with its key and the built-in default is kept; an effect that cannot be
// built is left without a template, so the manager skips it.
#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>

#include "engine/core/object_template.h"
#include "engine/particles/particle_settings.h"

namespace zk {
class GameObject;
}

namespace Effects {

class EffectsManager;
class SoundsManager;

// Scene objects the asset names as parents, references and targets ("vehicle", "gearDial", ...).
using EffectAnchors = std::unordered_map<std::string, zk::GameObject*>;

void applyEffectsAsset(const nlohmann::json& asset, EffectsManager& fx, const EffectAnchors& anchors);
void applySoundsAsset(const nlohmann::json& asset, SoundsManager& sounds);

// One particle system from {"rate": 40, "lifetime": [0.4, 0.8], "shape": "cone", ...}; `where` names it in logs.
zk::ParticleSettings particleSettingsFromJson(const nlohmann::json& j, const std::string& where);
// An effect template: {"autoPool": true, "systems": [{...}, ...]}; each system on a child of the root.
zk::TemplatePtr effectTemplateFromJson(const std::string& name, const nlohmann::json& j);

}  // namespace Effects
