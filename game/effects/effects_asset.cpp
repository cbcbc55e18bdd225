/*
 * Turns the parsed effects.json into values on an EffectsManager and a SoundsManager. Small
 * readers look up one key each and write their out parameter only when the value has the right
 * type, so whatever the field held before acts as its default. Tables of member pointers tie each
 * JSON key to a field; for an effect, the loop builds a template, one particle system per entry of
 * "systems", and then resolves the scene names around it. Templates copy the settings they need,
 * so the JSON may be discarded afterwards. Nothing is launched here: the manager does that later
 * from the filled records.
 */
#include "game/effects/effects_asset.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/world/particle_object.h"

namespace Effects {
namespace {

auto effectsAssetLog() { return zk::log::get("effects"); }

// Returns void so that a reader, itself void, can log and leave in one statement. The place and
// the key are joined by a dot: "effects._gearShiftEffect" and "shift" are logged as
// effects._gearShiftEffect.shift.
void warn(const std::string& where, const std::string& key, const char* what) {
  effectsAssetLog()->warn("effects.json: {}.{} {}; using the built-in default", where, key, what);
}

// Integers pass as well as fractions. The type test must come first, because asking a JSON string
// for a double throws; the && stops before that.
bool isFiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An absent key is normal and silent; a log line appears only for a key that is present with an
// unusable value. The other readers follow the same rule.
void readFloat(const nlohmann::json& j, const char* key, float& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!isFiniteNumber(*it)) return warn(where, key, "is not a number");
  out = it->get<float>();
}

void readBool(const nlohmann::json& j, const char* key, bool& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) return warn(where, key, "is not a boolean");
  out = it->get<bool>();
}

// Judges how the number is written, not its value: 100 is accepted, while 100.0 is parsed as a
// floating-point number and refused.
void readInt(const nlohmann::json& j, const char* key, int& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number_integer()) return warn(where, key, "is not an integer");
  out = it->get<int>();
}

// [a, b, c, ...] of finite numbers of exactly n entries.
bool numbers(const nlohmann::json& v, size_t n, float* out) {
  // The length is checked before anything is written, so a wrong length leaves out untouched; the
  // burst reader depends on this. A bad element in the middle leaves the earlier entries
  // overwritten, which is why callers pass a scratch array and use it only after true.
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    if (!isFiniteNumber(v[i])) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

void readVector(const nlohmann::json& j, const char* key, zk::Vector3& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  float f[3];
  if (!numbers(*it, 3, f)) return warn(where, key, "is not [x, y, z]");
  out = {f[0], f[1], f[2]};
}

void readColor(const nlohmann::json& j, const char* key, zk::Color& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  float f[4];
  if (!numbers(*it, 4, f)) return warn(where, key, "is not [r, g, b, a]");
  out = {f[0], f[1], f[2], f[3]};
}

// A number, or [min, max].
void readRange(const nlohmann::json& j, const char* key, zk::FloatRange& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  float f[2];
  // The single number is tried first: 2 gives a range built from one value, [0.4, 0.8] one built
  // from both ends. The ends are passed on in the order written, without sorting.
  if (isFiniteNumber(*it))
    out = zk::FloatRange(it->get<float>());
  else if (numbers(*it, 2, f))
    out = zk::FloatRange(f[0], f[1]);
  else
    warn(where, key, "is not a number or [min, max]");
}

// Maps a name to an enum value by exact, case-sensitive comparison: "cone" matches, "Cone" does
// not. The accepted names are whatever the caller lists, so a new enum value stays unreachable
// from the JSON until it is added to that list.
template <class E>
void readEnum(const nlohmann::json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names,
              const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string())
    for (auto& [name, value] : names)
      if (*it == name) {
        out = value;
        return;
      }
  // Reached both by a value that is not a string and by a string that matched no name.
  warn(where, key, "is not a known name");
}

std::string where(const std::string& effect) { return "effects." + effect; }

}  // namespace

