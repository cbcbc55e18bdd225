/*
 * Buys upgrades by pressing the real menu buttons, spread over frames as a small state machine.
 * Choose reads the visible tabs, picks an offer and taps its tab; Buy taps the purchase button;
 * Check compares the profile's level with the one noted before and returns to Choose. The cycle
 * repeats until no offer fits the money or a step fails, and newVisit() starts it again. Which
 * offer to buy is decided by free functions that need no world.
 */
#include "game/content/upgrade_shopper.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "game/pickups/ability_price.h"
#include "game/profile/player_profile.h"
#include "game/ui/abilities/ability.h"
#include "game/ui/abilities/ability_button.h"

namespace zarnok {

namespace {

// The upgradable abilities, in the order the tabs show them.
constexpr std::array<std::string_view, 3> kShopIds{"speed", "acceleration", "offlineEarning"};

}  // namespace

// Returns an index into offers, or nullopt when nothing qualifies. With money 100 and prices 120,
// 80 and 80 the result is 1: the first is too dear, and the strict comparison keeps the earlier of
// equal prices. A negative price marks an offer that cannot be bought.
std::optional<std::size_t> cheapestAffordable(std::span<const UpgradeOffer> offers, int64_t money) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < offers.size(); i++) {
    const UpgradeOffer& o = offers[i];
    if (o.id == "boost" || o.price < 0 || o.price > money) continue;
    if (!best || o.price < offers[*best].price) best = i;
  }
  return best;
}

std::optional<ShopStrategy> shopStrategyNamed(std::string_view name) {
  if (name == "cheapest") return ShopStrategy::Cheapest;
  if (name == "ONE_BY_ONE") return ShopStrategy::OneByOne;
  if (name == "START_SPEED_IMPORTANT") return ShopStrategy::StartSpeedImportant;
  if (name == "ACCEL_IMPORTANT") return ShopStrategy::AccelImportant;
  return std::nullopt;
}

// Every strategy but Cheapest looks only at the "speed" and "acceleration" offers, so other ids
// are never picked. Either may be absent from the list, which counts as not affordable.
std::optional<std::size_t> pickOffer(std::span<const UpgradeOffer> offers, int64_t money, ShopStrategy strategy) {
  if (strategy == ShopStrategy::Cheapest) return cheapestAffordable(offers, money);
  std::optional<std::size_t> speed, accel;
  for (std::size_t i = 0; i < offers.size(); i++) {
    if (offers[i].id == "speed") speed = i;
    if (offers[i].id == "acceleration") accel = i;
  }
  auto affordable = [&](std::optional<std::size_t> i) -> std::optional<std::size_t> {
    if (i && offers[*i].price >= 0 && offers[*i].price <= money) return i;
    return std::nullopt;
  };
  switch (strategy) {
    case ShopStrategy::OneByOne:
      // The two levels stay equal or one apart: acceleration catches up before start speed goes on.
      if (speed && accel && offers[*accel].level < offers[*speed].level) return affordable(accel);
      // With both at level 3 speed is bought, making 4 and 3, so acceleration is next. If the one
      // whose turn it is costs too much the result is nullopt, not the other one.
      return affordable(speed);
    case ShopStrategy::StartSpeedImportant:
      // The preferred offer wins whenever it is affordable, whatever the prices. With money 100,
      // speed at 120 and acceleration at 80, acceleration is bought.
      if (auto i = affordable(speed)) return i;
      return affordable(accel);
    case ShopStrategy::AccelImportant:
      if (auto i = affordable(accel)) return i;
      return affordable(speed);
    // Already answered before the switch.
    case ShopStrategy::Cheapest:
      break;
  }
  return std::nullopt;
}

void UpgradeShopper::newVisit() {
  phase_ = Phase::Choose;
  wait_ = kStepFrames;
}

// Returns false so that a step can log, finish the visit and report it in one return statement.
bool UpgradeShopper::stop(const std::string& why) {
  zk::log::get("bot")->warn("stops shopping until the next visit of the menu: {}", why);
  phase_ = Phase::Done;
  return false;
}

