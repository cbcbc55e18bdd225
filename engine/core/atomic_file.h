#pragma once
// Whole-file writes that survive a crash at any moment: the data goes to a temporary file in the same
// folder, is flushed to disk, then renamed over the old file.
#include <filesystem>
#include <string>
#include <string_view>

namespace zk {

// Returns an empty string on success, else the reason.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zk