// Starts from the defaults of ParticleSettings and overwrites only what the JSON supplies, so a
// result always comes back, even for an entry that is not an object. One bad value costs only its
// own setting, not the whole system.
zk::ParticleSettings particleSettingsFromJson(const nlohmann::json& j, const std::string& at) {
  zk::ParticleSettings s;
  if (!j.is_object()) {
    effectsAssetLog()->warn("effects.json: {} is not an object; using the built-in default", at);
    return s;
  }
  readFloat(j, "duration", s.duration, at);
  readBool(j, "looping", s.looping, at);
  readBool(j, "playOnEnable", s.playOnEnable, at);
  readFloat(j, "startDelay", s.startDelay, at);
  readRange(j, "lifetime", s.startLifetime, at);
  readRange(j, "speed", s.startSpeed, at);
  readRange(j, "size", s.startSize, at);
  readRange(j, "rotation", s.startRotation, at);
  readRange(j, "rotationSpeed", s.rotationSpeed, at);
  readColor(j, "color", s.startColor, at);
  // The second colour follows the first unless "colorAlt" is given. This copy has to stay between
  // the two reads: earlier it would copy the default colour, later it would erase the value just
  // read from "colorAlt".
  s.startColorAlt = s.startColor;
  readColor(j, "colorAlt", s.startColorAlt, at);
  readFloat(j, "gravity", s.gravityModifier, at);
  readFloat(j, "drag", s.drag, at);
  readEnum(j, "space", s.space, {{"local", zk::ParticleSpace::Local}, {"world", zk::ParticleSpace::World}}, at);
  readInt(j, "maxParticles", s.maxParticles, at);
  readBool(j, "emission", s.emissionEnabled, at);
  readFloat(j, "rate", s.rateOverTime, at);
  readFloat(j, "ratePerMetre", s.rateOverDistance, at);
  // All or nothing: entries are gathered in a local list and moved into the settings only if every
  // one parsed, so one bad burst keeps the whole default list. An empty array is valid and
  // replaces the default with no bursts.
  if (auto it = j.find("bursts"); it != j.end()) {
    // [[time, count], [time, count, cycles, interval], ...]
    bool ok = it->is_array();
    std::vector<zk::ParticleBurst> bursts;
    // A value that is not an array is swapped for an empty one, since iterating a JSON object or
    // scalar would visit its contents as if they were bursts. The temporary lives until the loop
    // ends.
    for (const auto& b : ok ? *it : nlohmann::json::array()) {
      // Slots 2 and 3 hold the cycles and interval of the short form. [0.5, 10] becomes time 0.5,
      // count 10, 1 cycle, interval 0.05; [0.5, 10, 3, 0.2] replaces all four. Three entries match
      // neither length and are refused. Counts and cycles lose any fraction in the int conversion.
      float f[4] = {0, 0, 1, 0.05f};
      if (!numbers(b, 2, f) && !numbers(b, 4, f)) {
        ok = false;
        break;
      }
      bursts.push_back({f[0], int(f[1]), int(f[2]), f[3]});
    }
    if (ok)
      s.bursts = std::move(bursts);
    else
      warn(at, "bursts", "is not [[time, count(, cycles, interval)], ...]");
  }
  readEnum(j, "shape", s.shape,
           {{"point", zk::EmitShape::Point},
            {"sphere", zk::EmitShape::Sphere},
            {"hemisphere", zk::EmitShape::Hemisphere},
            {"cone", zk::EmitShape::Cone},
            {"circle", zk::EmitShape::Circle},
            {"box", zk::EmitShape::Box}},
           at);
  readVector(j, "direction", s.direction, at);
  readFloat(j, "radius", s.radius, at);
  readFloat(j, "angle", s.angle, at);
  readVector(j, "box", s.boxSize, at);
  readFloat(j, "randomizeDirection", s.randomizeDirection, at);
  // The pair becomes a straight line from key 0 to key 1: [1, 0] starts at 1, passes 0.5 halfway
  // and ends at 0.
  if (auto it = j.find("sizeOverLifetime"); it != j.end()) {
    float f[2];
    if (numbers(*it, 2, f))
      s.sizeOverLifetime = zk::AnimationCurve::linear(0, f[0], 1, f[1]);
    else
      warn(at, "sizeOverLifetime", "is not [start, end]");
  }
  // Same all-or-nothing rule as the bursts. Each key needs all five numbers, so [0.5, 1, 1, 1, 0]
  // is white with zero alpha at 0.5. Keys are stored in the order written; no sorting is done
  // here.
  if (auto it = j.find("colorOverLifetime"); it != j.end()) {
    // [[t, r, g, b, a], ...]
    bool ok = it->is_array();
    std::vector<zk::ColorKey> keys;
    for (const auto& k : ok ? *it : nlohmann::json::array()) {
      float f[5];
      if (!numbers(k, 5, f)) {
        ok = false;
        break;
      }
      keys.push_back({f[0], {f[1], f[2], f[3], f[4]}});
    }
    if (ok)
      s.colorOverLifetime = std::move(keys);
    else
      warn(at, "colorOverLifetime", "is not [[t, r, g, b, a], ...]");
  }
  readEnum(j, "blend", s.blend, {{"alpha", zk::ParticleBlend::Alpha}, {"additive", zk::ParticleBlend::Additive}}, at);
  readFloat(j, "softness", s.softness, at);
  return s;
}

