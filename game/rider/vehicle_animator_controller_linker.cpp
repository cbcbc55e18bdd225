/*
 * Loads a table of animator controllers keyed by rider sex and skin animation type, and applies
 * the matching one to the current rider. Loading is all or nothing: the first bad entry is logged
 * with its position and the whole config is refused. Link then searches by sex, next by type, and
 * leaves the animator's controller alone when either search or the assignment comes up empty.
 */
#include "game/rider/vehicle_animator_controller_linker.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace PlayerControl {

namespace {

std::optional<Characters::CharacterSex> sexNamed(const std::string& s) {
  if (s == "Male") return Characters::CharacterSex::Male;
  if (s == "Female") return Characters::CharacterSex::Female;
  return std::nullopt;
}

// Compares with the enum's own toString, so the names accepted in the file are the ones the log
// prints. A new enum value has to be added to this list before it can load.
std::optional<Skins::SkinAnimationsType> typeNamed(const std::string& s) {
  for (auto t : {Skins::SkinAnimationsType::ANIMAL, Skins::SkinAnimationsType::BANAN, Skins::SkinAnimationsType::FREE,
                 Skins::SkinAnimationsType::HAND})
    if (Skins::toString(t) == s) return t;
  return std::nullopt;
}

}  // namespace

// { "variants": [ { "sex": "Male", "variants": [ { "type": "HAND", "animator": "riders/x.override.json" } ] } ] }
// An "animator" of "" is an unassigned variant: it loads, and Link reports it.
std::optional<VehicleAnimatorControllerLinkerConfig> loadLinkerConfig(const std::filesystem::path& file) {
  auto log = zk::log::get("anim");
  nlohmann::json j;
  {
    std::ifstream in(file);
    if (!in) {
      log->error("{}: cannot open the rider animator config", file.string());
      return std::nullopt;
    }
    // No callback, no exceptions, comments allowed. A syntax error gives a discarded value, which
    // the check below refuses.
    j = nlohmann::json::parse(in, nullptr, false, true);
  }
  auto refuse = [&](const std::string& where, const std::string& what) {
    log->error("{}: {}: {}", file.string(), where, what);
    return std::nullopt;
  };
  if (j.is_discarded() || !j.is_object() || !j.contains("variants") || !j["variants"].is_array())
    return refuse("variants", "expected an object with a \"variants\" list");
  // Keyed by the path as written in the file. Variants naming the same path get the same
  // controller object, which the pointer comparison in Link relies on to skip a needless switch.
  std::map<std::string, std::shared_ptr<const zk::anim::Controller>> loaded;  // overrides shared by variants
  VehicleAnimatorControllerLinkerConfig config;
  for (size_t i = 0; i < j["variants"].size(); ++i) {
    const nlohmann::json& bySex = j["variants"][i];
    const std::string where = "variants[" + std::to_string(i) + "]";
    // The null default makes a missing key fail the same string test as a wrong type. is_object
    // has to come first, because value() throws on anything but an object.
    if (!bySex.is_object() || !bySex.value("sex", nlohmann::json()).is_string())
      return refuse(where + ".sex", "expected \"Male\" or \"Female\"");
    auto sex = sexNamed(bySex["sex"].get<std::string>());
    if (!sex) return refuse(where + ".sex", "unknown sex \"" + bySex["sex"].get<std::string>() + "\"");
    VehicleAnimatorVariantBySex entry{*sex, {}};
    // A missing list counts as empty: the entry loads, and Link reports the missing type when it
    // is asked for one.
    const nlohmann::json& list = bySex.value("variants", nlohmann::json::array());
    if (!list.is_array()) return refuse(where + ".variants", "expected a list");
    for (size_t k = 0; k < list.size(); ++k) {
      const nlohmann::json& v = list[k];
      const std::string at = where + ".variants[" + std::to_string(k) + "]";
      if (!v.is_object() || !v.value("type", nlohmann::json()).is_string())
        return refuse(at + ".type", "expected one of ANIMAL, BANAN, FREE, HAND");
      auto type = typeNamed(v["type"].get<std::string>());
      if (!type) return refuse(at + ".type", "unknown skin animations type \"" + v["type"].get<std::string>() + "\"");
      const nlohmann::json& animator = v.value("animator", nlohmann::json(""));
      if (!animator.is_string()) return refuse(at + ".animator", "expected a file name");
      AnimatorBySkinAnimationsType variant{*type, nullptr};
      const std::string path = animator.get<std::string>();
      if (!path.empty()) {
        auto& controller = loaded[path];
        // Paths are relative to the config's own folder: "riders/x.override.json" is looked for in
        // the riders folder beside it. A failed load leaves a null in the map, but the next line
        // ends the whole load then.
        if (!controller) controller = zk::anim::loadController(file.parent_path() / path);
        if (!controller) return refuse(at + ".animator", "\"" + path + "\" did not load");
        variant.Animator = controller;
      }
      entry.Variants.push_back(std::move(variant));
    }
    config.AnimatorVariants.push_back(std::move(entry));
  }
  return config;
}

// Run after each rider change with the character and skin now shown; with either missing it does
// nothing. The animator is looked up afresh each time, as the previous one may have gone with the
// old rider.
void VehicleAnimatorControllerLinker::Link(const Characters::Character* character, const Skins::Skin* skin) {
  if (!character || !skin) return;
  _animator = getComponentInChildren<zk::anim::Animator>(true);
  if (!_animator) return;
  auto log = zk::log::get("anim");
  const Characters::CharacterSex sex = character->Sex();
  const VehicleAnimatorVariantBySex* bySex = nullptr;
  // The first entry for a sex wins, so a second "Male" block in the file is never reached. With no
  // config loaded the search finds nothing and ends in the same error.
  if (_config)
    for (const auto& v : _config->AnimatorVariants)
      if (v.Sex == sex) {
        bySex = &v;
        break;
      }
  if (!bySex) {
    log->error("Cannot find animator variants by sex for [{}]", Characters::toString(sex));
    return;
  }
  const Skins::SkinAnimationsType type = skin->GetSkinAnimationsType();
  const AnimatorBySkinAnimationsType* variant = nullptr;
  for (const auto& v : bySex->Variants)
    if (v.SkinAnimationsType == type) {
      variant = &v;
      break;
    }
  if (!variant) {
    log->error("Cannot find animator variant by skinAnimationsType for [{}]", Skins::toString(type));
    return;
  }
  if (!variant->Animator) {
    log->error("Animator has not assigned for variant [{}:{}]", Characters::toString(sex), Skins::toString(type));
    return;
  }
  // Set only when it differs, so linking the same variant again does not touch an animator that
  // already runs it.
  if (_animator->controller() != variant->Animator.get()) _animator->setController(variant->Animator);
}

}  // namespace PlayerControl
