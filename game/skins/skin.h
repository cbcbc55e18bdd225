#pragma once
// A tube skin of the catalogue: designer data read from assets at start-up. The unlock value and type here are
// the local defaults; the live ones come through SkinLookup, where remote configuration can change them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector3.h"

namespace Skins {

enum class SkinUnlockType : int32_t { Distance = 0, Included = 1, HardCurrency = 2 };

// The rider pose family a skin needs; the rider's animator variant is chosen by it.
enum class SkinAnimationsType : int32_t { ANIMAL = 0, BANAN = 1, FREE = 2, HAND = 3 };

inline std::string_view toString(SkinAnimationsType t) {
  switch (t) {
    case SkinAnimationsType::ANIMAL:
      return "ANIMAL";
    case SkinAnimationsType::BANAN:
      return "BANAN";
    case SkinAnimationsType::FREE:
      return "FREE";
    case SkinAnimationsType::HAND:
      return "HAND";
  }
  return "?";
}

struct Skin {
  std::string _id;
  std::string SkinName;
  bool AvailableFromStart = false;
  SkinUnlockType _unlockType = SkinUnlockType::Distance;
  int32_t _valueToUnlock = 0;
  SkinAnimationsType _skinAnimationsType = SkinAnimationsType::FREE;
  bool IsRandomizerSkin = false;
  zk::Vector3 camPos{0, 1, -3};

  const std::string& Id() const { return _id; }
  SkinAnimationsType GetSkinAnimationsType() const { return _skinAnimationsType; }
};

}  // namespace Skins
