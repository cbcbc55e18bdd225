#include "engine/video/ffmpeg_video_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace zk::video {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQueued = FfmpegVideoSource::kQueuedFrames;
constexpr int kBuffers = kQueued + 2;  // and the one the worker fills, and the one present() copies
// Nested opens (redirects, playlists) inherit the list, so a remote "http" URL cannot reach a file.
constexpr const char* kProtocols = "http,https,tcp,tls";

// The URL's scheme in lower case, or empty when it does not start with one.
std::string schemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // FFmpeg's own messages may quote whole URLs, keys included; our errors say what failed instead.
    av_log_set_level(AV_LOG_QUIET);
    avformat_network_init();
  });
}

}  // namespace

struct FfmpegVideoSource::Shared {
  struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    double time = 0;
  };

  std::thread thread;
  std::atomic<bool> abort{false};
  std::atomic<bool> opening{true};
  std::atomic<bool> finished{false};
  Clock::time_point openDeadline;

  std::mutex mutex;
  std::condition_variable wake;  // the worker waits for room in the queue, a rewind or the end
  // A slot of frames belongs to whoever took its index: the worker from free, present() from ready.
  std::vector<Frame> frames = std::vector<Frame>(kBuffers);
  // Under mutex from here on.
  SourceStatus status = SourceStatus::Opening;
  std::string error;
  double duration = 0;
  std::vector<int> free, ready;  // indices into frames; ready in presentation order
  // Set by rewind() until the worker has taken it: whatever the worker decoded meanwhile is dropped.
  bool rewindWanted = false;
  bool decodedAll = false;  // the worker reached the clip's last frame in this pass
  double endTime = 0;       // when the last frame queued in this pass stops showing

  void fail(const std::string& why) {
    std::lock_guard<std::mutex> lock(mutex);
    status = SourceStatus::Failed;
    error = why;
  }
};

namespace {

using Shared = FfmpegVideoSource::Shared;

int interrupted(void* opaque) {
  auto* s = static_cast<Shared*>(opaque);
  if (s->abort.load()) return 1;
  return s->opening.load() && Clock::now() > s->openDeadline ? 1 : 0;
}

// Workers that close() left behind: each is joined once it has finished (it is told to stop, and FFmpeg's
// interrupt callback ends its waits on the network). At exit one still busy (a name lookup cannot be
// interrupted) is let go rather than waited for.
class Reaper {
 public:
  void retire(std::shared_ptr<Shared> s) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(retired_, [](const std::shared_ptr<Shared>& r) {
      if (!r->finished.load()) return false;
      r->thread.join();
      return true;
    });
    retired_.push_back(std::move(s));
  }
  ~Reaper() {
    for (auto& r : retired_) {
      if (r->finished.load()) {
        r->thread.join();
      } else {
        r->thread.detach();  // it holds its own reference to what it touches
      }
    }
  }

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<Shared>> retired_;
};

Reaper& reaper() {
  static Reaper r;
  return r;
}

class Worker {
 public:
  Worker(std::shared_ptr<Shared> s, std::string url, std::string where, FfmpegSourceOptions options)
      : s_(std::move(s)), url_(std::move(url)), where_(std::move(where)), options_(options) {}

  void run() {
    if (openAndProbe() && options_.decodeFrames) decodeUntilClosed();
    scaler_.reset();
    decoder_.reset();
    format_.reset();
    s_->finished = true;  // only now, so the join that follows is quick
  }

 private:
  bool failed(const std::string& stage, int code) {
    if (s_->abort) return false;
    const bool late = s_->opening && Clock::now() > s_->openDeadline;
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", options_.openTimeoutSeconds);
    s_->fail(where_ + ": " +
             (late ? "timed out opening after " + std::string(limit) + " s"
                   : stage + (code ? ": " + avError(code) : std::string())));
    return false;
  }

