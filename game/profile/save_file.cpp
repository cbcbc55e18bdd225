#include "game/profile/save_file.h"

#include <ctime>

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
  std::error_code ec;
  if (!fs::exists(file, ec)) return out;
  auto bytes = zk::nrbf::readFileBytes(file);
  if (!bytes) {
    out.status = SaveFileRead::Status::Rejected;
    out.error = bytes.error().message;
    return out;
  }
  auto doc = zk::nrbf::read(*bytes);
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
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  fs::path aside = file.string() + ".bad-" + stamp;
  for (int i = 1; fs::exists(aside, ec); i++) aside = file.string() + ".bad-" + stamp + "-" + std::to_string(i);
  fs::rename(file, aside, ec);
  if (ec) {
    std::error_code copyEc;
    fs::copy_file(file, aside, copyEc);
    if (copyEc) {
      saveFileLog()->error("cannot keep the rejected save {} aside: {}", file.string(), ec.message());
      return {};
    }
  }
  saveFileLog()->warn("the save {} could not be read; kept as {} before it is replaced", file.string(), aside.string());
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
