#pragma once
// A scripted clip for tests: it opens at once (or fails with the set error) on the next status poll, lasts
// `length` seconds, and fills a frame with a colour that changes every second, so a test can tell frames apart.
#include <string>

#include "engine/video/video_source.h"

namespace zk::video {

class FakeVideoSource : public VideoSource {
 public:
  struct Script {
    double length = 2.0;
    std::string failWith;  // non-empty: open fails with this error
    int width = 16, height = 9;
    int* opens = nullptr;  // counts open() calls when set
  };
  explicit FakeVideoSource(Script s) : script_(std::move(s)) {}

  void open(const std::string& url) override {
    url_ = url;
    if (script_.opens) ++*script_.opens;
    status_ = script_.failWith.empty() ? SourceStatus::Ready : SourceStatus::Failed;
  }
  SourceStatus status() const override { return status_; }
  std::string error() const override { return script_.failWith; }
  double duration() const override { return status_ == SourceStatus::Ready ? script_.length : 0; }
  bool present(double t, Texture* out) override {
    int second = int(t);
    if (out && second != lastSecond_) {
      if (out->beginWrite(script_.width, script_.height)) out->fill(Color{float(second % 2), 0.5f, 0.25f, 1});
      lastSecond_ = second;
    }
    return t >= script_.length;
  }
  void rewind() override { lastSecond_ = -1; }
  void close() override { status_ = SourceStatus::Idle; }

  const std::string& url() const { return url_; }

 private:
  Script script_;
  std::string url_;
  SourceStatus status_ = SourceStatus::Idle;
  int lastSecond_ = -1;
};

}  // namespace zk::video
