#pragma once
// The autoplay bot's shopping between runs: on the main menu it buys the cheapest upgrade the soft currency
// covers, one at a time, by pressing the ability's tab and then the soft-currency buy button through the input
// queue, as a player's finger would. The boost is never bought: it has no levels; nor is an ability the free
// offer shows a video for (the bot watches none).
//
// It never holds the bot up: when a button is missing, a press would not reach it, or a purchase did not
// happen, it logs why and stops shopping until the next visit of the menu.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zk {
class World;
}

namespace zarnok {

struct UpgradeOffer {
  std::string_view id;
  int32_t level = 0;  // the level owned now
  int64_t price = 0;  // of the next level
};

// The offer to buy with `money`: the cheapest affordable one (the first listed on a tie), never the boost.
std::optional<std::size_t> cheapestAffordable(std::span<const UpgradeOffer> offers, int64_t money);

// How the bot spends: the cheapest offer (a casual player), or one of the balancing calculator's strategies,
// which buy only start speed ("speed") and acceleration, so real runs can be set beside the calculator's.
enum class ShopStrategy { Cheapest, OneByOne, StartSpeedImportant, AccelImportant };
// "cheapest", "ONE_BY_ONE", "START_SPEED_IMPORTANT", "ACCEL_IMPORTANT"; nullopt for anything else.
std::optional<ShopStrategy> shopStrategyNamed(std::string_view name);
std::optional<std::size_t> pickOffer(std::span<const UpgradeOffer> offers, int64_t money, ShopStrategy strategy);

class UpgradeShopper {
 public:
  // Frames between two presses: the tab's selection and the info view settle in between.
  static constexpr int kStepFrames = 8;

  // Receives "bought ABILITY level L for P" for every purchase.
  explicit UpgradeShopper(std::function<void(const std::string&)> print, ShopStrategy strategy = ShopStrategy::Cheapest)
      : print_(std::move(print)), strategy_(strategy) {}

  // Back on the menu after a run: shop again.
  void newVisit();
  // One frame on the main menu. True while it still has something to do on this visit.
  bool update(zk::World& world);

 private:
  enum class Phase { Choose, Buy, Check, Done };
  bool stop(const std::string& why);
  bool chooseAndPressTab(zk::World& world);
  bool pressBuy(zk::World& world);
  bool checkPurchase();

  std::function<void(const std::string&)> print_;
  ShopStrategy strategy_;
  Phase phase_ = Phase::Choose;
  int wait_ = kStepFrames;
  std::string id_;
  int32_t level_ = 0;
  int64_t price_ = 0;
};

}  // namespace zarnok