  bool openAndProbe() {
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) return failed("out of memory", 0);
    raw->interrupt_callback = {&interrupted, s_.get()};
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", kProtocols, 0);
    int r = avformat_open_input(&raw, url_.c_str(), nullptr, &opts);  // frees raw when it fails
    av_dict_free(&opts);
    if (r < 0) return failed("cannot open", r);
    format_.reset(raw);
    if ((r = avformat_find_stream_info(raw, nullptr)) < 0) return failed("cannot read the stream", r);
    // The first video stream; a cover picture stored as one is not a video.
    for (unsigned i = 0; i < raw->nb_streams && !stream_; ++i) {
      const AVStream* st = raw->streams[i];
      if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        stream_ = raw->streams[i];
      }
    }
    if (!stream_) return failed("no video stream", 0);
    const AVCodecParameters* par = stream_->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return failed(std::string("no decoder for ") + avcodec_get_name(par->codec_id), 0);
    if (par->width <= 0 || par->height <= 0 || par->width > Texture::kMaxSide || par->height > Texture::kMaxSide) {
      return failed("refused a video of " + std::to_string(par->width) + "x" + std::to_string(par->height) + " (1.." +
                        std::to_string(Texture::kMaxSide) + " a side)",
                    0);
    }
    double length = 0;
    if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0) {
      length = double(raw->duration) / AV_TIME_BASE;
    } else if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0) {
      length = double(stream_->duration) * av_q2d(stream_->time_base);
    }
    if (options_.decodeFrames) {
      decoder_.reset(avcodec_alloc_context3(codec));
      if (!decoder_) return failed("out of memory", 0);
      if ((r = avcodec_parameters_to_context(decoder_.get(), par)) < 0) return failed("bad codec parameters", r);
      decoder_->thread_count = 1;  // one worker thread per source, the decoder's own included
      if ((r = avcodec_open2(decoder_.get(), codec, nullptr)) < 0) return failed("cannot open the decoder", r);
      // Every buffer at the clip's size now, so playback allocates nothing however far ahead the worker gets.
      for (Shared::Frame& f : s_->frames) f.rgba.resize(size_t(par->width) * size_t(par->height) * 4);
    } else if (length <= 0) {
      // Headless the clock alone ends a pass, so a clip without a length would never end.
      return failed("the container gives no length", 0);
    }
    s_->opening = false;
    std::lock_guard<std::mutex> lock(s_->mutex);
    if (s_->abort) return false;
    s_->duration = length;
    s_->status = SourceStatus::Ready;
    return true;
  }

  void decodeUntilClosed() {
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!frame || !packet) return;
    const AVRational fps = stream_->avg_frame_rate.num > 0 ? stream_->avg_frame_rate : stream_->r_frame_rate;
    frameStep_ = fps.num > 0 && fps.den > 0 ? av_q2d(av_inv_q(fps)) : 1.0 / 25;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(s_->mutex);
        s_->wake.wait(lock, [&] {
          return s_->abort || s_->rewindWanted ||
                 (!decodedAll_ && !s_->free.empty() && int(s_->ready.size()) < kQueued);
        });
        if (s_->abort) return;
        if (s_->rewindWanted) {
          s_->rewindWanted = false;
          lock.unlock();
          seekToStart();
          continue;
        }
      }
      int r = avcodec_receive_frame(decoder_.get(), frame.get());
      if (r == AVERROR(EAGAIN) && !drained_) {
        feedOnePacket(packet.get());
      } else if (r == 0) {
        queue(frame.get());
        av_frame_unref(frame.get());
      } else {
        // The decoder is empty after the last packet, or broke on a bad one: the clip ends where it got to.
        decodedAll_ = true;
        std::lock_guard<std::mutex> lock(s_->mutex);
        if (!s_->rewindWanted) s_->decodedAll = true;
      }
    }
  }

  void feedOnePacket(AVPacket* packet) {
    if (av_read_frame(format_.get(), packet) < 0) {
      avcodec_send_packet(decoder_.get(), nullptr);  // end of input (or a broken one): take what is decoded
      drained_ = true;
      return;
    }
    // A packet the decoder refuses is skipped; the next key frame recovers.
    if (packet->stream_index == stream_->index) avcodec_send_packet(decoder_.get(), packet);
    av_packet_unref(packet);
  }

  void seekToStart() {
    const int64_t start = stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0;
    if (av_seek_frame(format_.get(), stream_->index, start, AVSEEK_FLAG_BACKWARD) < 0) {
      // The clip cannot restart: it ends at once again rather than freezing the player.
      decodedAll_ = true;
      std::lock_guard<std::mutex> lock(s_->mutex);
      s_->decodedAll = true;
      return;
    }
    avcodec_flush_buffers(decoder_.get());
    decodedAll_ = drained_ = false;
    nextTime_ = 0;
  }

  void queue(const AVFrame* frame) {
    const int w = frame->width, h = frame->height;
    if (w <= 0 || h <= 0 || w > Texture::kMaxSide || h > Texture::kMaxSide) return;
    const int64_t start = stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0;
    const double base = av_q2d(stream_->time_base);
    const double time = frame->best_effort_timestamp != AV_NOPTS_VALUE
                            ? double(frame->best_effort_timestamp - start) * base
                            : nextTime_;
    nextTime_ = time + (frame->pkt_duration > 0 ? double(frame->pkt_duration) * base : frameStep_);

    scaler_.reset(sws_getCachedContext(scaler_.release(), w, h, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return;
    int slot = 0;
    {
      std::lock_guard<std::mutex> lock(s_->mutex);
      slot = s_->free.back();
      s_->free.pop_back();
    }
    // A slot off the free list is the worker's alone until it is queued.
    Shared::Frame& out = s_->frames[size_t(slot)];
    out.rgba.resize(size_t(w) * size_t(h) * 4);  // keeps its capacity: steady playback allocates nothing
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_.get(), frame->data, frame->linesize, 0, h, planes, strides);
    out.width = w;
    out.height = h;
    out.time = time;
    std::lock_guard<std::mutex> lock(s_->mutex);
    if (s_->rewindWanted) {
      s_->free.push_back(slot);
      return;
    }
    s_->ready.push_back(slot);
    s_->endTime = std::max(s_->endTime, nextTime_);
  }

  std::shared_ptr<Shared> s_;
  std::string url_, where_;
  FfmpegSourceOptions options_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> decoder_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  AVStream* stream_ = nullptr;
  double frameStep_ = 1.0 / 25;
  double nextTime_ = 0;
  bool drained_ = false;     // the decoder was told the input ended
  bool decodedAll_ = false;  // and gave its last frame
};

}  // namespace

