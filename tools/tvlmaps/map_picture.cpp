/*
 * Writes a map maker image as a PNG: each pixel's low three bits become a 6-bit palette code,
 * which is turned into 0xRRGGBB before the file is written.
 */
#include "map_picture.h"

#include "platform/png_image.h"

namespace tvl::tools {

namespace {

// A 6-bit rgbRGB palette code as 0xRRGGBB (two-thirds bits 0..2, one-third bits 3..5).
uint32_t CodeToRgb(uint8_t code) {
  auto level = [code](int two_thirds_bit, int one_third_bit) -> uint32_t {
    // Each channel is 0, 0x55, 0xAA or 0xFF, because the two bits add 0xAA and 0x55.
    return ((code >> two_thirds_bit) & 1 ? 0xAA : 0) + ((code >> one_third_bit) & 1 ? 0x55 : 0);
  };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

}  // namespace

bool WriteMapPicture(const std::string& path, const maps::maker::MapImage& image,
                     std::string* error) {
  platform::Image png(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Adding 0x38 sets all three one-third bits, so value 0 gives 0x555555 and value 7 gives
      // 0xFFFFFF.
      png.At(x, y) = CodeToRgb(static_cast<uint8_t>(0x38 + (image.At(x, y) & 7)));
    }
  }
  return platform::WritePng(path, png, error);
}

}  // namespace tvl::tools
