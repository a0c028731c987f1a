// screen_check SHOT.xwd REF.png X0 Y0 X1 Y1 [OUT.png]: compares the rectangle (X0, Y0) ..
// (X1, Y1) of a screenshot of the window (an X window dump, as `xwd -id` writes it) with the
// same rectangle of a reference picture (a headless snapshot), and prints
//   "differ=N prompt=M"
// N: the pixels of the rectangle that differ; M: the screenshot's pixels of the prompts'
// light red (0xFF5555) in it. Exit code 0 when N is 0, 1 when not, 2 on a bad file. With
// OUT.png the screenshot is also written as a PNG, to be looked at. Used by the window tests.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_image.h"

namespace {

uint32_t Be32(const std::vector<unsigned char>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
         d[at + 3];
}

// The colour of one channel: the bits of `mask` scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

// Reads a ZPixmap dump of a TrueColor window with 24 or 32 bits per pixel.
bool ReadXwd(const std::string& path, tvl::platform::Image& img, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
  if (d.size() < 100) return error = "too short for a window dump", false;
  const uint32_t header_size = Be32(d, 0), format = Be32(d, 8), width = Be32(d, 16),
                 height = Be32(d, 20), byte_order = Be32(d, 28), bpp = Be32(d, 44),
                 bytes_per_line = Be32(d, 48), red = Be32(d, 56), green = Be32(d, 60),
                 blue = Be32(d, 64), ncolors = Be32(d, 76);
  if (Be32(d, 4) != 7 || format != 2 || (bpp != 24 && bpp != 32) || width == 0 || height == 0 ||
      width > 10000 || height > 10000)
    return error = "not a 24/32-bit ZPixmap window dump", false;
  const size_t data = size_t{header_size} + size_t{ncolors} * 12;
  if (d.size() < data + size_t{bytes_per_line} * height) return error = "truncated", false;
  img = tvl::platform::Image(static_cast<int>(width), static_cast<int>(height));
  const size_t step = bpp / 8;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = data + size_t{y} * bytes_per_line + x * step;
      uint32_t p = 0;
      for (size_t b = 0; b < step; ++b) {
        const uint32_t byte = d[at + b];
        p |= byte_order == 0 ? byte << (8 * b) : byte << (8 * (step - 1 - b));
      }
      img.At(static_cast<int>(x), static_cast<int>(y)) =
          (Channel(p, red) << 16) | (Channel(p, green) << 8) | Channel(p, blue);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: screen_check SHOT.xwd REF.png X0 Y0 X1 Y1 [OUT.png]\n");
    return 2;
  }
  tvl::platform::Image shot, ref;
  std::string error;
  if (!ReadXwd(argv[1], shot, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 2;
  }
  if (!tvl::platform::ReadPng(argv[2], ref, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (argc == 8 && !tvl::platform::WritePng(argv[7], shot, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
  const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
  if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= shot.w || y1 >= shot.h || x1 >= ref.w ||
      y1 >= ref.h) {
    std::fprintf(stderr, "the rectangle is not inside both pictures (%dx%d, %dx%d)\n", shot.w,
                 shot.h, ref.w, ref.h);
    return 2;
  }
  long differ = 0, prompt = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      differ += shot.At(x, y) != ref.At(x, y);
      prompt += shot.At(x, y) == 0xFF5555;
    }
  }
  std::printf("differ=%ld prompt=%ld\n", differ, prompt);
  return differ == 0 ? 0 : 1;
}
