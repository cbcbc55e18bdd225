/*
 * Collects the system's change events for a folder and reduces them to one yes or no for a single
 * file name. On Linux it reads a non-blocking inotify descriptor, where -1 means no watch;
 * elsewhere the answer stays false.
 */
#include "platform/publisher_sdk/file_change_watcher.h"

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace zk::platform {

FileChangeWatcher::FileChangeWatcher(const std::filesystem::path& folder, std::string fileName)
    : fileName_(std::move(fileName)) {
#ifdef __linux__
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    log::get("sdk")->warn("cannot watch {} for changes: {}", (folder / fileName_).string(), std::strerror(errno));
    return;
  }
  // A rename over the file arrives as a move into the folder, a direct save as a close after
  // writing.
  if (inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
    log::get("sdk")->warn("cannot watch {} for changes: {}", (folder / fileName_).string(), std::strerror(errno));
    close(fd_);
    fd_ = -1;
  }
#else
  log::get("sdk")->info("no file watch on this system: {} is read at start and on fetches only",
                        (folder / fileName_).string());
#endif
}

FileChangeWatcher::~FileChangeWatcher() {
#ifdef __linux__
  if (fd_ >= 0) close(fd_);
#endif
}

bool FileChangeWatcher::takeChange() {
  bool changed = false;
#ifdef __linux__
  if (fd_ < 0) return false;
  // Drains the queue, so a burst of saves gives one report.
  for (;;) {
    ssize_t n = read(fd_, buffer_, sizeof buffer_);
    if (n <= 0) break;  // EAGAIN: nothing more queued
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer_ + at);
      if (event->len > 0 && fileName_ == event->name) changed = true;
      // Events vary in size: the header is followed by len bytes of padded name.
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
#endif
  return changed;
}

}  // namespace zk::platform
