#pragma once
// The game's save files: one serialised record each, read whole, written atomically (a crash at any moment
// leaves the old file or the new one), and a file the reader rejects is moved aside rather than lost.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/serialization/document.h"

namespace PlayerControl {

struct SaveFileRead {
  // Unreadable: the file is there but could not be read (no permission, an I/O error). Nothing is known of
  // its bytes, so it must be neither kept aside nor written over. Rejected: its bytes were read and refused.
  enum class Status { Missing, Read, Rejected, Unreadable };
  Status status = Status::Missing;
  zk::nrbf::Document document;
  std::string error;  // why it was rejected or could not be read
};

SaveFileRead ReadSaveFile(const std::filesystem::path& file);

// Serialises and replaces the file atomically, creating its folder. False, with the reason, on failure (the
// writer has logged and counted it).
bool WriteSaveFile(const std::filesystem::path& file, const zk::nrbf::Document& doc, std::string* error = nullptr);
// The same for bytes already serialised.
bool WriteSaveBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr);

// Renames the file to "<name>.bad-<UTC time>" beside it (falls back to a copy) and logs it. Returns the new
// path, or an empty one when the file could not be kept.
std::filesystem::path KeepRejectedFile(const std::filesystem::path& file);

}  // namespace PlayerControl
