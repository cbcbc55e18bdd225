// Built only while the rider animation's linker is not in the tree: the skin setter's calls link, and change
// no animation.
#include "engine/core/log.h"
#include "game/rider/vehicle_animator_controller_linker.h"

namespace PlayerControl {

std::optional<VehicleAnimatorControllerLinkerConfig> loadLinkerConfig(const std::filesystem::path& file) {
  zk::log::get("rider")->warn("{}: no rider animation in this build", file.string());
  return std::nullopt;
}

void VehicleAnimatorControllerLinker::Link(const Characters::Character*, const Skins::Skin*) {}

}  // namespace PlayerControl
