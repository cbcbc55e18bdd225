/*
 * Loads a file through readFileContents() under the caller's size limit and turns the outcome into
 * a Result holding a byte vector or an error.
 */
#include "engine/serialization/file_bytes.h"

#include "engine/core/file_read.h"

namespace zk::nrbf {

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxSize) {
  FileContents contents = readFileContents(path, maxSize);
  if (!contents) return Error{0, std::move(contents.error)};
  return std::vector<std::uint8_t>(contents.bytes.begin(), contents.bytes.end());
}

}  // namespace zk::nrbf
