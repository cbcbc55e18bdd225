/*
 * Takes one clip at a time through opening, playing and ending, with the frame callback doing the
 * work. prepare() asks the source to open the URL and returns; update() polls the source's status,
 * turns Ready or Failed into flags and an event, then advances the clock and passes it to
 * present(). The source comes from a process-wide factory when first needed and is kept across
 * stop() for the next clip.
 */
#include "engine/video/video_player.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::video {

namespace {

struct FactorySlot {
  SourceFactory factory;
  bool decodeFrames = false;
};

FactorySlot& slot() {
  static FactorySlot s;
  return s;
}

}  // namespace

void VideoPlayer::setSourceFactory(SourceFactory factory, bool decodeFrames) {
  slot().factory = std::move(factory);
  slot().decodeFrames = decodeFrames;
}

void VideoPlayer::resetSourceFactory() { slot() = {}; }

bool VideoPlayer::ensureSource() {
  // A source already made is kept, so a factory installed later reaches only players that have
  // none yet.
  if (source_) return true;
  if (slot().factory) source_ = slot().factory(slot().decodeFrames);
  return source_ != nullptr;
}

void VideoPlayer::fail(const std::string& why) {
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  error_ = why;
  log::get("video")->warn("video player: {}", why);
}

void VideoPlayer::prepare() {
  if (preparing_ || prepared_) return;
  error_.clear();
  errorPending_ = false;
  if (url_.empty() || !ensureSource()) {
    fail(url_.empty() ? "no URL to play" : "no video decoder in this build");
    errorPending_ = true;
    return;
  }
  clock_ = 0;
  preparing_ = true;
  source_->open(url_);
}

void VideoPlayer::play() {
  if (prepared_) {
    playing_ = true;
    return;
  }
  playWhenPrepared_ = true;
  prepare();
}

void VideoPlayer::stop() {
  // Clearing errorPending_ drops a failure that update() has not told yet.
  playing_ = prepared_ = preparing_ = playWhenPrepared_ = errorPending_ = false;
  clock_ = 0;
  if (source_) source_->close();
}

void VideoPlayer::rewind() {
  clock_ = 0;
  if (source_ && prepared_) source_->rewind();
}

void VideoPlayer::update() {
  // Even a failure found inside prepare() is told here: a handler that prepares the next clip at once
  // must not recurse into itself.
  if (errorPending_) {
    errorPending_ = false;
    errorReceived.invoke(error_);
    return;
  }
  if (!source_) return;
  if (preparing_) {
    switch (source_->status()) {
      case SourceStatus::Ready:
        preparing_ = false;
        prepared_ = true;
        if (playWhenPrepared_) playing_ = true;
        playWhenPrepared_ = false;
        // The flags are settled before the event and tested again after the switch, so a handler
        // may call stop() or play() and this same frame obeys it.
        prepareCompleted.invoke();
        break;
      case SourceStatus::Failed:
        fail(source_->error());
        errorReceived.invoke(error_);
        return;
      default:
        return;
    }
  }
  if (!playing_ || !prepared_) return;
  clock_ += world().time().unscaledDeltaTime;
  if (!source_->present(clock_, target_.get())) return;
  if (looping_) {
    // The overshoot is dropped: a 10 s clip that ends at 10.02 restarts at 0, not 0.02.
    rewind();
  } else {
    playing_ = false;
  }
  loopPointReached.invoke();
}

void VideoPlayer::onDestroy() {
  if (source_) source_->close();
  source_.reset();
}

}  // namespace zk::video
