/*
 * When the component wakes, it registers its sections of buttons and fields with the world's debug
 * registry, and their callbacks then run whenever a control is used. Most callbacks reach the
 * profile, preferences or network at that moment and keep no copy of their state. The remote
 * values differ: the component owns their editor and the callbacks only watch it. The section
 * handles stay in _sections until the component is destroyed.
 */
#include "game/content/debug_commands.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/asset_file.h"
#include "game/content/remote_value_editor.h"
#include "game/profile/player_profile.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/reachability/desktop_reachability.h"

namespace zarnok {
namespace {

using PlayerControl::PlayerProfile;

auto debugCommandsLog() { return zk::log::get("debug"); }

// The profile may refuse an amount; the refusal is only logged, so the button has no other sign of
// it.
void addCurrency(bool hard, std::int64_t amount) {
  const bool added = hard ? PlayerProfile::AddHardCurrency(amount) : PlayerProfile::AddSoftCurrency(amount);
  if (!added) debugCommandsLog()->warn("the profile refused {} {}", amount, hard ? "gems" : "coins");
}

}  // namespace

// The hook is a function-local static handed out by reference, so assigning to the result replaces
// it for the whole process, and it outlasts any one scene. The app does this when it runs with a
// window.
std::function<void(std::int64_t)>& DebugCommands::ClockOffsetHook() {
  static std::function<void(std::int64_t)> hook = [](std::int64_t) {
    debugCommandsLog()->info("no clock offset in this build");
  };
  return hook;
}

DebugCommands::DebugCommands() = default;
DebugCommands::~DebugCommands() = default;

void DebugCommands::awake() {
  zk::World& w = world();
  auto& registry = zk::debug::DebugRegistry::of(w);
  // The returned reference points into _sections, and the next call may move the vector's
  // elements. Finish each chain of entries before calling section again, and do not keep the
  // reference.
  auto section = [&](std::string_view name) -> zk::debug::DebugSection& {
    return _sections.emplace_back(registry.section(std::string(name)));
  };

  section(CurrencySection)
      .text("coins", [] { return std::to_string(PlayerProfile::SoftCurrency()); })
      .text("gems", [] { return std::to_string(PlayerProfile::HardCurrency()); })
      .button("+1000 coins", [] { addCurrency(false, 1000); })
      .button("+100000 coins", [] { addCurrency(false, 100000); })
      .button("+10 gems", [] { addCurrency(true, 10); })
      .button("+1000 gems", [] { addCurrency(true, 1000); });

  // The level is the profile's, changed the way the level unlocker changes it; the cloud copy takes the new
  // value too, so a lower level is not merged back up.
  section(ProgressionSection)
      .intField(
          "level", [] { return PlayerProfile::CurrentLevel(); },
          [](std::int64_t level) {
            // Zero and negative levels stop here and leave the profile as it was; 1 is the lowest
            // level that passes.
            if (level < 1) {
              debugCommandsLog()->warn("level {} refused: levels start at 1", level);
              return;
            }
            PlayerProfile::ChangeCurrentLevelTo(level, true);
          })
      .text("best distance", [] { return std::to_string(PlayerProfile::HighScore()) + " m"; });

  section(PreferencesSection).button("clear stored preferences", [world = &w] {
    world->preferences().deleteAll();
    // The message appears only if the save succeeds, so its absence after a press means the
    // cleared state was not confirmed on disk.
    if (world->preferences().save()) debugCommandsLog()->info("stored preferences cleared");
  });

  section(NetworkSection)
      .boolField(
          "online",
          [] {
            const zk::platform::Reachability* r = zk::platform::Reachability::current();
            return r && r->isReachable();
          },
          [](bool online) {
            // The cast gives null both when there is no current reachability and when it is
            // another kind, so one test covers both. The shared pointer also keeps the object
            // alive through the switch.
            auto desktop = std::dynamic_pointer_cast<zk::platform::DesktopReachability>(
                zk::platform::Reachability::currentShared());
            if (!desktop) {
              debugCommandsLog()->warn("the network of this build cannot be switched: it is not the desktop's");
              return;
            }
            desktop->setOnline(online);
            debugCommandsLog()->info("network switched {}", online ? "on" : "off");
          });

  section(ClockSection).button("+1 h", [] {
    // The hook is looked up at each press, so one assigned after awake still counts. The test
    // matters because calling an empty std::function throws. The argument is in seconds: 3600 for
    // one hour.
    if (auto& hook = ClockOffsetHook()) hook(3600);
  });

  // Add sections that need no data folder above this return, or they would be missing along with
  // the remote values.
  if (w.dataDir().empty()) return;  // no data folder: no file for the live tuning to fetch
  _remoteValues = std::make_shared<RemoteValueEditor>(
      w.dataDir() / zk::platform::DesktopNativeSdk::kRemoteConfigFile,
      RemoteValueEditor::loadRestartKeys(assetsDir() / "debug" / "restart_keys.json"));
  // The callbacks hold the editor weakly so that the registry does not keep it alive after the
  // component. Each one locks it for the length of its call; once it is gone the table has no rows
  // and an edit returns a message instead.
  std::weak_ptr<RemoteValueEditor> editor = _remoteValues;
  section(RemoteSection)
      .table(
          std::string(RemoteTable),
          [editor] {
            auto e = editor.lock();
            return e ? e->rows() : std::vector<zk::debug::TableRow>{};
          },
          [editor](const std::string& key, const std::string& value) {
            auto e = editor.lock();
            return e ? e->edit(key, value) : std::string("the remote values are gone with their scene");
          });
}

void DebugCommands::onDestroy() { _sections.clear(); }

}  // namespace zarnok
