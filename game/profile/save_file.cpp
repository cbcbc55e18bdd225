#include "game/profile/save_file.h"

#include "engine/core/file_read.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"
#include "engine/serialization/atomic_file.h"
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
    if (error) *error = bytes.error().describe();
    return false;
  }
  auto written = zk::nrbf::writeFileAtomic(file, *bytes, {.createDirectories = true});
  if (!written) {
    if (error) *error = written.error().message;
    return false;
  }
  return true;
}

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

void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = "." + file.filename().string() + ".tmp-";
  fs::directory_iterator it(file.parent_path(), ec);
  if (ec) return;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code tec;
    if (fs::last_write_time(entry.path(), tec) > cutoff || tec) continue;
    fs::remove(entry.path(), tec);
  }
}

}  // namespace PlayerControl
