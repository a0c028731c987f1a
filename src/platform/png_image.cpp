#include "platform/png_image.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/safe_write.h"

namespace tvl::platform {
namespace {

bool Fail(std::string* error, std::string msg) {
  if (error != nullptr) *error = std::move(msg);
  return false;
}

// Numbers the image's colours in the order they first appear (RGB triples into `colormap`)
// and gives each pixel its colour's number; false when there are more than 256. A pixel
// usually has its left neighbour's colour; otherwise a table indexed directly by the top
// four bits of red, green and blue finds its number, and only two colours that share
// those bits make it search the few colours seen so far.
bool IndexColours(const Image& image, std::vector<uint8_t>& colormap,
                  std::vector<uint8_t>& indices) {
  std::array<int16_t, 4096> slot;
  slot.fill(-1);
  std::vector<uint32_t> colours;
  colours.reserve(256);
  indices.resize(image.px.size());
  uint32_t last = 0;
  uint8_t last_index = 0;
  for (size_t i = 0; i < image.px.size(); ++i) {
    const uint32_t c = image.px[i] & 0xFFFFFF;
    if (i > 0 && c == last) {
      indices[i] = last_index;
      continue;
    }
    const size_t key = ((c >> 12) & 0xF00) | ((c >> 8) & 0xF0) | ((c >> 4) & 0xF);
    int n = slot[key];
    if (n < 0 || colours[static_cast<size_t>(n)] != c) {
      const auto seen = std::find(colours.begin(), colours.end(), c);
      if (seen != colours.end()) {
        n = static_cast<int>(seen - colours.begin());
      } else {
        if (colours.size() == 256) return false;
        n = static_cast<int>(colours.size());
        colours.push_back(c);
        colormap.push_back(static_cast<uint8_t>(c >> 16));
        colormap.push_back(static_cast<uint8_t>(c >> 8));
        colormap.push_back(static_cast<uint8_t>(c));
      }
      slot[key] = static_cast<int16_t>(n);
    }
    last = c;
    last_index = static_cast<uint8_t>(n);
    indices[i] = last_index;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.w <= 0 || image.h <= 0 || image.px.size() != static_cast<size_t>(image.w) * image.h)
    return Fail(error, "image has no pixels");

  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.w);
  out.height = static_cast<png_uint_32>(image.h);

  // Collect the colours; with 256 or fewer the file gets a palette, in the order the
  // colours first appear, and each pixel its entry's number.
  std::vector<uint8_t> colormap;  // RGB triples
  std::vector<uint8_t> indices;
  const bool indexed = IndexColours(image, colormap, indices);

  std::vector<uint8_t> buf;
  const uint8_t* colours = nullptr;
  if (indexed) {
    out.format = PNG_FORMAT_RGB_COLORMAP;
    out.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    buf = std::move(indices);
    colours = colormap.data();
  } else {
    out.format = PNG_FORMAT_RGB;
    buf.resize(image.px.size() * 3);
    for (size_t i = 0; i < image.px.size(); ++i) {
      buf[3 * i] = static_cast<uint8_t>(image.px[i] >> 16);
      buf[3 * i + 1] = static_cast<uint8_t>(image.px[i] >> 8);
      buf[3 * i + 2] = static_cast<uint8_t>(image.px[i]);
    }
  }
  std::string problem;
  const bool ok = base::ReplaceFileSafelyWith(
      path,
      [&](std::FILE* f) {
        return png_image_write_to_stdio(&out, f, 0, buf.data(), 0, colours) != 0;
      },
      &problem);
  png_image_free(&out);
  if (!ok) {
    if (out.message[0] != '\0') problem += std::string(" (") + out.message + ")";
    return Fail(error, problem);
  }
  return true;
}

bool ReadPng(const std::string& path, Image& image, std::string* error) {
  png_image in;
  std::memset(&in, 0, sizeof in);
  in.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&in, path.c_str()) == 0)
    return Fail(error, "cannot read " + path + ": " + in.message);
  in.format = PNG_FORMAT_RGB;
  constexpr png_uint_32 kMaxSide = 16384;
  if (in.width == 0 || in.height == 0 || in.width > kMaxSide || in.height > kMaxSide) {
    png_image_free(&in);
    return Fail(error, path + ": unreasonable image size");
  }
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(in));
  png_color black{0, 0, 0};
  if (png_image_finish_read(&in, &black, buf.data(), 0, nullptr) == 0) {
    const std::string msg = in.message;
    png_image_free(&in);
    return Fail(error, "cannot read " + path + ": " + msg);
  }
  Image img(static_cast<int>(in.width), static_cast<int>(in.height));
  for (size_t i = 0; i < img.px.size(); ++i)
    img.px[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
  image = std::move(img);
  return true;
}

}  // namespace tvl::platform
