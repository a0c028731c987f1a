/*
 * Reads PSF font files, gzip-compressed or plain, into a glyph list and a Unicode-to-glyph map,
 * then picks the 256 glyphs of code page 437 from one or more such fonts. ReadMaybeGzip supplies
 * the raw bytes. ParsePsf checks the signature and hands the bytes to the version-1 or version-2
 * parser; both store one byte per pixel row and fill glyph_of from the font's own table. A font
 * without a table can get one from AssignCodePage; otherwise GlyphOf treats it as being in
 * code-page-437 order. Cp437Glyphs asks each font in turn for every byte's character and copies
 * the first glyph found.
 */
#include "psf_font.h"

#include <zlib.h>

#include "platform/cp437.h"

namespace tvl::fontconv {
namespace {

// Little-endian 32-bit value at offset at, and the caller must have checked that four bytes are
// there. Only the top byte is widened first, because the others, shifted by at most 16, stay
// within int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// emplace leaves an existing key alone, so when several glyphs list one character, the first glyph
// keeps it.
void Add(PsfFont& font, char32_t u, int glyph) {
  font.glyph_of.emplace(u, glyph);
}

// Version-1 glyphs are always 8 pixels wide, and the caller has checked that bytes 2 and 3 exist.
bool ParsePsf1(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
  const uint8_t mode = b[2];
  // Mode bit 01h doubles the glyph count from 256 to 512.
  const int count = (mode & 0x01) ? 512 : 256;
  font.width = 8;
  font.height = b[3];
  font.bytes_per_row = 1;
  if (font.height == 0 || font.height > 32) {
    error = "bad glyph height";
    return false;
  }
  size_t at = 4;
  // Example: 256 glyphs of height 16 need 4 + 4096 bytes.
  if (b.size() < at + static_cast<size_t>(count) * font.height) {
    error = "truncated glyph data";
    return false;
  }
  for (int g = 0; g < count; ++g, at += font.height)
    font.glyphs.emplace_back(b.begin() + at, b.begin() + at + font.height);
  // Without either table bit the font has no Unicode table, and glyph_of stays empty.
  if (!(mode & 0x06)) return true;
  font.has_unicode_table = true;
  // Each glyph's list is made of 16-bit little-endian values ended by FFFFh. After an FFFEh the
  // rest of the list is skipped up to the FFFFh, so only single characters before it map to the
  // glyph.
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

// The header holds six little-endian words from offset 8: header size, flags, glyph count, bytes
// per glyph, height and width.
bool ParsePsf2(const std::vector<uint8_t>& b, PsfFont& font, std::string& error) {
  if (b.size() < 32) {
    error = "truncated header";
    return false;
  }
  const uint32_t header = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
  const uint32_t charsize = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
  // Requiring charsize to equal height means exactly one byte per row, so wider or padded glyphs
  // are refused.
  if (width == 0 || width > 8 || height == 0 || height > 32 || count == 0 || count > 65536 ||
      charsize != height) {
    error = "unsupported glyph size (only 8 pixels wide fonts are used)";
    return false;
  }
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.bytes_per_row = 1;
  size_t at = header;
  // Dividing rather than multiplying count by charsize keeps the check from overflowing. For
  // example, 4128 bytes with header 32 and charsize 16 hold (4128 - 32) / 16 = 256 glyphs.
  if (header < 32 || header > b.size() || (b.size() - header) / charsize < count) {
    error = "truncated glyph data";
    return false;
  }
  for (uint32_t g = 0; g < count; ++g, at += charsize)
    font.glyphs.emplace_back(b.begin() + at, b.begin() + at + charsize);
  // Flag bit 1 says a Unicode table follows the glyphs.
  if (!(flags & 1)) return true;
  font.has_unicode_table = true;
  // Each glyph's list is made of UTF-8 characters ended by FFh. FEh starts sequences, which, as in
  // version 1, are skipped up to the FFh.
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
      // A lead byte from 80h to BFh can only continue a character, so it is refused, as is a
      // character cut off at the end of the data.
      if (extra < 0 || at + 1 + extra > b.size()) {
        error = "bad UTF-8 in Unicode table";
        return false;
      }
      // By the number of extra bytes, the lead byte keeps 7, 5, 4 or 3 value bits, and each
      // following byte adds 6. Example: C3 A9 gives (C3h & 1Fh) << 6 | 29h = E9h.
      char32_t u = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int i = 1; i <= extra; ++i) u = (u << 6) | (b[at + i] & 0x3F);
      at += 1 + extra;
      if (!in_sequence) Add(font, u, static_cast<int>(g));
    }
  }
  return true;
}

}  // namespace

