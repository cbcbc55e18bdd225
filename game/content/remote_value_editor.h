#pragma once
// The remote values as the game reads them now, and edits that go where a designer's would: into
// remote_config.json in the data folder, replaced atomically, so the desktop SDK's live tuning fetches them
// like any other edit of the file. Keys whose readers take their value once (designer data,
// assets/debug/restart_keys.json) are marked "restart needed".
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/debug/debug_registry.h"

namespace zarnok {

class RemoteValueEditor {
 public:
  RemoteValueEditor(std::filesystem::path configFile, std::set<std::string> restartKeys);

  // Every remote-tunable key of the live settings assets, in their authored order, with the value a reader
  // gets now; none before the settings exist.
  std::vector<zk::debug::TableRow> rows() const;
  // Writes `value` for `key`, typed as the key's setting; empty text removes the key (back to the local
  // value). Empty when written, else why not (also logged). A file that holds no JSON object is left alone.
  std::string edit(const std::string& key, const std::string& value) const;

  // The keys of a restart-keys file ({"keys": {"key": "why", ...}}); a missing or malformed file is logged
  // and marks none.
  static std::set<std::string> loadRestartKeys(const std::filesystem::path& file);

 private:
  std::filesystem::path file_;
  std::set<std::string> restartKeys_;
};

}  // namespace zarnok
