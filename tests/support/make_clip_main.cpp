// zk-make-clip OUT --size WxH --seconds S [--fps N]: writes a generated test clip (MP4) for screenshots and
// manual runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/test_clip.h"

// Turns the command line into a ClipSpec, has makeTestClip encode it in memory and writes the
// bytes to OUT, exiting with 2 for bad usage, 1 for a failed encode or write and 0 on success.
int main(int argc, char** argv) {
  zk::testing::ClipSpec spec;
  std::string out;
  bool ok = true;
  for (int i = 1; i < argc && ok; ++i) {
    // An option in last place has no value, so it falls through to the usage error.
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--size") && hasValue) {
      // "64x48" yields 2 fields; "64" yields 1 and is refused.
      ok = std::sscanf(argv[++i], "%dx%d", &spec.width, &spec.height) == 2;
    } else if (!std::strcmp(argv[i], "--seconds") && hasValue) {
      // Text that is no number becomes 0, which makeTestClip rejects.
      spec.seconds = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--fps") && hasValue) {
      spec.fps = std::atoi(argv[++i]);
    } else if (argv[i][0] != '-' && out.empty()) {
      out = argv[i];
    } else {
      ok = false;
    }
  }
  if (!ok || out.empty()) {
    std::cerr << "usage: zk-make-clip OUT --size WxH --seconds S [--fps N]\n";
    return 2;
  }
  std::string error;
  const std::string clip = zk::testing::makeTestClip(spec, &error);
  if (clip.empty()) {
    std::cerr << "zk-make-clip: " << error << "\n";
    return 1;
  }
  std::ofstream file(out, std::ios::binary);
  file.write(clip.data(), std::streamsize(clip.size()));
  // A failed open or write also surfaces here.
  if (!file.flush()) {
    std::cerr << "zk-make-clip: cannot write " << out << "\n";
    return 1;
  }
  std::cout << out << ": " << spec.width << "x" << spec.height << ", " << spec.seconds << " s, " << clip.size()
            << " bytes\n";
  return 0;
}
