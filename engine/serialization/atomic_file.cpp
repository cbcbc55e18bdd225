/*
 * Writes the bytes to a uniquely named temporary beside the target, then renames it into place.
 * Once the temporary exists, any failure up to and including the rename removes it and leaves the
 * target as it was. The inner function returns errors; the public one also logs them.
 */
#include "engine/serialization/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace zk::nrbf {
namespace {

// Takes the error number as an argument because cleanup calls made in between may overwrite errno.
Error systemError(std::string_view what, const std::filesystem::path& path, int err) {
  return Error{0, fmt::format("{} {}: {}", what, path.string(), std::strerror(err))};
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One write may accept fewer bytes than asked, so the loop resumes at the first unwritten
    // byte.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Result<void> replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     const AtomicWriteOptions& options) {
  namespace fs = std::filesystem;
  if (path.filename().empty()) return Error{0, fmt::format("{} names no file", path.string())};
  fs::path dir = path.parent_path();
  // A bare file name has an empty parent; "." lets the folder be opened for flushing later.
  if (dir.empty()) dir = ".";
  if (options.createDirectories) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Error{0, fmt::format("cannot create folder {}: {}", dir.string(), ec.message())};
  }

  std::string pattern = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return systemError("cannot create a temporary file beside", path, errno);
  const fs::path temp(name.data());

  auto abandon = [&](std::string_view what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return systemError(what, temp, err);
  };

  struct stat st {};
  // mkstemp creates the file with owner-only access. The mask drops the file type bits: 0100640
  // becomes 0640.
  mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return abandon("cannot set the permissions of", errno);
  if (!writeAll(fd, bytes)) return abandon("cannot write", errno);
  if (::fsync(fd) != 0) return abandon("cannot flush", errno);
  // Not handled by abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return systemError("cannot close", temp, err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return systemError("cannot rename the temporary file over", path, err);
  }
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);  // best effort: some file systems refuse to flush folders
    ::close(dirFd);
  }
  return {};
}

}  // namespace

Result<void> writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             const AtomicWriteOptions& options) {
  auto result = replace(path, bytes, options);
  if (!result) log::get("serialization")->warn("{}", result.error().message);
  return result;
}

}  // namespace zk::nrbf
