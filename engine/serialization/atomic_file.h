#pragma once
// Replacing a file so that a crash at any moment leaves either the old content or the new, never a torn
// file: the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary is renamed
// over the target (then the folder itself is flushed so the rename survives a power cut).
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/serialization/result.h"

namespace zk::nrbf {

struct AtomicWriteOptions {
  bool createDirectories = false;  // create the target's folder (and its parents) first
};

// The error's offset is 0; its message names the path and the system's reason. An existing target keeps
// its permission bits; a new file gets 0644.
Result<void> writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             const AtomicWriteOptions& options = {});

}  // namespace zk::nrbf
