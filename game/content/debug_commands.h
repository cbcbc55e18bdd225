#pragma once
// The game's debug commands, drawn by the desktop's debug panel and reached by tests through the same
// registry: add currencies, set the level, clear the stored preferences, switch the network off and on,
// move the clock, and list and edit the remote values. Each goes through the game's own services, as a
// player's action would. It lives on an object of the game scene, so its entries go with the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/debug/debug_registry.h"

namespace zarnok {

class RemoteValueEditor;

class DebugCommands : public zk::Component {
 public:
  static constexpr std::string_view CurrencySection = "Currency";
  static constexpr std::string_view ProgressionSection = "Progression";
  static constexpr std::string_view PreferencesSection = "Preferences";
  static constexpr std::string_view NetworkSection = "Network";
  static constexpr std::string_view ClockSection = "Clock";
  static constexpr std::string_view RemoteSection = "Remote values";
  static constexpr std::string_view RemoteTable = "remote_config.json";

  // Moves the game's clock by `seconds`; the "+1 h" button calls it. Until a clock offset is wired in, it logs
  // that this build has none.
  static std::function<void(std::int64_t seconds)>& ClockOffsetHook();

  DebugCommands();
  ~DebugCommands() override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::vector<zk::debug::DebugSection> _sections;
  std::shared_ptr<RemoteValueEditor> _remoteValues;
};

}  // namespace zarnok