// Starts from an empty font so that nothing from an earlier parse remains, even on failure. The
// first two bytes select version 1 and the first four select version 2.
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
  // 8 << 20 is 8 MiB, and reading stops with an error once the data grows past it.
  constexpr size_t kMaxBytes = 8u << 20;
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (f == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  uint8_t buf[16384];
  for (;;) {
    // gzread gives the number of bytes unpacked into buf, 0 at the end and a negative value on an
    // error.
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

namespace {

// Bytes 80h..FFh of code page 850.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,

};

// The glyph a font shows for Unicode character u, or -1.
int GlyphOf(const PsfFont& font, char32_t u) {
  // With a table, only the table counts. Without one, the lowest byte from 1 up whose
  // code-page-437 character is u gives the glyph, limited to the glyphs the font holds.
  if (font.has_unicode_table) {
    const auto it = font.glyph_of.find(u);
    return it == font.glyph_of.end() ? -1 : it->second;
  }
  // A font without a table is taken to be in code-page-437 order.
  for (int b = 1; b < 256 && b < static_cast<int>(font.glyphs.size()); ++b)
    if (platform::Cp437ToUnicode(static_cast<uint8_t>(b)) == u) return b;
  return -1;
}

}  // namespace

// Builds glyph_of from the byte order and replaces any table the font had. Byte 0 is never mapped,
// and glyphs past the font's count are left out. Since emplace keeps the first entry, the lower
// byte wins when two bytes give one character.
bool AssignCodePage(PsfFont& font, int code_page) {
  if (code_page != 437 && code_page != 850 && code_page != 865) return false;
  font.glyph_of.clear();
  for (int b = 1; b < 256 && b < static_cast<int>(font.glyphs.size()); ++b) {
    char32_t u = platform::Cp437ToUnicode(static_cast<uint8_t>(b));
    // For 850 the whole upper half comes from kCp850High, while 865 differs from 437 in just the
    // three bytes below.
    if (code_page == 850 && b >= 0x80) u = kCp850High[b - 0x80];
    if (code_page == 865 && b == 0x9B) u = 0x00F8;  // where 437 has the cent sign
    if (code_page == 865 && b == 0x9D) u = 0x00D8;  // yen sign
    if (code_page == 865 && b == 0xAF) u = 0x00A4;  // right guillemet
    font.glyph_of.emplace(u, b);
  }
  font.has_unicode_table = true;
  return true;
}

std::vector<uint8_t> Cp437Glyphs(const PsfFont& font) {
  return Cp437Glyphs(std::vector<PsfFont>{font});
}

std::vector<uint8_t> Cp437Glyphs(const std::vector<PsfFont>& fonts) {
  // The first font sets the height, so an empty list yields an empty result.
  const size_t height = fonts.empty() ? 0 : static_cast<size_t>(fonts.front().height);
  std::vector<uint8_t> out(256 * height, 0);
  for (int b = 1; b < 256; ++b) {  // byte 00h shows as a blank
    const char32_t u = platform::Cp437ToUnicode(static_cast<uint8_t>(b));
    for (const PsfFont& font : fonts) {
      const int g = GlyphOf(font, u);
      // A font of another height is passed over, because its rows would not fit the output.
      if (g < 0 || g >= static_cast<int>(font.glyphs.size()) ||
          static_cast<size_t>(font.height) != height)
        continue;
      // The glyph of byte b fills bytes b*height onward; for example, byte 41h at height 16 starts
      // at 1040.
      for (size_t row = 0; row < height; ++row) out[b * height + row] = font.glyphs[g][row];
      // The first font that has the character wins, so later fonts only fill gaps.
      break;
    }
  }
  return out;
}

}  // namespace tvl::fontconv
