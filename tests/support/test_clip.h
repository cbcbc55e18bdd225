#pragma once
// Short clips made at test time with libavcodec's own MPEG-4 encoder, in an MP4 file held in memory:
// colour bars that slide sideways and a disc that crosses the picture, so every frame differs.
#include <string>

namespace zk::testing {

struct ClipSpec {
  int width = 64, height = 48;  // even sides
  int fps = 10;
  double seconds = 1.0;
};

// The clip's bytes, or an empty string (with the reason in *error when given) when encoding failed.
std::string makeTestClip(const ClipSpec& spec, std::string* error = nullptr);

}  // namespace zk::testing
