/*
 * Opens a file, checks through the open descriptor that it is a regular file within the limit, and
 * reads it to the end in pieces of up to 64 KiB. Each failure returns a fresh result from failed,
 * so bytes read before an error or an overrun never reach the caller. A hook installed by
 * ScopedFileReadFault is asked once per call and can put an error in place of the open or a later
 * read.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zk {
namespace {

FileReadFaultHook& faultHook() {
  static FileReadFaultHook hook;
  return hook;
}

constexpr std::size_t kWholeFileLimit = std::size_t{64} << 20;

FileContents failed(FileContents::Status status, const std::filesystem::path& path, const std::string& why) {
  FileContents out;
  out.status = status;
  out.error = "cannot read " + path.string() + ": " + why;
  return out;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileContents readFileContents(const std::filesystem::path& path, std::size_t maxBytes) {
  std::optional<FileReadFault> fault;
  if (const FileReadFaultHook& hook = faultHook()) fault = hook(path);

  int openError = fault && fault->openError ? fault->openError : 0;
  // Non-blocking, so that a pipe or a device put where a file should be cannot hang the start.
  Fd fd(openError ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    const int e = openError ? openError : errno;
    // ENOTDIR: a parent is a file, so this file is not there either.
    if (e == ENOENT || e == ENOTDIR) return failed(FileContents::Status::Missing, path, std::strerror(e));
    return failed(FileContents::Status::Unreadable, path, std::strerror(e));
  }
  struct stat st {};
  // fstat looks at the file already open, so a path replaced meanwhile cannot make the checks and
  // the read concern different files.
  if (::fstat(fd.get(), &st) != 0) return failed(FileContents::Status::Unreadable, path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return failed(FileContents::Status::Unreadable, path, "it is a folder");
  if (!S_ISREG(st.st_mode)) return failed(FileContents::Status::Unreadable, path, "it is not a regular file");
  if (std::uint64_t(st.st_size) > maxBytes)
    return failed(FileContents::Status::TooLarge, path, "larger than " + std::to_string(maxBytes) + " bytes");

  FileContents out;
  // Only a head start from the size at open; the loop reads until end of file whatever that size
  // was.
  out.bytes.reserve(std::size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    std::size_t want = sizeof buffer;
    if (fault && fault->readError) {
      if (out.bytes.size() >= fault->readErrorAfter)
        return failed(FileContents::Status::Unreadable, path, std::strerror(fault->readError));
      // Stops exactly at the fault: with readErrorAfter 70000, a full first piece of 65536 leaves
      // a request for 4464, and the turn after that fails. A shorter file ends first and reads
      // normally.
      want = std::min(want, fault->readErrorAfter - out.bytes.size());
    }
    ssize_t n = ::read(fd.get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(FileContents::Status::Unreadable, path, std::strerror(errno));
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (out.bytes.size() + std::size_t(n) > maxBytes)
      return failed(FileContents::Status::TooLarge, path, "larger than " + std::to_string(maxBytes) + " bytes");
    out.bytes.append(buffer, std::size_t(n));
  }
  out.status = FileContents::Status::Read;
  return out;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  FileContents c = readFileContents(path, kWholeFileLimit);
  if (!c) return std::nullopt;
  // A member is not moved implicitly on return; without std::move up to 64 MiB would be copied.
  return std::move(c.bytes);
}

// The earlier hook is saved before the new one replaces it, so the destructor can put it back.
ScopedFileReadFault::ScopedFileReadFault(FileReadFaultHook hook) : previous_(std::move(faultHook())) {
  faultHook() = std::move(hook);
}

ScopedFileReadFault::~ScopedFileReadFault() { faultHook() = std::move(previous_); }

}  // namespace zk
