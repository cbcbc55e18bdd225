#pragma once
// The one way the game replaces a file: a crash or a power cut at any moment leaves either the old content
// or the new, never a torn file. The bytes go to a temporary file beside the target (".<name>.tmp-XXXXXX"),
// are flushed to disk, and the temporary is renamed over the target; then the folder is flushed so the
// rename itself survives a power cut. An existing target keeps its permission bits; a new file gets 0644.
//
// Every failure is counted for the whole process (the app's exit status reports it) and logged once per
// distinct reason; repeats of the same reason are only counted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

struct AtomicWriteOptions {
  bool createDirectories = false;  // create the target's folder (and its parents) first
};

// The answer of a write: ok, or the reason. The read answers keep their own types because their callers branch
// on more than success: FileContents tells a missing file from an unreadable or oversized one, the JSON
// ReadResult carries the refusal's kind and position, the serialiser's Result its byte offset, and
// ParseResult a non-finite number the parse accepted.
class [[nodiscard]] WriteResult {
 public:
  WriteResult() = default;
  static WriteResult failure(std::string message) {
    WriteResult r;
    r.error_ = std::move(message);
    return r;
  }
  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Names the target and the system's reason.
  const std::string& error() const { return *error_; }

 private:
  std::optional<std::string> error_;
};

WriteResult writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            const AtomicWriteOptions& options = {});
WriteResult writeFileAtomic(const std::filesystem::path& path, std::string_view text,
                            const AtomicWriteOptions& options = {});

// Removes the temporary files that a killed writer left in `folder` (also those of the older
// "<name>.tmp-<pid>" form). Only files untouched for a minute go, so another process's write in progress
// keeps its own. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// Saves of the process: every attempt, and the failed ones (also failures a caller reports before it
// reaches the writer, such as a record that cannot be serialised).
struct SaveStats {
  std::uint64_t writes = 0;
  std::uint64_t failures = 0;
};
SaveStats saveStats();
void recordSaveFailure(std::string_view reason);
// One line for the end of the process: how many saves failed and each distinct reason with its count.
// Empty when none failed.
std::string saveFailureSummary();

// Test seam: the write that reaches this point ends the process with SIGKILL, as a kill or a power cut
// would, leaving the disk as it is at that moment; or, with `kill` false, fails there as a full disk would.
// `write` counts the writes from the moment the point is set (1: the next one).
enum class AtomicWriteStep { AfterBytes, BeforeFileFlush, BeforeRename, BeforeFolderFlush };
struct AtomicWriteFault {
  AtomicWriteStep step = AtomicWriteStep::BeforeRename;
  std::size_t bytes = 0;  // AfterBytes: how many bytes of the temporary are written
  int write = 1;
  bool kill = true;
};
void setAtomicWriteFault(std::optional<AtomicWriteFault> fault);

}  // namespace zk
