/*
 * Writes a map maker image as a PNG, taking each pixel's low three bits as palette code 0x38 + n
 * and converting it with platform::PaletteCodeToRgb.
 */
#include "png_writer.h"

#include "platform/frame_render.h"
#include "platform/png_image.h"

namespace tvl::tools {

bool WriteMapPicture(const std::string& path, const maps::maker::MapImage& image,
                     std::string* error) {
  platform::Image png(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      png.At(x, y) = platform::PaletteCodeToRgb(static_cast<uint8_t>(0x38 + (image.At(x, y) & 7)));
    }
  }
  return platform::WritePng(path, png, error);
}

}  // namespace tvl::tools
