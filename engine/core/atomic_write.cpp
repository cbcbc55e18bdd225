/*
 * Replaces a file through a temporary and keeps process-wide counts of how that went.
 * writeFileAtomic counts the attempt, replace does the disk work and answers with an error text,
 * and a non-empty text goes through recordSaveFailure before it reaches the caller. The counts and
 * reasons share one mutex, which is not held during disk work. A fault set by a test is matched to
 * one write and acts at a chosen step. removeStaleTemporaries clears what killed writers left,
 * recognising it by name and age.
 */
#include "engine/core/atomic_write.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

struct Failures {
  std::mutex mutex;
  SaveStats stats;
  std::vector<std::pair<std::string, std::uint64_t>> reasons;  // in order of first appearance
};

Failures& failures() {
  static Failures f;
  return f;
}

struct FaultPoint {
  std::optional<AtomicWriteFault> fault;
  int writesSeen = 0;
};

FaultPoint& faultPoint() {
  static FaultPoint f;
  return f;
}

// The test seam: a no-op unless a test set a fault for this write.
struct FaultCheck {
  const AtomicWriteFault* fault = nullptr;
  FaultCheck() {
    FaultPoint& f = faultPoint();
    // Only writes that get as far as this check are counted, and only while a fault is set. With
    // write = 2 the first gives 1 and passes, the second gives 2 and is hit, the third gives 3 and
    // passes.
    if (f.fault && ++f.writesSeen == f.fault->write) fault = &*f.fault;
  }
  bool at(AtomicWriteStep step) const { return fault && fault->step == step; }
  // True when the write is to fail here.
  bool strikes(AtomicWriteStep step) const {
    if (!at(step)) return false;
    if (fault->kill) ::kill(::getpid(), SIGKILL);
    // Callers read errno straight after, so an injected failure takes the same path as a real one.
    errno = EIO;
    return true;
  }
};

std::string systemError(std::string_view what, const fs::path& path, int err) {
  return fmt::format("{} {}: {}", what, path.string(), std::strerror(err));
}

// A short write is resumed: if 60 of 100 bytes are taken, the next call starts at offset 60. On
// false, errno still holds the cause.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Empty on success, else the reason. Messages name the target, not the temporary, so one cause gives one
// message however often it recurs.
std::string replace(const fs::path& path, std::span<const std::uint8_t> bytes, const AtomicWriteOptions& options) {
  if (path.filename().empty()) return fmt::format("{} names no file", path.string());
  fs::path dir = path.parent_path();
  // A bare name such as "save.dat" has no parent; "." gives the temporary and the folder flush a
  // folder to work in.
  if (dir.empty()) dir = ".";
  if (options.createDirectories) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fmt::format("cannot create the folder {}: {}", dir.string(), ec.message());
  }

  const FaultCheck fault;
  // mkstemp overwrites the six X's in place, so this must be a modifiable string. Staying in the
  // target's folder keeps the rename within one file system.
  std::string pattern = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return systemError("cannot create a temporary file beside", path, errno);
  const fs::path temp(pattern);

  // err arrives by value, read before close and unlink can change errno. Usable only while fd is
  // open; later failures unlink by themselves.
  auto abandon = [&](std::string_view what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return systemError(what, path, err);
  };

  struct stat st {};
  mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // mkstemp creates the file as 0600, so without this the rename would replace the target's
  // permissions with those.
  if (::fchmod(fd, mode) != 0) return abandon("cannot set the permissions for", errno);
  if (fault.at(AtomicWriteStep::AfterBytes)) {
    writeAll(fd, bytes.data(), std::min(fault.fault->bytes, bytes.size()));
    if (fault.strikes(AtomicWriteStep::AfterBytes)) return abandon("cannot write", errno);
  }
  if (!writeAll(fd, bytes.data(), bytes.size())) return abandon("cannot write", errno);
  if (fault.strikes(AtomicWriteStep::BeforeFileFlush) || ::fsync(fd) != 0) return abandon("cannot flush", errno);
  // After a failed close the descriptor must not be closed again, so abandon is not used here.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return systemError("cannot close", path, err);
  }
  if (fault.strikes(AtomicWriteStep::BeforeRename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return systemError("cannot rename a temporary file over", path, err);
  }
  (void)fault.strikes(AtomicWriteStep::BeforeFolderFlush);  // only a kill matters: this flush is best effort
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);  // best effort: some file systems refuse to flush folders
    ::close(dirFd);
  }
  return {};
}

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// ".<name>.tmp-XXXXXX" (ours) or "<name>.tmp-<pid>" (the writer before it).
bool isTemporaryName(const std::string& name) {
  const auto at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  const std::string_view suffix(name.data() + at + 5, name.size() - at - 5);
  if (suffix.empty()) return false;
  // ".save.tmp-a1B2c3" passes here and "save.tmp-4211" passes on the digits below, but
  // "save.tmp-abcdef" fails both, lacking the leading dot.
  if (name[0] == '.' && at > 1 && suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), isAlnum)) return true;
  return std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

WriteResult writeFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes,
                            const AtomicWriteOptions& options) {
  {
    // Released before replace runs: recordSaveFailure locks the same non-recursive mutex, and slow
    // disk work would hold up other savers.
    std::lock_guard lock(failures().mutex);
    failures().stats.writes++;
  }
  std::string error = replace(path, bytes, options);
  if (error.empty()) return {};
  recordSaveFailure(error);
  return WriteResult::failure(std::move(error));
}

WriteResult writeFileAtomic(const fs::path& path, std::string_view text, const AtomicWriteOptions& options) {
  return writeFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

void recordSaveFailure(std::string_view reason) {
  Failures& f = failures();
  bool first = false;
  {
    std::lock_guard lock(f.mutex);
    f.stats.failures++;
    auto it = std::find_if(f.reasons.begin(), f.reasons.end(), [&](const auto& r) { return r.first == reason; });
    if (it == f.reasons.end()) {
      f.reasons.emplace_back(std::string(reason), 1);
      first = true;
    } else {
      it->second++;
    }
  }
  // Logged outside the lock; first was decided under it, so two threads with the same new reason
  // log it once.
  if (first) log::get("save")->error("{} (the same failure again is only counted)", reason);
}

SaveStats saveStats() {
  std::lock_guard lock(failures().mutex);
  return failures().stats;
}

std::string saveFailureSummary() {
  Failures& f = failures();
  std::lock_guard lock(f.mutex);
  if (f.stats.failures == 0) return {};
  std::string out = fmt::format("{} of {} saves failed:", f.stats.failures, f.stats.writes);
  for (std::size_t i = 0; i < f.reasons.size(); i++)
    out += fmt::format("{} {} ({}x)", i ? ";" : "", f.reasons[i].first, f.reasons[i].second);
  return out;
}

int removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!isTemporaryName(name)) continue;
    std::error_code tec;
    if (!entry.is_regular_file(tec) || tec) continue;
    const auto written = fs::last_write_time(entry.path(), tec);
    // A file whose time cannot be read is kept, like one written within the last minute.
    if (tec || written > cutoff) continue;
    if (fs::remove(entry.path(), tec)) removed++;
  }
  if (removed)
    log::get("save")->info("removed {} temporary file(s) an interrupted save left in {}", removed, folder.string());
  return removed;
}

void setAtomicWriteFault(std::optional<AtomicWriteFault> fault) {
  faultPoint().fault = fault;
  // Restarting the count makes write = 1 mean the next write, even after an earlier fault.
  faultPoint().writesSeen = 0;
}

}  // namespace zk
