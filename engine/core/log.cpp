#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <map>
#include <string_view>

namespace zk::log {
namespace {

struct Capture;

// A sink that fans messages out to the console and to any live captures. A message identical to the one
// before it (same module, level and text) is only counted; the count is written as one more line when a
// different message comes, at flush and at exit, so an error that repeats every frame costs one line.
class FanoutSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  FanoutSink() { console_->set_pattern("[%n] %l: %v"); }
  ~FanoutSink() override {
    std::lock_guard lock(mutex_);
    emitRepeats();
  }
  // A capture starts a fresh view: what was logged before it is not counted against what it sees.
  void addCapture(Capture* c) {
    std::lock_guard lock(mutex_);
    forgetLast();
    captures_.push_back(c);
  }
  void removeCapture(Capture* c) {
    std::lock_guard lock(mutex_);
    forgetLast();
    std::erase(captures_, c);
  }
  bool quiet() const { return quietCount_ > 0; }
  // Writes the count of repeats still held back (a capture being read wants the whole picture).
  void flushRepeats() {
    std::lock_guard lock(mutex_);
    emitRepeats();
  }
  int quietCount_ = 0;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {
    emitRepeats();
    console_->flush();
  }

 private:
  bool repeatsLast(const spdlog::details::log_msg& msg) const {
    return hasLast_ && msg.level == lastLevel_ &&
           std::string_view(msg.payload.data(), msg.payload.size()) == lastText_ &&
           std::string_view(msg.logger_name.data(), msg.logger_name.size()) == lastModule_;
  }
  void emitRepeats();
  void forgetLast() {
    emitRepeats();
    hasLast_ = false;
  }
  void deliver(const spdlog::details::log_msg& msg);

  // The last message delivered; assign() reuses the strings' capacity, so remembering it rarely allocates.
  bool hasLast_ = false;
  spdlog::level::level_enum lastLevel_ = spdlog::level::off;
  std::string lastModule_;
  std::string lastText_;
  std::size_t repeats_ = 0;

  std::vector<Capture*> captures_;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> console_ =
      std::make_shared<spdlog::sinks::stderr_color_sink_st>();
};

struct Capture {
  mutable std::mutex mutex;
  std::vector<Record> records;
};

void FanoutSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (repeatsLast(msg)) {
    repeats_++;
    return;
  }
  emitRepeats();
  hasLast_ = true;
  lastLevel_ = msg.level;
  lastModule_.assign(msg.logger_name.data(), msg.logger_name.size());
  lastText_.assign(msg.payload.data(), msg.payload.size());
  deliver(msg);
}

void FanoutSink::emitRepeats() {
  if (repeats_ == 0) return;
  std::string text = fmt::format("{} (repeated {} more times)", lastText_, repeats_);
  repeats_ = 0;
  deliver(spdlog::details::log_msg(lastModule_, lastLevel_, text));
}

void FanoutSink::deliver(const spdlog::details::log_msg& msg) {
  for (Capture* c : captures_) {
    std::lock_guard lock(c->mutex);
    c->records.push_back({std::string(msg.logger_name.begin(), msg.logger_name.end()), msg.level,
                          std::string(msg.payload.begin(), msg.payload.end())});
  }
  if (!quiet()) console_->log(msg);
}

struct Registry {
  std::mutex mutex;
  std::shared_ptr<FanoutSink> sink = std::make_shared<FanoutSink>();
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
  spdlog::level::level_enum level = spdlog::level::info;

  Registry() {
    if (const char* env = std::getenv("ZK_LOG_LEVEL")) level = spdlog::level::from_str(env);
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::shared_ptr<spdlog::logger> get(std::string_view module) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(module);
  if (it != r.loggers.end()) return it->second;
  auto logger = std::make_shared<spdlog::logger>(std::string(module), r.sink);
  logger->set_level(r.level);
  r.loggers.emplace(std::string(module), logger);
  return logger;
}

void setLevel(spdlog::level::level_enum level) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.level = level;
  for (auto& [name, logger] : r.loggers) logger->set_level(level);
}

struct LogCapture::Impl {
  Capture capture;
  bool quiet;
};

LogCapture::LogCapture(bool quiet) : impl_(std::make_shared<Impl>()) {
  impl_->quiet = quiet;
  auto& sink = registry().sink;
  sink->addCapture(&impl_->capture);
  if (quiet) sink->quietCount_++;
}

LogCapture::~LogCapture() {
  auto& sink = registry().sink;
  sink->removeCapture(&impl_->capture);
  if (impl_->quiet) sink->quietCount_--;
}

std::vector<Record> LogCapture::records() const {
  registry().sink->flushRepeats();
  std::lock_guard lock(impl_->capture.mutex);
  return impl_->capture.records;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

size_t LogCapture::count(std::string_view text) const {
  registry().sink->flushRepeats();
  std::lock_guard lock(impl_->capture.mutex);
  size_t n = 0;
  for (const auto& r : impl_->capture.records)
    if (r.text.find(text) != std::string::npos) n++;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(impl_->capture.mutex);
  impl_->capture.records.clear();
}

}  // namespace zk::log
