#pragma once
// Gives the rider model under it the animation controller that suits the rider's sex and the skin's pose
// family, from a designer config (assets/anim/riders/linker.json).
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/core/component.h"
#include "game/skins/character.h"
#include "game/skins/skin.h"

namespace zk::anim {
class Animator;
}

namespace PlayerControl {

struct AnimatorBySkinAnimationsType {
  Skins::SkinAnimationsType SkinAnimationsType = Skins::SkinAnimationsType::FREE;
  std::shared_ptr<const zk::anim::Controller> Animator;  // an override; null when the designer left it empty
};

struct VehicleAnimatorVariantBySex {
  Characters::CharacterSex Sex = Characters::CharacterSex::Male;
  std::vector<AnimatorBySkinAnimationsType> Variants;
};

struct VehicleAnimatorControllerLinkerConfig {
  std::vector<VehicleAnimatorVariantBySex> AnimatorVariants;
};

// Reads the config; a malformed file logs one error and answers nullopt.
std::optional<VehicleAnimatorControllerLinkerConfig> loadLinkerConfig(const std::filesystem::path& file);

class VehicleAnimatorControllerLinker : public zk::Component {
 public:
  std::shared_ptr<const VehicleAnimatorControllerLinkerConfig> _config;

  // Null character or skin: nothing happens. A missing variant logs an error and keeps the controller.
  void Link(const Characters::Character* character, const Skins::Skin* skin);

 private:
  zk::anim::Animator* _animator = nullptr;
};

}  // namespace PlayerControl