std::string redactedUrl(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0) return scheme + ":";
  size_t hostStart = scheme.size() + 3;
  const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  const size_t at = url.rfind('@', hostEnd);
  if (at != std::string::npos && at >= hostStart) hostStart = at + 1;
  return scheme + "://" + url.substr(hostStart, hostEnd - hostStart);
}

FfmpegVideoSource::FfmpegVideoSource(FfmpegSourceOptions options) : options_(options) {
  initOnce();
  reaper();  // built before any worker exists, so it outlives them all at exit
}

FfmpegVideoSource::~FfmpegVideoSource() { close(); }

void FfmpegVideoSource::open(const std::string& url) {
  close();
  const std::string scheme = schemeOf(url);
  if (scheme != "http" && scheme != "https") {
    refused_ = scheme.empty() ? "refused a URL without a scheme (only http and https play)"
                              : "refused the URL scheme '" + scheme + ":' (only http and https play)";
    return;
  }
  if (url.compare(scheme.size(), 3, "://") != 0 || redactedUrl(url).size() <= scheme.size() + 3) {
    refused_ = "refused " + redactedUrl(url) + ": no host";
    return;
  }
  shared_ = std::make_shared<Shared>();
  shared_->openDeadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options_.openTimeoutSeconds));
  shared_->free.reserve(kBuffers);
  shared_->ready.reserve(kBuffers);
  for (int i = 0; i < kBuffers; ++i) shared_->free.push_back(i);
  shared_->thread =
      std::thread([worker = Worker(shared_, url, redactedUrl(url), options_)]() mutable { worker.run(); });
}

SourceStatus FfmpegVideoSource::status() const {
  if (!refused_.empty()) return SourceStatus::Failed;
  if (!shared_) return SourceStatus::Idle;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->status;
}

std::string FfmpegVideoSource::error() const {
  if (!refused_.empty()) return refused_;
  if (!shared_) return {};
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->error;
}

double FfmpegVideoSource::duration() const {
  if (!shared_) return 0;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->status == SourceStatus::Ready ? shared_->duration : 0;
}

bool FfmpegVideoSource::present(double t, Texture* out) {
  if (!shared_) return false;
  Shared& s = *shared_;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (s.status != SourceStatus::Ready) return false;
  if (!options_.decodeFrames) return t >= s.duration;
  // The latest frame that is due; any earlier one was too late to show.
  int due = -1;
  while (!s.ready.empty() && s.frames[size_t(s.ready.front())].time <= t) {
    if (due >= 0) s.free.push_back(due);
    due = s.ready.front();
    s.ready.erase(s.ready.begin());
  }
  const bool ended = s.decodedAll && s.ready.empty() && t >= s.endTime;
  if (due < 0) return ended;
  lock.unlock();
  const Shared::Frame& frame = s.frames[size_t(due)];
  if (out) {
    if (uint8_t* dst = out->beginWrite(frame.width, frame.height)) {
      std::memcpy(dst, frame.rgba.data(), frame.rgba.size());
      out->markChanged();
    }
  }
  lock.lock();
  s.free.push_back(due);
  lock.unlock();
  s.wake.notify_all();
  return ended;
}

void FfmpegVideoSource::rewind() {
  if (!shared_ || !options_.decodeFrames) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (int slot : shared_->ready) shared_->free.push_back(slot);
    shared_->ready.clear();
    shared_->rewindWanted = true;
    shared_->decodedAll = false;
    shared_->endTime = 0;
  }
  shared_->wake.notify_all();
}

int FfmpegVideoSource::framesAhead() const {
  if (!shared_) return 0;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return int(shared_->ready.size());
}

void FfmpegVideoSource::close() {
  refused_.clear();
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->abort = true;
  }
  shared_->wake.notify_all();
  reaper().retire(std::move(shared_));
  shared_.reset();
}

SourceFactory ffmpegSourceFactory() {
  return [](bool decodeFrames) {
    FfmpegSourceOptions options;
    options.decodeFrames = decodeFrames;
    return std::make_unique<FfmpegVideoSource>(options);
  };
}

}  // namespace zk::video
