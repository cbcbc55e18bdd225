/*
 * A routine started in awake does the waiting, so Instance gives null until the template has been
 * instantiated, and stays null when there is none.
 */
#include "game/startup/kovix_sdk_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Startup {

void KovixSDKLoader::awake() { startRoutine(Load()); }

zk::Routine KovixSDKLoader::Load() {
  co_await zk::WaitFrame{};
  co_await zk::WaitFrame{};
  if (!kovixSDKTemplate) {
    zk::log::get("startup")->error("KovixSDKLoader has no SDK template; the game cannot start");
    co_return;
  }
  _sdk = kovixSDKTemplate->instantiate(world(), {}, {}, &transform());
}

}  // namespace Startup
