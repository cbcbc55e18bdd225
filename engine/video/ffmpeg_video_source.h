#pragma once
// The real clip source: opens an http(s) URL, probes it and decodes its first video stream to RGBA on one
// worker thread of its own. The main thread only swaps finished frames out of a small queue, so no call
// here waits on the network; close() and destruction interrupt the worker's network waits and leave it to
// finish on its own. A read that stalls mid-clip holds the last frame until then.
// Headless (decodeFrames false) it opens and probes only: the clip's length comes from the container.
#include <memory>
#include <string>

#include "engine/video/video_source.h"

namespace zk::video {

struct FfmpegSourceOptions {
  bool decodeFrames = true;
  double openTimeoutSeconds = 10.0;  // opening and probing together, then the attempt fails
};

class FfmpegVideoSource : public VideoSource {
 public:
  explicit FfmpegVideoSource(FfmpegSourceOptions options = {});
  ~FfmpegVideoSource() override;
  FfmpegVideoSource(const FfmpegVideoSource&) = delete;
  FfmpegVideoSource& operator=(const FfmpegVideoSource&) = delete;

  void open(const std::string& url) override;
  SourceStatus status() const override;
  std::string error() const override;
  double duration() const override;
  bool present(double t, Texture* out) override;
  void rewind() override;
  void close() override;

  // Decoded frames waiting for their time; the worker stays this far ahead of the clock at most.
  int framesAhead() const;
  static constexpr int kQueuedFrames = 3;

  struct Shared;  // what the worker and the main thread both touch

 private:
  FfmpegSourceOptions options_;
  std::shared_ptr<Shared> shared_;
  std::string refused_;  // set when open() refused the URL before any work started
};

// "scheme://host[:port]" of a URL, without user info, path or query (which may hold keys): what errors and
// logs may show.
std::string redactedUrl(const std::string& url);

SourceFactory ffmpegSourceFactory();

}  // namespace zk::video
