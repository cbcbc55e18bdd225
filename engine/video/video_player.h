#pragma once
// A video player component: a URL source, prepare, play, stop, rewind to the first frame, a prepared flag,
// the last error, and three events delivered on the main thread in the player's frame callback:
// prepare completed, error, and end reached (fired at the end of every pass, looping or not).
// Frames go into the target texture; without one (headless) only the clock and the events run.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_event.h"
#include "engine/video/video_source.h"

namespace zk::video {

class VideoPlayer : public Component {
 public:
  // The factory every new player takes its source from (the app installs the FFmpeg one; tests a fake).
  // Without one a player fails to prepare with a logged error.
  static void setSourceFactory(SourceFactory factory, bool decodeFrames);
  static void resetSourceFactory();

  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& url() const { return url_; }
  void setLooping(bool on) { looping_ = on; }
  bool looping() const { return looping_; }
  void setTargetTexture(TexturePtr texture) { target_ = std::move(texture); }
  const TexturePtr& targetTexture() const { return target_; }

  // Opens the URL; prepareCompleted or errorReceived follows in a later frame.
  void prepare();
  // Plays from the current position; prepares first when not prepared (playing starts once it is).
  void play();
  // Stops and forgets the clip: isPrepared() turns false.
  void stop();
  // Back to frame 0; keeps playing if it was.
  void rewind();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  double time() const { return clock_; }
  const std::string& lastError() const { return error_; }

  ui::UiEvent<> prepareCompleted;
  ui::UiEvent<const std::string&> errorReceived;
  ui::UiEvent<> loopPointReached;

  void update() override;
  void onDestroy() override;

 private:
  bool ensureSource();
  void fail(const std::string& why);

  std::unique_ptr<VideoSource> source_;
  TexturePtr target_;
  std::string url_;
  std::string error_;
  double clock_ = 0;
  bool looping_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool errorPending_ = false;  // failed inside prepare(): told in the next update()
};

}  // namespace zk::video
