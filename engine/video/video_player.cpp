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
  if (source_) return true;
  if (slot().factory) source_ = slot().factory(slot().decodeFrames);
  return source_ != nullptr;
}

void VideoPlayer::fail(const std::string& why) {
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  error_ = why;
  log::get("video")->warn("video player: {}", why);
  errorReceived.invoke(error_);
}

void VideoPlayer::prepare() {
  if (preparing_ || prepared_) return;
  error_.clear();
  if (url_.empty()) return fail("no URL to play");
  if (!ensureSource()) return fail("no video decoder in this build");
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
  playing_ = prepared_ = preparing_ = playWhenPrepared_ = false;
  clock_ = 0;
  if (source_) source_->close();
}

void VideoPlayer::rewind() {
  clock_ = 0;
  if (source_ && prepared_) source_->rewind();
}

void VideoPlayer::update() {
  if (!source_) return;
  if (preparing_) {
    switch (source_->status()) {
      case SourceStatus::Ready:
        preparing_ = false;
        prepared_ = true;
        if (playWhenPrepared_) playing_ = true;
        playWhenPrepared_ = false;
        prepareCompleted.invoke();
        break;
      case SourceStatus::Failed:
        fail(source_->error());
        return;
      default:
        return;
    }
  }
  if (!playing_ || !prepared_) return;
  clock_ += world().time().unscaledDeltaTime;
  if (!source_->present(clock_, target_.get())) return;
  if (looping_) {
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
