#pragma once
// The unlock signal the game flow waits on. It sits below the run, which cannot know the skins module: the skin
// unlocker fires it under its own name.
#include "game/core/signal.h"
#include "game/core/skin_unlock_data.h"

namespace Skins {

struct SkinUnlockSignals {
  // A skin was unlocked by a new best distance.
  static inline SignalsFramework::Signal<PlayerControl::SkinUnlockData> NewSkinUnlockedByScore;
};

}  // namespace Skins
