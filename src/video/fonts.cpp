/*
 * Supplies glyph rows for the five font slots and loads slot 4 from a file. BindAdapterFonts
 * points slots 0 and 2 at the platform's code-page tables, and GlyphRows reads them, or unpacks
 * the packed built-in 4-pixel fonts of slots 1 and 3, into a fixed 14-byte row array. LoadFontFile
 * reads a 4-byte header and then the glyph bitmaps, and only after all reads have passed their
 * checks does it overwrite slot 4's width, height, code range and bitmaps. ExtraFontLoaded then
 * reports whether that width is above 0.
 */
#include "video/fonts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/stop.h"
#include "platform/files.h"
#include "platform/pc_fonts.h"
#include "video/font_state.h"

namespace tvl::video {

namespace {

// Codes 24..126; each entry is one hexadecimal digit per row, top row first, the value 8
// of a digit being the leftmost pixel.
constexpr std::array<uint32_t, 103> kGlyphs4x6{{
    0x272220, 0x222720, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x222020, 0x555000, 0x579EA0, 0x27C3E4, 0x092490, 0x4A4B70, 0x222000, 0x244420, 0x422240,
    0x96F690, 0x027200, 0x000024, 0x007000, 0x000020, 0x012480, 0x699960, 0x262270, 0x6924F0,
    0xE161E0, 0xAAF220, 0xF8E1E0, 0x78E960, 0xF12480, 0x696960, 0x6971E0, 0x020020, 0x020024,
    0x124210, 0x0F0F00, 0x842480, 0xE12020, 0x69B870, 0x69F990, 0xE9E9E0, 0x788870, 0xE999E0,
    0xF8E8F0, 0xF8E880, 0x78B970, 0x99F990, 0x722270, 0x722A40, 0x9ACA90, 0x8888F0, 0x9F9990,
    0x9DB990, 0xF999F0, 0xE9E880, 0x699B70, 0xE9EA90, 0x7861E0, 0x722220, 0x9999F0, 0x999960,
    0x999F90, 0x996990, 0x996660, 0xF124F0, 0x744470, 0x084210, 0xE222E0, 0x690000, 0x00000F,
    0x421000, 0x0E1F70, 0x8E99E0, 0x078870, 0x179970, 0x06F870, 0x34F440, 0x17971E, 0x8E9990,
    0x202220, 0x101152, 0x445650, 0x222220, 0x09F990, 0x0E9990, 0x069960, 0x0E99E8, 0x079971,
    0x0BC880, 0x07C3E0, 0x4F4520, 0x099970, 0x099960, 0x099F90, 0x096990, 0x099648, 0x0F24F0,
    0x326230, 0x222222, 0xC464C0, 0x5A0000,
}};

// Codes 24..126; each entry is one hexadecimal digit per row, top row first, the value 8
// of a digit being the leftmost pixel.
constexpr std::array<uint32_t, 103> kGlyphs4x8{{
    0x27222220, 0x22222720, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x22220020, 0xAA000000, 0x55F5F550, 0x27870720, 0xCC124990, 0x69669960, 0x22400000,
    0x24888420, 0x84222480, 0x096F6900, 0x022F2200, 0x00000224, 0x000F0000, 0x00000220, 0x00012480,
    0x69BD9960, 0x26222220, 0x691248F0, 0x69161960, 0x1359F110, 0xE8861960, 0x248E9960, 0xF1124440,
    0x69969960, 0x69971240, 0x00220220, 0x00220224, 0x12484210, 0x022F2200, 0x84212480, 0x00000000,
    0x78AAB870, 0x6999F990, 0xE99E99E0, 0x69888960, 0xE99999E0, 0xE88E88E0, 0xE88E8880, 0x698B9960,
    0x999F9990, 0x22222220, 0x11119960, 0x99ACA990, 0x888888F0, 0x9FF99990, 0x9DB99990, 0x69999960,
    0xE99E8880, 0x6999BD60, 0xE99EA990, 0x69861960, 0xF2222220, 0x99999960, 0x99955220, 0x9999FF90,
    0x99669990, 0x99522220, 0xF12488F0, 0x00000000, 0x00000000, 0x00000000, 0x12480000, 0x000000F0,
    0x00000000, 0x00617970, 0x88E99960, 0x00698860, 0x11799970, 0x0069F860, 0x34F44440, 0x0069971E,
    0x88E99990, 0x20222220, 0x10111196, 0x889ACA90, 0x22222220, 0x009FF990, 0x00AD9990, 0x00699960,
    0x00E99E88, 0x00799711, 0x00E98880, 0x007861E0, 0x44F44430, 0x00999970, 0x00999960, 0x00999F90,
    0x00996990, 0x0099971E, 0x00F168F0, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
}};

// Both packed tables are indexed by code minus this first code, so their 103 entries cover codes
// 24 through 126.
constexpr int kFirstBuiltin = 24;
constexpr int kLastBuiltin = 126;

}  // namespace

void BindAdapterFonts(FontState& v) {
  // Each table holds 256 glyphs of 14 or 8 bytes, one byte per row, and glyph n starts at n times
  // the height.
  v.adapter_font_8x14 = std::span<const uint8_t>(platform::Cp437Font8x14(), 256 * 14);
  v.adapter_font_8x8 = std::span<const uint8_t>(platform::Cp437Font8x8(), 256 * 8);
}

std::array<uint8_t, 14> GlyphRows(const FontState& v, int slot, uint8_t code) {
  std::array<uint8_t, 14> rows{};
  if (slot == kFontSmall4x8 || slot == kFontTiny4x6) {
    // A code outside the built-in range is drawn as code 32, which is entry 32 - 24 = 8.
    const int c = (code < kFirstBuiltin || code > kLastBuiltin) ? 32 : code;
    const int n = slot == kFontSmall4x8 ? 8 : 6;
    const uint32_t bits = (slot == kFontSmall4x8 ? kGlyphs4x8 : kGlyphs4x6)[c - kFirstBuiltin];
    for (int r = 0; r < n; ++r)
      rows[r] = static_cast<uint8_t>(((bits >> (4 * (n - 1 - r))) & 0xF) << 4);
    return rows;
  }
  const std::span<const uint8_t> set =
      slot == kFontAdapter8x14 ? v.adapter_font_8x14 : v.adapter_font_8x8;
  const size_t h = slot == kFontAdapter8x14 ? 14 : 8;
  const size_t at = static_cast<size_t>(code) * h;
  // Guards the copy, so an empty or short set leaves the glyph blank. For example, code 255 in
  // slot 0 gives at = 3570, and 3570 + 14 = 3584 just fits.
  if (at + h <= set.size()) {
    for (size_t r = 0; r < h; ++r) rows[r] = set[at + r];
  }
  return rows;
}

void LoadFontFile(FontState& v, std::string_view name) {
  const std::filesystem::path path = platform::ResolveFileName(std::string(name));
  std::error_code ec;
  // A directory in place of the font stops the program with the same code as a missing file.
  if (std::filesystem::is_directory(path, ec)) base::Stop(2);
  // A FIFO or a device in place of the font is a read error (it could wait for ever).
  platform::DataFileStatus status = platform::DataFileStatus::kOk;
  const platform::FilePtr in(platform::OpenDataFile(path.string(), &status));
  // A missing file gives code 2, and any other open failure gives code 100.
  if (!in) base::Stop(status == platform::DataFileStatus::kMissing ? 2 : 100);
  uint8_t header[4];
  if (std::fread(header, 1, 4, in.get()) != 4) base::Stop(100);
  const int w = header[0], h = header[1], first = header[2], last = header[3];
  // A last code below the first leaves no glyphs. The size is computed in full width: a
  // 16-bit size would wrap for large fonts and leave glyphs outside the block.
  const size_t count = last >= first ? static_cast<size_t>(last - first + 1) : 0;
  // Each row takes whole bytes, (w + 7) / 8 of them. For example, w = 10, h = 16, first = 32 and
  // last = 127 give 96 glyphs × 16 rows × 2 bytes = 3072 bytes.
  const size_t size = static_cast<size_t>(h) * count * ((static_cast<size_t>(w) + 7) / 8);
  std::vector<uint8_t> glyphs(size);
  // An empty size skips the read, so a zero-width font or an empty code range loads with no
  // bitmaps.
  if (size > 0 && std::fread(glyphs.data(), 1, size, in.get()) != size) {
    base::Stop(100);
  }
  // A width of 0 here leaves ExtraFontLoaded false even after a successful load.
  v.font_width[kFontLoaded] = static_cast<uint16_t>(w);
  v.font_height[kFontLoaded] = static_cast<uint16_t>(h);
  v.font_first = static_cast<uint8_t>(first);
  v.font_last = static_cast<uint8_t>(last);
  v.loaded_font = std::move(glyphs);
}

bool ExtraFontLoaded(const FontState& v) {
  return v.font_width[kFontLoaded] > 0;
}

}  // namespace tvl::video
