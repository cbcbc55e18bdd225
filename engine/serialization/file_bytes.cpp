#include "engine/serialization/file_bytes.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zk::nrbf {

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxSize) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return Error{0, fmt::format("cannot read {}: it is a folder", path.string())};
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return Error{0, fmt::format("cannot open {}: {}", path.string(), std::strerror(errno))};
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    if (n > 0) {
      if (bytes.size() + n > maxSize) {
        return Error{0, fmt::format("cannot read {}: larger than {} bytes", path.string(), maxSize)};
      }
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (n < sizeof buffer) {
      if (std::ferror(file.get()))
        return Error{0, fmt::format("cannot read {}: {}", path.string(), std::strerror(errno))};
      break;
    }
  }
  return bytes;
}

}  // namespace zk::nrbf
