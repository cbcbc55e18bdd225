#pragma once
// A file whose content was refused is renamed "<name>.bad-<UTC time>" beside itself (copied when it cannot be
// renamed) rather than written over, so whatever it held can still be looked at or mended by hand.
#include <filesystem>
#include <string>

namespace zk {

// The new path, or an empty one (with the reason in `error`) when the file could not be kept.
std::filesystem::path keepAside(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace zk
