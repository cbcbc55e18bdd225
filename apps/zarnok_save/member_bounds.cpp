#include "apps/zarnok_save/member_bounds.h"

namespace zk::savetool {
namespace {

// The profile record's class, as the game's serialiser names it.
constexpr std::string_view kProfileClass = "PlayerControl.PlayerProfileData";

// 2^53: counts, distances and currencies stay exact where they pass through doubles (the cloud copy, JSON), and
// a lifetime of increments never reaches the Int64 limit.
constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;
// Upgrade levels are Int32 and bought one at a time; far past any level a price table reaches, far below a wrap.
constexpr std::int64_t kMaxUpgradeLevel = 1'000'000;
constexpr std::int64_t kMaxLevel = 1'000'000;

}  // namespace

std::optional<Bounds> memberBounds(std::string_view rootClass, std::string_view path) {
  if (rootClass != kProfileClass) return std::nullopt;
  if (path == "_currentLevel") return Bounds{1, kMaxLevel};
  if (path == "_highScore" || path == "_hardCurrency" || path == "_softCurrency" || path == "_launchCount")
    return Bounds{0, kMaxCount};
  if (path.starts_with("_upgradeLookup.")) return Bounds{0, kMaxUpgradeLevel};
  // The long properties' values are counters; the caller bounds integers only, so the Boolean ones and the
  // string keys pass.
  if (path.starts_with("_syncProps.")) return Bounds{0, kMaxCount};
  return std::nullopt;
}

}  // namespace zk::savetool
