#pragma once
// Reading a whole (small) file, with a size limit so a huge or endless file is refused instead of loaded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/serialization/result.h"

namespace zk::nrbf {

inline constexpr std::size_t kDefaultMaxFileSize = std::size_t{64} << 20;

// The error's offset is 0; its message names the path and the reason.
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                std::size_t maxSize = kDefaultMaxFileSize);

}  // namespace zk::nrbf
