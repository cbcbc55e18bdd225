#pragma once
// Tells when one file in a folder was written, replaced or removed, without blocking and without polling
// the disk: editors usually write a new file and rename it over the old one, so the folder is watched, not
// the file. Where the system offers no watch (or the folder cannot be watched) it logs once and never reports.
#include <filesystem>
#include <string>

namespace zk::platform {

class FileChangeWatcher {
 public:
  FileChangeWatcher(const std::filesystem::path& folder, std::string fileName);
  ~FileChangeWatcher();
  FileChangeWatcher(const FileChangeWatcher&) = delete;
  FileChangeWatcher& operator=(const FileChangeWatcher&) = delete;

  bool watching() const { return fd_ >= 0; }
  // True once for any number of changes since the last call.
  bool takeChange();

 private:
  std::string fileName_;
  int fd_ = -1;
  alignas(8) char buffer_[4096];  // kept: reading events allocates nothing
};

}  // namespace zk::platform
