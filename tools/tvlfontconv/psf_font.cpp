#include "psf_font.h"

#include <zlib.h>

#include "platform/cp437.h"

namespace tvl::fontconv {
namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void Add(PsfFont& font, char32_t u, int glyph) {
  font.glyph_of.emplace(u, glyph);
}

bool ParsePsf1(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
  const uint8_t mode = b[2];
  const int count = (mode & 0x01) ? 512 : 256;
  font.width = 8;
  font.height = b[3];
  font.bytes_per_row = 1;
  if (font.height == 0 || font.height > 32) {
    error = "bad glyph height";
    return false;
  }
  size_t at = 4;
  if (b.size() < at + static_cast<size_t>(count) * font.height) {
    error = "truncated glyph data";
    return false;
  }
  for (int g = 0; g < count; ++g, at += font.height)
    font.glyphs.emplace_back(b.begin() + at, b.begin() + at + font.height);
  if (!(mode & 0x06)) return true;
  font.has_unicode_table = true;
  for (int g = 0; g < count; ++g) {
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > b.size()) {
        error = "truncated Unicode table";
        return false;
      }
      const uint16_t u = b[at] | (b[at + 1] << 8);
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) in_sequence = true;
      if (!in_sequence) Add(font, u, g);
    }
  }
  return true;
}

bool ParsePsf2(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
  if (b.size() < 32) {
    error = "truncated header";
    return false;
  }
  const uint32_t header = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
  const uint32_t charsize = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
  if (width == 0 || width > 8 || height == 0 || height > 32 || count == 0 || count > 65536 ||
      charsize != height) {
    error = "unsupported glyph size (only 8 pixels wide fonts are used)";
    return false;
  }
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.bytes_per_row = 1;
  size_t at = header;
  if (header < 32 || header > b.size() || (b.size() - header) / charsize < count) {
    error = "truncated glyph data";
    return false;
  }
  for (uint32_t g = 0; g < count; ++g, at += charsize)
    font.glyphs.emplace_back(b.begin() + at, b.begin() + at + charsize);
  if (!(flags & 1)) return true;
  font.has_unicode_table = true;
  for (uint32_t g = 0; g < count; ++g) {
    bool in_sequence = false;
    for (;;) {
      if (at >= b.size()) {
        error = "truncated Unicode table";
        return false;
      }
      const uint8_t lead = b[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        in_sequence = true;
        ++at;
        continue;
      }
      // One UTF-8 character.
      int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
      if (extra < 0 || at + 1 + extra > b.size()) {
        error = "bad UTF-8 in Unicode table";
        return false;
      }
      char32_t u = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int i = 1; i <= extra; ++i) u = (u << 6) | (b[at + i] & 0x3F);
      at += 1 + extra;
      if (!in_sequence) Add(font, u, static_cast<int>(g));
    }
  }
  return true;
}

}  // namespace

bool ParsePsf(const std::vector<uint8_t>& bytes, PsfFont& font, std::string& error) {
  font = PsfFont{};
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04)
    return ParsePsf1(bytes, font, error);
  if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
      bytes[3] == 0x86)
    return ParsePsf2(bytes, font, error);
  error = "not a PSF font";
  return false;
}

bool ReadMaybeGzip(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  constexpr size_t kMaxBytes = 8u << 20;
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (f == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  uint8_t buf[16384];
  for (;;) {
    const int n = gzread(f, buf, sizeof buf);
    if (n < 0) {
      int code = 0;
      error = path + ": " + gzerror(f, &code);
      gzclose(f);
      return false;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.size() > kMaxBytes) {
      error = path + ": too large for a font";
      gzclose(f);
      return false;
    }
  }
  gzclose(f);
  return true;
}

std::vector<uint8_t> Cp437Glyphs(const PsfFont& font) {
  std::vector<uint8_t> out(256 * static_cast<size_t>(font.height), 0);
  for (int b = 0; b < 256; ++b) {
    int g = -1;
    if (b == 0) continue;  // byte 00h shows as a blank
    if (font.has_unicode_table) {
      const auto it = font.glyph_of.find(platform::Cp437ToUnicode(static_cast<uint8_t>(b)));
      if (it != font.glyph_of.end()) g = it->second;
    } else if (b < static_cast<int>(font.glyphs.size())) {
      g = b;  // a font without a table is taken to be in code-page order
    }
    if (g < 0 || g >= static_cast<int>(font.glyphs.size())) continue;
    for (int row = 0; row < font.height; ++row)
      out[b * static_cast<size_t>(font.height) + row] = font.glyphs[g][row];
  }
  return out;
}

}  // namespace tvl::fontconv
