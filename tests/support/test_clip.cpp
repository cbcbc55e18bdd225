/*
 * Encodes a generated moving picture as MPEG-4 and returns the finished MP4 as a string of bytes.
 * makeTestClip sets up an Encoder, then for each frame paint draws into one reused AVFrame and
 * push takes it through the codec and muxer into MemoryFile. The header must precede the packets,
 * and the encoder must be drained before the trailer. A failed step returns an empty string, and
 * the Encoder's destructor frees whatever was set up so far.
 */
#include "tests/support/test_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace zk::testing {

namespace {

// A seekable byte sink: the MP4 muxer goes back to patch sizes once the data is written.
struct MemoryFile {
  std::string bytes;
  int64_t pos = 0;

  static int write(void* opaque, uint8_t* buf, int size) {
    auto* f = static_cast<MemoryFile*>(opaque);
    // Grows only when the write passes the end: 8 bytes at position 40 of a 1000-byte file replace
    // bytes 40 to 47 and leave the size alone.
    if (size_t(f->pos) + size_t(size) > f->bytes.size()) f->bytes.resize(size_t(f->pos) + size_t(size));
    std::memcpy(f->bytes.data() + f->pos, buf, size_t(size));
    f->pos += size;
    return size;
  }
  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(opaque);
    // The force flag may be combined with whence, so it is masked off first. A size query answers
    // without moving pos.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return int64_t(f->bytes.size());
      case SEEK_SET:
        f->pos = offset;
        break;
      case SEEK_CUR:
        f->pos += offset;
        break;
      case SEEK_END:
        f->pos = int64_t(f->bytes.size()) + offset;
        break;
      default:
        return -1;
    }
    return f->pos;
  }
};

struct Yuv {
  uint8_t y, u, v;
};
// White, yellow, cyan, green, magenta, red, blue, black.
constexpr Yuv kBars[] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                         {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128}};

void paint(AVFrame* f, int index, const ClipSpec& spec) {
  const int w = spec.width, h = spec.height;
  const int barWidth = std::max(1, w / 8);
  // Whole pixels per frame, at least one so that the bars always move: 64 wide at 10 fps gives 64
  // / 20 = 3.
  const int shift = index * std::max(1, w / (2 * spec.fps));
  // Starts at 0 and stays below 1: in a 10-frame clip 64 wide, the last frame has 0.9 and the
  // disc's centre at x = 57.
  const double progress = double(index) / std::max(1.0, spec.seconds * spec.fps);
  const int cx = int(progress * w), cy = h / 2, r = std::max(2, h / 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      const Yuv c = disc ? Yuv{128, 128, 128} : kBars[((x + shift) / barWidth) % 8];
      f->data[0][y * f->linesize[0] + x] = c.y;
      // 4:2:0 keeps one chroma sample for each 2x2 block, taken here from its top left pixel. Rows
      // step by linesize, which may exceed the width.
      if (x % 2 == 0 && y % 2 == 0) {
        f->data[1][(y / 2) * f->linesize[1] + x / 2] = c.u;
        f->data[2][(y / 2) * f->linesize[2] + x / 2] = c.v;
      }
    }
  }
}

// The I/O context keeps the address of file, so an Encoder must stay where it was built.
struct Encoder {
  MemoryFile file;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  AVStream* stream = nullptr;

  ~Encoder() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format) {
      if (format->pb) {
        // The I/O context was allocated by hand, so it is freed by hand before the format context.
        // The buffer is reached through pb because libavformat may have replaced the original.
        av_freep(&format->pb->buffer);
        avio_context_free(&format->pb);
      }
      avformat_free_context(format);
    }
  }

  // Sends one frame (null: the end) and writes out every packet the encoder has ready.
  int push(AVFrame* f) {
    int r = avcodec_send_frame(codec, f);
    while (r >= 0) {
      r = avcodec_receive_packet(codec, packet);
      // Neither is an error: the encoder wants another frame, or it is fully drained.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
      if (r < 0) return r;
      if (packet->duration <= 0) packet->duration = 1;  // one frame: the container's length counts the last one
      // Timestamps leave the encoder in ticks of 1/fps, but the muxer may have picked another
      // stream time base when it wrote the header.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      r = av_interleaved_write_frame(format, packet);
    }
    return r;
  }
};

std::string failure(std::string* error, const std::string& why) {
  if (error) *error = why;
  return {};
}

}  // namespace

std::string makeTestClip(const ClipSpec& spec, std::string* error) {
  if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 || spec.fps <= 0 || spec.seconds <= 0) {
    return failure(error, "a clip needs even positive sides, a frame rate and a length");
  }
  Encoder e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "mp4", nullptr) < 0) return failure(error, "no mp4 muxer");
  const AVCodec* mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!mpeg4) return failure(error, "no MPEG-4 encoder");
  e.codec = avcodec_alloc_context3(mpeg4);
  e.codec->width = spec.width;
  e.codec->height = spec.height;
  e.codec->time_base = AVRational{1, spec.fps};
  e.codec->framerate = AVRational{spec.fps, 1};
  e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  e.codec->gop_size = spec.fps;
  // Asks for a constant quantiser, 4, instead of a target bit rate.
  e.codec->flags |= AV_CODEC_FLAG_QSCALE;
  e.codec->global_quality = FF_QP2LAMBDA * 4;
  // Must be set before the encoder opens, as it decides whether the codec headers go into
  // extradata, which is then copied to the stream.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, mpeg4, nullptr) < 0) return failure(error, "cannot open the MPEG-4 encoder");
  e.stream = avformat_new_stream(e.format, nullptr);
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);
  e.stream->time_base = e.codec->time_base;

  constexpr int kIoBuffer = 1 << 16;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
  e.format->pb = avio_alloc_context(buffer, kIoBuffer, 1, &e.file, nullptr, &MemoryFile::write, &MemoryFile::seek);
  if (avformat_write_header(e.format, nullptr) < 0) return failure(error, "cannot write the header");

  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = spec.width;
  e.frame->height = spec.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return failure(error, "out of memory");
  // Rounds to the nearest frame, with at least one: 0.01 s at 10 fps still gives a frame.
  const int frames = std::max(1, int(spec.seconds * spec.fps + 0.5));
  for (int i = 0; i < frames; ++i) {
    // The encoder may still hold the last picture's buffer; this gives paint a private one in that
    // case.
    if (av_frame_make_writable(e.frame) < 0) return failure(error, "out of memory");
    paint(e.frame, i, spec);
    e.frame->pts = i;
    if (e.push(e.frame) < 0) return failure(error, "encoding failed");
  }
  if (e.push(nullptr) < 0 || av_write_trailer(e.format) < 0) return failure(error, "cannot finish the clip");
  // Empties the I/O buffer into file before its bytes are moved out.
  avio_flush(e.format->pb);
  return std::move(e.file.bytes);
}

}  // namespace zk::testing
