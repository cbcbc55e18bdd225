#pragma once
// The kinds shared by the skin records and the profile's view of the catalogue: defined below both, since the
// skins module builds on the profile.
#include <cstdint>

namespace Characters {

enum class CharacterSex : std::int32_t { Male = 0, Female = 1 };

}  // namespace Characters

namespace Skins {

enum class SkinUnlockType : std::int32_t { Distance = 0, Included = 1, HardCurrency = 2 };

}  // namespace Skins
