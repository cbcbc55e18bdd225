#pragma once
// One clip behind a VideoPlayer: opened and decoded off the main thread, asked for frames on it. The
// FFmpeg source is the real one; tests use FakeVideoSource. Every call here is made on the main thread and
// returns at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace zk::video {

enum class SourceStatus { Idle, Opening, Ready, Failed };

class VideoSource {
 public:
  virtual ~VideoSource() = default;
  // Starts opening url (probing, finding the stream) in the background; a later open() replaces it.
  virtual void open(const std::string& url) = 0;
  virtual SourceStatus status() const = 0;
  // Why the source failed, when status() is Failed (never holds a query string).
  virtual std::string error() const = 0;
  // Length in seconds; 0 until Ready.
  virtual double duration() const = 0;
  // Writes the frame shown at playback time t (seconds from the clip's start) into out, when it differs
  // from the one last written; out may be null (headless: the clock runs, nothing is decoded to pixels).
  // Returns true once t has passed the clip's end.
  virtual bool present(double t, Texture* out) = 0;
  // Back to the first frame (decoding restarts from it).
  virtual void rewind() = 0;
  // Stops the background work and forgets the clip.
  virtual void close() = 0;
};

// Makes the source of each new player. decodeFrames is false headless.
using SourceFactory = std::function<std::unique_ptr<VideoSource>(bool decodeFrames)>;

}  // namespace zk::video
