/*
 * Checks, charges and only then hands over the skin, so a refused payment leaves unlocks and
 * selection as they were.
 */
#include "game/skins/skin_purchase.h"

#include "game/core/skin_screen_signals.h"
#include "game/profile/player_profile.h"
#include "game/skins/skin_lookup.h"

namespace Skins {

using PlayerControl::PlayerProfile;

PurchaseResult TryPurchase(const Skin& skin) {
  if (skin.IsRandomizerSkin || SkinLookup::GetSkinUnlockType(skin) != SkinUnlockType::HardCurrency ||
      PlayerProfile::HasUnlockedSkin(skin._id))
    return PurchaseResult::NotForSale;
  const int64_t price = SkinLookup::GetSkinValue(skin);
  // The charge itself has the last word: even with a sufficient balance, a failed AddHardCurrency
  // stops the purchase.
  if (PlayerProfile::HardCurrency() < price || !PlayerProfile::AddHardCurrency(-price))
    return PurchaseResult::NotEnoughCurrency;
  PlayerProfile::UnlockSkin(skin._id, true);
  UI::Skins::SkinsScreenSignals::SkinPurchased.Fire();
  PlayerProfile::ChangeSkinTo(skin._id, true);
  return PurchaseResult::Bought;
}

}  // namespace Skins
