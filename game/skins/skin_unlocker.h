#pragma once
// What the skins badge reads about locked skins: the list fired whenever it changes, and the list now.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/signal.h"

namespace Skins {

struct LockedSkin {
  std::string id;
  bool byHardCurrency = false;
  int64_t price = 0;
};

class SkinUnlocker {
 public:
  static inline SignalsFramework::Signal<std::vector<LockedSkin>> LockedSkinsChanged;
  static inline std::vector<LockedSkin> LockedSkins;
};

}  // namespace Skins
