// png_marks FILE.png [TOP [BOTTOM]]: prints the bounding box "x0 y0 x1 y1" of the pixels
// whose colour differs from the most common one (the background) and from the colour of the
// frame at the top-left corner, or "none"; with TOP and BOTTOM only in those rows. Used by
// the window tests.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/png_image.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) return 2;
  tvl::platform::Image img;
  std::string error;
  if (!tvl::platform::ReadPng(argv[1], img, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::map<uint32_t, size_t> counts;
  for (uint32_t p : img.px) ++counts[p];
  uint32_t background = img.px[0];
  for (const auto& [colour, n] : counts) {
    if (n > counts[background]) background = colour;
  }
  const uint32_t frame = img.px[0];
  int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
  const int top = argc > 2 ? std::atoi(argv[2]) : 0;
  const int bottom = argc > 3 ? std::atoi(argv[3]) : img.h - 1;
  for (int y = std::max(top, 0); y < img.h && y <= bottom; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const uint32_t p = img.px[static_cast<size_t>(y) * img.w + x];
      if (p == background || p == frame) continue;
      if (x < x0) x0 = x;
      if (y < y0) y0 = y;
      if (x > x1) x1 = x;
      if (y > y1) y1 = y;
    }
  }
  if (x1 < 0) {
    std::printf("none\n");
  } else {
    std::printf("%d %d %d %d\n", x0, y0, x1, y1);
  }
  return 0;
}
