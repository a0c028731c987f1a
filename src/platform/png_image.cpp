#include "platform/png_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "base/safe_write.h"

namespace tvl::platform {
namespace {

bool Fail(std::string* error, std::string msg) {
  if (error != nullptr) *error = std::move(msg);
  return false;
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

  // Collect the colours; with 256 or fewer the file gets a palette.
  std::unordered_map<uint32_t, uint8_t> index_of;
  std::vector<uint8_t> colormap;  // RGB triples
  bool indexed = true;
  for (uint32_t p : image.px) {
    const uint32_t c = p & 0xFFFFFF;
    if (index_of.count(c) != 0) continue;
    if (index_of.size() == 256) {
      indexed = false;
      break;
    }
    index_of.emplace(c, static_cast<uint8_t>(index_of.size()));
    colormap.push_back(static_cast<uint8_t>(c >> 16));
    colormap.push_back(static_cast<uint8_t>(c >> 8));
    colormap.push_back(static_cast<uint8_t>(c));
  }

  std::vector<uint8_t> buf;
  const uint8_t* colours = nullptr;
  if (indexed) {
    out.format = PNG_FORMAT_RGB_COLORMAP;
    out.colormap_entries = static_cast<png_uint_32>(index_of.size());
    buf.resize(image.px.size());
    for (size_t i = 0; i < image.px.size(); ++i) buf[i] = index_of[image.px[i] & 0xFFFFFF];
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
