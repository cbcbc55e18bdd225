#pragma once
// The cloud store on a PC: one JSON file per account in a folder (by default under the data directory; it
// may be pointed at a folder that some other tool keeps in sync between machines). Each write marks its key;
// the pending keys are written at most once a frame, atomically, over a fresh read of the file, so values
// another machine wrote meanwhile under other keys survive. Offline, or with nobody signed in,
// initialisation fails at once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/cloud/json_key_value_store.h"
#include "platform/reachability/reachability.h"

namespace zk::platform {

struct DesktopKeyValueStoreOptions {
  std::filesystem::path folder;                // holds <account>.json
  std::function<std::string()> account;        // the signed-in account; empty: nobody
  bool offline = false;                        // --offline
  std::shared_ptr<Reachability> reachability;  // null: the installed service; none installed: online
};

class DesktopKeyValueStore : public JsonKeyValueStore, public std::enable_shared_from_this<DesktopKeyValueStore> {
 public:
  explicit DesktopKeyValueStore(DesktopKeyValueStoreOptions options);
  ~DesktopKeyValueStore() override;

  void initialize() override;
  // Writes the pending keys now. False (logged) when the file cannot be written; the keys stay pending. Never
  // writes a file that could not be read this launch (no permission, an I/O error): it is left as it is.
  bool flush();
  bool hasPendingWrites() const { return !dirty_.empty(); }
  // The file of the account the store was last initialised for (empty before that).
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path fileFor(const std::string& account) const;
  void setOffline(bool offline) { options_.offline = offline; }

 protected:
  void beforeRead() override;
  void afterWrite(std::string_view key) override;

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  bool online() const;
  Stamp stampOf() const;
  // Re-reads the file if another writer changed it, keeping the pending keys' values.
  void refresh(bool force);
  void scheduleFlush();

  DesktopKeyValueStoreOptions options_;
  std::filesystem::path file_;
  Stamp stamp_;
  std::set<std::string, std::less<>> dirty_;
  std::string lastWritten_;  // the file's text after our last write
  std::chrono::steady_clock::time_point lastCheck_{};
  bool flushQueued_ = false;
  bool writesBlocked_ = false;  // the file could not be read: it is not written over this launch
};

}  // namespace zk::platform
