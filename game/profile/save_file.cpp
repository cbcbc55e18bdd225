/*
 * Loads a save into a document with a status that tells the failures apart, and replaces saves
 * through an atomic write. A document is serialised in full before the disk is touched, so one
 * that cannot be serialised leaves the existing file alone. Moving a rejected file aside is a
 * separate step, which the caller must take before writing over it.
 */
#include "game/profile/save_file.h"

#include "engine/core/atomic_write.h"
#include "engine/core/file_read.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"
#include "engine/serialization/file_bytes.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"

namespace PlayerControl {

namespace fs = std::filesystem;

namespace {
auto saveFileLog() { return zk::log::get("save"); }
}  // namespace

SaveFileRead ReadSaveFile(const fs::path& file) {
  SaveFileRead out;
  zk::FileContents bytes = zk::readFileContents(file, zk::nrbf::kDefaultMaxFileSize);
  // A missing file returns the default result, with no error text. A file over the size limit
  // counts as Rejected, the same as one that does not parse.
  switch (bytes.status) {
    case zk::FileContents::Status::Read:
      break;
    case zk::FileContents::Status::Missing:
      return out;
    case zk::FileContents::Status::Unreadable:
      out.status = SaveFileRead::Status::Unreadable;
      out.error = std::move(bytes.error);
      return out;
    case zk::FileContents::Status::TooLarge:
      out.status = SaveFileRead::Status::Rejected;
      out.error = std::move(bytes.error);
      return out;
  }
  const std::string name = file.filename().string();
  zk::nrbf::ReadOptions options;
  options.source = name;
  auto doc =
      zk::nrbf::read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.bytes.data()), bytes.bytes.size()), options);
  if (!doc) {
    out.status = SaveFileRead::Status::Rejected;
    out.error = doc.error().describe();
    return out;
  }
  out.status = SaveFileRead::Status::Read;
  out.document = std::move(*doc);
  return out;
}

bool WriteSaveFile(const fs::path& file, const zk::nrbf::Document& doc, std::string* error) {
  auto bytes = zk::nrbf::write(doc);
  if (!bytes) {
    std::string why = file.string() + ": cannot serialise the record: " + bytes.error().describe();
    // The atomic writer is never reached on this path, so the failure has to be recorded here.
    zk::recordSaveFailure(why);
    if (error) *error = std::move(why);
    return false;
  }
  return WriteSaveBytes(file, *bytes, error);
}

bool WriteSaveBytes(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
  auto written = zk::writeFileAtomic(file, bytes, {.createDirectories = true});
  if (!written) {
    if (error) *error = written.error();
    return false;
  }
  return true;
}

// An empty path from keepAside means failure. Both outcomes are logged as errors, since the save
// was unusable either way.
fs::path KeepRejectedFile(const fs::path& file) {
  std::string error;
  fs::path aside = zk::keepAside(file, &error);
  if (aside.empty())
    saveFileLog()->error("cannot keep the rejected save {} aside: {}", file.string(), error);
  else
    saveFileLog()->error("the save {} could not be read; kept as {} before it is replaced", file.string(),
                         aside.string());
  return aside;
}

}  // namespace PlayerControl
