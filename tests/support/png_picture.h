#pragma once
// A PNG read back for judging screenshots: RGB bytes, rows from the top.
#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <vector>

namespace zk::testing {

struct PngPicture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  bool load(const std::filesystem::path& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) {
      w = h = 0;
      rgb.clear();
      return false;
    }
    rgb.assign(data, data + size_t(w) * size_t(h) * 3);
    stbi_image_free(data);
    return true;
  }
  // The pixel at x, y counted from the top left.
  const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
  // Share of the pixels of a region (fractions of the picture, y from the top) that match(r, g, b).
  template <class F>
  double share(double x0, double y0, double x1, double y1, F match) const {
    long hits = 0, all = 0;
    for (int y = int(y0 * h); y < int(y1 * h); y++)
      for (int x = int(x0 * w); x < int(x1 * w); x++, all++) {
        const unsigned char* p = at(x, y);
        hits += match(p[0], p[1], p[2]);
      }
    return all ? double(hits) / double(all) : 0;
  }
  // Colours among every seventh pixel: a blank or flat frame has a handful.
  size_t distinctColours() const {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7) seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return seen.size();
  }
};

}  // namespace zk::testing
