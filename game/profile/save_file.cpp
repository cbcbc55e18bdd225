#include "game/profile/save_file.h"

#include <ctime>

#include "engine/core/atomic_write.h"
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
    std::string why = file.string() + ": cannot serialise the record: " + bytes.error().describe();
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

}  // namespace PlayerControl