// Returns null when there is no system to build, and the launch methods of the manager return
// early on a null template. The name serves three ends: the log path, the template's name and the
// names of the objects it creates.
zk::TemplatePtr effectTemplateFromJson(const std::string& name, const nlohmann::json& j) {
  const std::string at = where(name);
  bool autoPool = true;
  readBool(j, "autoPool", autoPool, at);
  auto it = j.find("systems");
  if (it == j.end() || !it->is_array() || it->empty()) {
    effectsAssetLog()->warn("effects.json: {}.systems is missing or empty; the effect is skipped", at);
    return nullptr;
  }
  struct System {
    zk::ParticleSettings settings;
    zk::Vector3 localPos;
  };
  std::vector<System> systems;
  for (size_t i = 0; i < it->size(); i++) {
    // Gives each system its own log path, for example effects._bigWaterSplash.systems[0], so a
    // warning points at the exact entry.
    std::string sat = at + ".systems[" + std::to_string(i) + "]";
    System s{particleSettingsFromJson((*it)[i], sat), {}};
    // An entry that is not an object has already been logged and keeps default settings. It still
    // counts as a system, so the effect is built with as many children as the array has entries.
    if ((*it)[i].is_object()) readVector((*it)[i], "localPos", s.localPos, sat);
    systems.push_back(std::move(s));
  }
  zk::Vector3 euler, scale{1, 1, 1};
  readVector(j, "rotation", euler, at);
  readVector(j, "scale", scale, at);
  // The builder captures everything by value, because it must not refer to the JSON or to locals
  // that end with this function. Rotation and scale go on the root and so apply to all the systems
  // together.
  return Pooling::makeParticleObjectTemplate(name, autoPool, [name, systems, euler, scale](zk::World& w) {
    zk::GameObject* root = w.createObject(name);
    root->transform().setLocalRotation(zk::Quaternion::euler(euler));
    root->transform().setLocalScale(scale);
    auto* po = root->addComponent<Pooling::ParticleObject>();
    for (size_t i = 0; i < systems.size(); i++) {
      zk::GameObject* child = w.createObject(name + " " + std::to_string(i));
      // Parented before the local position is set, so localPos is measured from the root. Each
      // system is also recorded in the root's ParticleObject, in the order of the array.
      child->transform().setParent(&root->transform(), false);
      child->transform().setLocalPosition(systems[i].localPos);
      po->_particleSystems.push_back(child->addComponent<zk::ParticleSystem>(systems[i].settings));
    }
    return root;
  });
}

