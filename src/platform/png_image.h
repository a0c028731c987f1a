#pragma once
// A plain 32-bit RGB image and its PNG files, for snapshots of the screen and for
// golden-image tests.

#include <cstdint>
#include <string>
#include <vector>

namespace tvl::platform {

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB, row-major, w * h entries

  Image() = default;
  Image(int width, int height, uint32_t fill = 0)
      : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  uint32_t& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  bool operator==(const Image&) const = default;
};

// Writes the image as a PNG: indexed (a palette) when it has at most 256 colours, 24-bit
// RGB otherwise. The file is written under a temporary name and then renamed. False, with
// a message in `error`, when it cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

// Reads any PNG into RGB (transparency is dropped). False, with a message, on a missing,
// truncated or corrupt file.
bool ReadPng(const std::string& path, Image& image, std::string* error = nullptr);

}  // namespace tvl::platform
