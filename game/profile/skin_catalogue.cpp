/*
 * Holds the one shared catalogue pointer, which is null until SetCurrent fills it and again after
 * a static reset.
 */
#include "game/profile/skin_catalogue.h"

#include "engine/core/reset_registry.h"

namespace Skins {
namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
std::shared_ptr<SkinCatalogue>& slot() {
  static std::shared_ptr<SkinCatalogue> catalogue;
  return catalogue;
}

const bool kResetRegistered = (zk::registerStaticReset([] { slot().reset(); }), true);

}  // namespace

SkinCatalogue* SkinCatalogue::Current() { return slot().get(); }
std::shared_ptr<SkinCatalogue> SkinCatalogue::CurrentShared() { return slot(); }

void SkinCatalogue::SetCurrent(std::shared_ptr<SkinCatalogue> catalogue) {
  (void)kResetRegistered;
  slot() = std::move(catalogue);
}

}  // namespace Skins