// Call it before the manager's start(), which launches the water spray from its record; a record
// without a template at that moment yields no spray. Without an "effects" object nothing is
// changed, the speed threshold included.
void applyEffectsAsset(const nlohmann::json& asset, EffectsManager& fx, const EffectAnchors& anchors) {
  auto effects = asset.find("effects");
  if (effects == asset.end() || !effects->is_object()) {
    effectsAssetLog()->warn("effects.json: no \"effects\" object; no effects play");
    return;
  }
  readFloat(*effects, "_minVehicleVelocityForLittleWaterSpray", fx._minVehicleVelocityForLittleWaterSpray, "effects");
  // Resolves a scene name to an object. A missing key quietly means no anchor, whereas a name the
  // scene lacks, or maps to null, is logged. The result is null in each of these cases and the
  // effect is still built.
  auto anchor = [&](const nlohmann::json& j, const char* key, const std::string& at) -> zk::GameObject* {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_string()) return warn(at, key, "is not a name"), nullptr;
    auto a = anchors.find(it->get<std::string>());
    if (a == anchors.end() || !a->second) {
      effectsAssetLog()->warn("effects.json: {}.{}: the scene has no \"{}\"", at, key, it->get<std::string>());
      return nullptr;
    }
    return a->second;
  };
  const std::pair<const char*, ParticleSystemEffectPars EffectsManager::*> world[] = {
      {"_perfectShiftTrail", &EffectsManager::_perfectShiftTrail},
      {"_gearShiftEffect", &EffectsManager::_gearShiftEffect},
      {"_bigWaterSplash", &EffectsManager::_bigWaterSplash},
      {"_bigWaterSplash2", &EffectsManager::_bigWaterSplash2},
      {"_obstacleCollision", &EffectsManager::_obstacleCollision},
      {"_softCurrencyPickup", &EffectsManager::_softCurrencyPickup},
      {"_hardCurrencyPickup", &EffectsManager::_hardCurrencyPickup},
      {"_littleWaterSpray", &EffectsManager::_littleWaterSpray},
      {"_downhillWaterSpray", &EffectsManager::_downhillWaterSpray},
  };
  // An entry that is missing or not an object leaves its record as it was, and the loop goes on to
  // the next.
  for (auto& [key, member] : world) {
    auto it = effects->find(key);
    if (it == effects->end() || !it->is_object()) {
      effectsAssetLog()->warn("effects.json: effects.{} is missing; that effect is skipped", key);
      continue;
    }
    // The record is filled in place. A parent takes precedence over a reference when the manager
    // launches without a position, so "reference" and "shift" matter there only if "parent"
    // resolved to nothing.
    ParticleSystemEffectPars& p = fx.*member;
    const std::string at = where(key);
    p.Effect = effectTemplateFromJson(key, *it);
    p.Parent = anchor(*it, "parent", at);
    readVector(*it, "localPos", p.LocalPos, at);
    p.SpawnPointReference = anchor(*it, "reference", at);
    readVector(*it, "shift", p.SpawnPointShiftFromReference, at);
  }
  const std::pair<const char*, UIParticleSystemEffectPars EffectsManager::*> ui[] = {
      {"_softCurrencyCollect", &EffectsManager::_softCurrencyCollect},
      {"_newSkinPopUpShow", &EffectsManager::_newSkinPopUpShow},
      {"_newSkinPurchase", &EffectsManager::_newSkinPurchase},
      {"_gearUIGreenTick", &EffectsManager::_gearUIGreenTick},
  };
  for (auto& [key, member] : ui) {
    auto it = effects->find(key);
    if (it == effects->end() || !it->is_object()) {
      effectsAssetLog()->warn("effects.json: effects.{} is missing; that effect is skipped", key);
      continue;
    }
    UIParticleSystemEffectPars& p = fx.*member;
    const std::string at = where(key);
    p.UIEffect = effectTemplateFromJson(key, *it);
    p.Target = anchor(*it, "target", at);
    readBool(*it, "parentToTarget", p.ParentToTarget, at);
    readVector(*it, "shift", p.Shift, at);
  }
}

// Unlike the effects, a missing "sounds" object is not logged: the names and fade durations
// already in the manager stay in force.
void applySoundsAsset(const nlohmann::json& asset, SoundsManager& sounds) {
  auto it = asset.find("sounds");
  if (it == asset.end() || !it->is_object()) return;
  const nlohmann::json& j = *it;
  const std::pair<const char*, std::string SoundsManager::*> names[] = {
      {"_badGearShift", &SoundsManager::_badGearShift},
      {"_leaveTrampoline", &SoundsManager::_leaveTrampoline},
      {"_softCurrencyPickup", &SoundsManager::_softCurrencyPickup},
      {"_hardCurrencyPickup", &SoundsManager::_hardCurrencyPickup},
      {"_waterLanding", &SoundsManager::_waterLanding},
      {"_obstacleCollision", &SoundsManager::_obstacleCollision},
      {"_scoreResultAppear", &SoundsManager::_scoreResultAppear},
      {"_highscoreResultAppear", &SoundsManager::_highscoreResultAppear},
      {"_softCurrencyCollect", &SoundsManager::_softCurrencyCollect},
      {"_newSkinPopup", &SoundsManager::_newSkinPopup},
      {"_newSkinPurchased", &SoundsManager::_newSkinPurchased},
      {"_buttonClick", &SoundsManager::_buttonClick},
      {"_tabsShift", &SoundsManager::_tabsShift},
      {"_upgradeBtn", &SoundsManager::_upgradeBtn},
      {"_miniGameBallCollision", &SoundsManager::_miniGameBallCollision},
      {"_normalGearShift", &SoundsManager::_normalGearShift},
      {"_perfectGearShift", &SoundsManager::_perfectGearShift},
      {"_waterTouch", &SoundsManager::_waterTouch},
      {"_mainTheme", &SoundsManager::_mainTheme},
  };
  for (auto& [key, member] : names) {
    auto v = j.find(key);
    if (v == j.end()) continue;
    // An empty string is refused like a wrong type, so a sound cannot be switched off by blanking
    // its name; the previous group name is kept and a warning is logged.
    if (v->is_string() && !v->get<std::string>().empty())
      sounds.*member = v->get<std::string>();
    else
      warn("sounds", key, "is not a group name");
  }
  readFloat(j, "_waterTouchSoundFadeInDuration", sounds._waterTouchSoundFadeInDuration, "sounds");
  readFloat(j, "_waterTouchSoundFadeOutDuration", sounds._waterTouchSoundFadeOutDuration, "sounds");
}

}  // namespace Effects
