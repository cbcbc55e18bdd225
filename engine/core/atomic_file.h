#pragma once
// Whole-file reads. Writes go through engine/core/atomic_write.h.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace zk
