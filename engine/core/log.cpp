#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <map>

namespace zk::log {
namespace {

struct Capture;

// A sink that fans messages out to the console and to any live captures.
class FanoutSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  FanoutSink() { console_->set_pattern("[%n] %l: %v"); }
  void addCapture(Capture* c) {
    std::lock_guard lock(mutex_);
    captures_.push_back(c);
  }
  void removeCapture(Capture* c) {
    std::lock_guard lock(mutex_);
    std::erase(captures_, c);
  }
  bool quiet() const { return quietCount_ > 0; }
  int quietCount_ = 0;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override { console_->flush(); }

 private:
  std::vector<Capture*> captures_;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_st> console_ = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
};

struct Capture {
  mutable std::mutex mutex;
  std::vector<Record> records;
};

void FanoutSink::sink_it_(const spdlog::details::log_msg& msg) {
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
  std::lock_guard lock(impl_->capture.mutex);
  return impl_->capture.records;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

size_t LogCapture::count(std::string_view text) const {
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
