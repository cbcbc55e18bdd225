#pragma once
// A tube skin of the catalogue: designer data read from assets at start-up. The unlock value and type here are
// the local defaults; the live ones come through SkinLookup, where remote configuration can change them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object_template.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/profile/skin_kinds.h"

namespace Skins {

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
  // The list icons are flat colours: the skin's main colour, and a grey for the locked state.
  zk::Color LockedIcon{0.45f, 0.45f, 0.5f, 1};
  zk::Color UnlockedIcon = zk::Color::white();
  bool AvailableFromStart = false;
  SkinUnlockType _unlockType = SkinUnlockType::Distance;
  int32_t _valueToUnlock = 0;
  SkinAnimationsType _skinAnimationsType = SkinAnimationsType::FREE;
  zk::TemplatePtr InGameTemplate;  // the tube model; none for the randomiser, which shows another skin
  bool IsRandomizerSkin = false;
  zk::Vector3 camPos{0, 1, -3};
  // The settings keys, made once so that the periodic unlock check reads them without building text.
  std::string _valueKey, _unlockTypeKey;

  const std::string& Id() const { return _id; }
  SkinUnlockType LocalUnlockType() const { return _unlockType; }
  int64_t LocalValueToUnlock() const { return _valueToUnlock; }
  SkinAnimationsType GetSkinAnimationsType() const { return _skinAnimationsType; }
  // The live values, through SkinLookup (defined with it).
  int64_t ValueToUnlock() const;
  SkinUnlockType UnlockType() const;
};

}  // namespace Skins
