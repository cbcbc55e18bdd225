/*
 * Names the kinds of pickup as fixed 32-bit values, with zero for none.
 */
#pragma once
#include <cstdint>

namespace Pickups {

enum class PickupType : int32_t { None = 0, SoftCurrency = 1, HardCurrency = 2 };

}  // namespace Pickups