bool UpgradeShopper::update(zk::World& world) {
  if (phase_ == Phase::Done) return false;
  // Counts down from kStepFrames: with 8, seven calls only wait and the eighth acts. The counter
  // is refilled before the step runs, so every step is followed by the same pause.
  if (--wait_ > 0) return true;
  wait_ = kStepFrames;
  switch (phase_) {
    case Phase::Choose:
      return chooseAndPressTab(world);
    case Phase::Buy:
      return pressBuy(world);
    case Phase::Check:
      return checkPurchase();
    case Phase::Done:
      break;
  }
  return false;
}

bool UpgradeShopper::chooseAndPressTab(zk::World& world) {
  zk::ui::CanvasSystem& ui = world.system<zk::ui::CanvasSystem>();
  zk::ui::RectTransform* tabs = zk::ui::findUiByName(ui, "Tabs");
  if (!tabs) return stop("the menu has no upgrade tabs");
  // Filled from the front with the tabs that pass the checks; n is the count, and offers and tabOf
  // share an index. Only the first n entries may be read.
  std::array<UpgradeOffer, kShopIds.size()> offers;
  std::array<zk::ui::RectTransform*, kShopIds.size()> tabOf{};
  std::size_t n = 0;
  for (std::string_view id : kShopIds) {
    zk::Transform* t = tabs->find(id);
    auto* button = t ? t->gameObject()->getComponent<Abilities::AbilityButton>() : nullptr;
    if (!button || !t->gameObject()->activeInHierarchy()) continue;
    // The free offer shows its video button in place of the coin one; the bot watches no videos.
    if (Abilities::Ability::OffersVideo(button->AbilityData)) continue;
    offers[n] = {id, PlayerControl::PlayerProfile::GetUpgradeLevel(id),
                 Abilities::GetAbilityPriceByAbilityData(button->AbilityData)};
    tabOf[n++] = dynamic_cast<zk::ui::RectTransform*>(t);
  }
  const auto pick = pickOffer(std::span(offers.data(), n), PlayerControl::PlayerProfile::SoftCurrency(), strategy_);
  // Nothing affordable is the normal end of a visit, so it finishes without the warning stop()
  // would log.
  if (!pick) {
    phase_ = Phase::Done;
    return false;
  }
  // Kept in members because offers is gone by the time the later steps run. The level is the
  // baseline checkPurchase compares against.
  id_ = std::string(offers[*pick].id);
  level_ = offers[*pick].level;
  price_ = offers[*pick].price;
  const zk::ui::UiPress press = tabOf[*pick] ? zk::ui::pressOf(ui, tabOf[*pick]) : zk::ui::UiPress{};
  if (!press) return stop(fmt::format("the {} tab cannot be pressed: {}", id_, press.refusal));
  // Only queues the tap; the buy button is looked up in the next step, after the pause.
  world.input().feedTap(*press.screen);
  phase_ = Phase::Buy;
  return true;
}

bool UpgradeShopper::pressBuy(zk::World& world) {
  zk::ui::CanvasSystem& ui = world.system<zk::ui::CanvasSystem>();
  zk::ui::RectTransform* buy = zk::ui::findUiByName(ui, "BuySoft");
  if (!buy) return stop(fmt::format("no soft-currency buy button for {}", id_));
  const zk::ui::UiPress press = zk::ui::pressOf(ui, buy);
  if (!press) return stop(fmt::format("the buy button for {} cannot be pressed: {}", id_, press.refusal));
  world.input().feedTap(*press.screen);
  phase_ = Phase::Check;
  return true;
}

bool UpgradeShopper::checkPurchase() {
  const int32_t now = PlayerControl::PlayerProfile::GetUpgradeLevel(id_);
  // The level has to rise for the purchase to count. Stopping here keeps the bot from pressing a
  // button without effect over and over.
  if (now <= level_) return stop(fmt::format("pressing buy left {} at level {}", id_, level_));
  if (print_) print_(fmt::format("bought {} level {} for {}", id_, now, price_));
  // Choosing again rereads levels, prices and money, so one visit can buy several upgrades.
  phase_ = Phase::Choose;
  return true;
}

}  // namespace zarnok
