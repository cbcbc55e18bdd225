#include "platform/cloud/desktop_key_value_store.h"

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "engine/core/json_reader.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::platform {
namespace {

auto desktopKeyValueStoreLog() { return log::get("cloud"); }

// Re-reading a file another machine may have changed costs a stat; a few times a second is plenty.
constexpr auto kRecheckInterval = std::chrono::milliseconds(250);

std::string safeFileStem(const std::string& account) {
  std::string out;
  for (char c : account) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    out += ok ? c : '_';
  }
  if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
  return out;
}

// A file whose content is refused is moved aside rather than overwritten by the next write.
void keepRefusedAside(const std::filesystem::path& file, const std::string& why) {
  std::string error;
  std::filesystem::path aside = zk::keepAside(file, &error);
  if (aside.empty())
    desktopKeyValueStoreLog()->error("{}; cannot move it aside: {}", why, error);
  else
    desktopKeyValueStoreLog()->error("{}; kept as {}", why, aside.string());
}

}  // namespace

DesktopKeyValueStore::DesktopKeyValueStore(DesktopKeyValueStoreOptions options) : options_(std::move(options)) {}

DesktopKeyValueStore::~DesktopKeyValueStore() {
  // Runs during teardown and stack unwinding: nothing may leave it.
  try {
    flush();
  } catch (const std::exception& e) {
    try {
      desktopKeyValueStoreLog()->error("cloud store: the last write failed: {}", e.what());
    } catch (...) {
    }
  } catch (...) {
  }
}

std::filesystem::path DesktopKeyValueStore::fileFor(const std::string& account) const {
  return options_.folder / (safeFileStem(account) + ".json");
}

bool DesktopKeyValueStore::online() const {
  if (options_.offline) return false;
  if (options_.reachability) return options_.reachability->isReachable();
  if (Reachability* r = Reachability::current()) return r->isReachable();
  return true;
}

void DesktopKeyValueStore::initialize() {
  if (!online()) {
    desktopKeyValueStoreLog()->info("cloud store: offline, not initialised");
    reportInitialized(false);
    return;
  }
  std::string account = options_.account ? options_.account() : std::string();
  if (account.empty()) {
    desktopKeyValueStoreLog()->info("cloud store: nobody signed in, not initialised");
    reportInitialized(false);
    return;
  }
  std::filesystem::path file = fileFor(account);
  if (file != file_) {
    if (!file_.empty()) flush();
    file_ = std::move(file);
    removeStaleTemporaries(file_.parent_path());
    dirty_.clear();
    data() = nlohmann::ordered_json::object();
    stamp_ = Stamp{};
    writesBlocked_ = false;
  }
  refresh(true);
  setInitialized(true);
  reportInitialized(true);
}

DesktopKeyValueStore::Stamp DesktopKeyValueStore::stampOf() const {
  Stamp s;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return s;
  s.exists = true;
  s.time = std::filesystem::last_write_time(file_, ec);
  s.size = std::filesystem::file_size(file_, ec);
  return s;
}

void DesktopKeyValueStore::refresh(bool force) {
  if (file_.empty()) return;
  auto now = std::chrono::steady_clock::now();
  if (!force && now - lastCheck_ < kRecheckInterval) return;
  lastCheck_ = now;
  Stamp s = stampOf();
  if (!force && s == stamp_) return;
  stamp_ = s;
  if (!s.exists) return;
  const json::ReadLimits limits;
  FileContents contents = readFileContents(file_, limits.maxBytes);
  if (contents.status == FileContents::Status::Unreadable) {
    // Nothing is known of the bytes: the file is left alone, and not written over for the rest of the launch.
    if (!writesBlocked_)
      desktopKeyValueStoreLog()->error("cloud store: {}; the cloud copy is not written this launch", contents.error);
    writesBlocked_ = true;
    return;
  }
  if (contents.status == FileContents::Status::Missing) return;
  nlohmann::ordered_json loaded;
  if (contents.status == FileContents::Status::TooLarge) {
    keepRefusedAside(file_, "cloud store: " + contents.error);
  } else if (auto parsed = json::tryParseOrdered(contents.bytes, file_.string(), limits); !parsed) {
    keepRefusedAside(file_, "cloud store: " + parsed.error.describe());
  } else if (!parsed->is_object()) {
    keepRefusedAside(file_, "cloud store: " + file_.string() + " is not a JSON object");
  } else {
    loaded = std::move(*parsed.value);
  }
  if (!loaded.is_object()) {
    stamp_ = Stamp{};
    loaded = nlohmann::ordered_json::object();
  }
  for (const auto& key : dirty_) {
    auto it = data().find(key);
    if (it != data().end()) loaded[key] = *it;
  }
  data() = std::move(loaded);
}

void DesktopKeyValueStore::beforeRead() { refresh(false); }

void DesktopKeyValueStore::afterWrite(std::string_view key) {
  dirty_.emplace(key);
  scheduleFlush();
}

void DesktopKeyValueStore::scheduleFlush() {
  World* world = World::current();
  std::weak_ptr<DesktopKeyValueStore> self = weak_from_this();
  if (!world || self.expired()) {
    flush();
    return;
  }
  if (flushQueued_) return;
  flushQueued_ = true;
  // Clears the flag however the task ends, also when a torn-down world drops it unrun.
  struct Pending {
    std::weak_ptr<DesktopKeyValueStore> store;
    Pending(std::weak_ptr<DesktopKeyValueStore> s) : store(std::move(s)) {}
    Pending(Pending&&) noexcept = default;
    ~Pending() {
      if (auto s = store.lock()) s->flushQueued_ = false;
    }
  };
  world->dispatcher().post([pending = Pending(std::move(self))] {
    if (auto store = pending.store.lock()) {
      store->flushQueued_ = false;
      store->flush();
    }
  });
}

bool DesktopKeyValueStore::flush() {
  if (dirty_.empty() || file_.empty()) return true;
  refresh(true);
  if (writesBlocked_) return false;
  // A value that came from elsewhere (a save's string) may hold bytes that are not UTF-8: written as U+FFFD.
  std::string text = json::dump(data(), 2) + "\n";
  // Merges write the same values again every few seconds; a file that already holds them is left alone.
  if (text == lastWritten_ && stampOf() == stamp_) {
    dirty_.clear();
    return true;
  }
  // The writer logs a failure (once per distinct reason) and counts it.
  if (!writeFileAtomic(file_, text, {.createDirectories = true})) return false;
  dirty_.clear();
  lastWritten_ = std::move(text);
  stamp_ = stampOf();
  return true;
}

}  // namespace zk::platform
