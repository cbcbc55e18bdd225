#pragma once
// Buying a hard-currency skin, as the skins screen does it.
#include "game/skins/skin.h"

namespace Skins {

enum class PurchaseResult { Bought, NotEnoughCurrency, NotForSale };

// A hard-currency skin not owned yet, whose price the balance covers, is paid for, unlocked (tracked),
// announced on SkinsScreen.SkinPurchased and selected. Too few gems change nothing: the screen plays its
// not-enough-money animation. Any other skin is not for sale.
PurchaseResult TryPurchase(const Skin& skin);

}  // namespace Skins
