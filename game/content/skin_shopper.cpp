/*
 * Spends gems on skins once per menu visit and sometimes moves on to the next rider. The visited_
 * flag makes later frames return at once until newVisit() clears it.
 */
#include "game/content/skin_shopper.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "game/profile/player_profile.h"
#include "game/skins/skin_lookup.h"
#include "game/skins/skin_purchase.h"

namespace zarnok {

using PlayerControl::PlayerProfile;

namespace {
constexpr float kRiderSwitchChance = 0.3f;
}

SkinShopper::SkinShopper(uint32_t seed, std::function<void(const std::string&)> print)
    : random_(seed ^ 0x5c1d5u), print_(std::move(print)) {}

void SkinShopper::update() {
  if (visited_) return;
  visited_ = true;
  // Points into the list AllSkins() returns, so that list must stay in place until the buying loop
  // ends.
  std::vector<const Skins::Skin*> forSale;
  for (const Skins::Skin& s : Skins::SkinLookup::AllSkins())
    if (!s.IsRandomizerSkin && Skins::SkinLookup::GetSkinUnlockType(s) == Skins::SkinUnlockType::HardCurrency &&
        !PlayerProfile::HasUnlockedSkin(s._id))
      forSale.push_back(&s);
  std::stable_sort(forSale.begin(), forSale.end(), [](const Skins::Skin* a, const Skins::Skin* b) {
    return Skins::SkinLookup::GetSkinValue(*a) < Skins::SkinLookup::GetSkinValue(*b);
  });
  for (const Skins::Skin* s : forSale) {
    const int64_t price = Skins::SkinLookup::GetSkinValue(*s);
    // Prices ascend, so the first refusal ends the loop. With 250 gems and prices 100, 200 and
    // 300, the first is bought and the 150 left stop it at 200.
    if (Skins::TryPurchase(*s) != Skins::PurchaseResult::Bought) break;
    if (print_) print_(fmt::format("bought skin {} for {} gems", s->SkinName, price));
  }
  const auto& riders = Skins::SkinLookup::AllCharacters();
  if (riders.size() < 2 || random_.value() >= kRiderSwitchChance) return;
  const std::string current = PlayerProfile::CurrentCharacter();
  auto it = std::find_if(riders.begin(), riders.end(), [&](const auto& c) { return c._id == current; });
  // Wraps from the last rider to the first; an id not in the list also leads to the first.
  const auto& next = it == riders.end() || std::next(it) == riders.end() ? riders.front() : *std::next(it);
  PlayerProfile::SelectCharacter(next._id, true);
  if (print_) print_("rider now " + next._id);
}

}  // namespace zarnok
