/*
 * Holds the one shared pointer behind the static accessors and registers a reset that empties it.
 * The pointer is a function-local static, so it exists whenever it is first asked for, even during
 * static initialization.
 */
#include "platform/game_services/game_services.h"

#include "engine/core/reset_registry.h"

namespace zk::platform {
namespace {

std::shared_ptr<GameServices>& slot() {
  static std::shared_ptr<GameServices> services;
  return services;
}

const bool kResetRegistered = (registerStaticReset([] { slot().reset(); }), true);

}  // namespace

GameServices* GameServices::current() { return slot().get(); }
std::shared_ptr<GameServices> GameServices::currentShared() { return slot(); }
void GameServices::setCurrent(std::shared_ptr<GameServices> services) {
  (void)kResetRegistered;
  slot() = std::move(services);
}

}  // namespace zk::platform
