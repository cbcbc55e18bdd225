#pragma once
// Reading a whole file that came from outside the process (a save, the preferences, a downloaded
// configuration). The result tells a file that is absent from one that could not be read (no permission, an
// I/O error: its bytes were never judged, so the caller must leave it alone) and from one too large to take
// in (the size limit is checked before the bytes are kept, so a huge file costs no memory).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zk {

struct FileContents {
  enum class Status { Read, Missing, Unreadable, TooLarge };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // names the file and the reason; empty when read

  explicit operator bool() const { return status == Status::Read; }
};

FileContents readFileContents(const std::filesystem::path& path, std::size_t maxBytes);

// The bytes of a file of at most 64 MiB, or nullopt for any failure.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Test seam: a fault to inject into the reads of the files it names. `openError` fails the open with that
// errno; else `readError` fails the read with that errno once `readErrorAfter` bytes have been read.
struct FileReadFault {
  int openError = 0;
  int readError = 0;
  std::size_t readErrorAfter = 0;
};
using FileReadFaultHook = std::function<std::optional<FileReadFault>(const std::filesystem::path&)>;

// Installs the hook for as long as the object lives (one at a time; main thread only).
class ScopedFileReadFault {
 public:
  explicit ScopedFileReadFault(FileReadFaultHook hook);
  ~ScopedFileReadFault();
  ScopedFileReadFault(const ScopedFileReadFault&) = delete;
  ScopedFileReadFault& operator=(const ScopedFileReadFault&) = delete;

 private:
  FileReadFaultHook previous_;
};

}  // namespace zk
