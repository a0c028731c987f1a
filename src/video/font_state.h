#pragma once
// The five font slots' sizes and glyphs (see video/fonts.h for the slots).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tvl::video {

inline constexpr int kFontSlots = 5;

struct FontState {
  FontState();

  std::array<uint16_t, kFontSlots> font_height{14, 8, 8, 6, 0};  // rows per glyph
  std::array<uint16_t, kFontSlots> font_width{8, 5, 8, 5, 0};    // pixels; slot 4 usable when > 0
  // The adapter's character sets of slots 0 (8x14) and 2 (8x8): glyph n at n * height.
  std::span<const uint8_t> adapter_font_8x14;
  std::span<const uint8_t> adapter_font_8x8;
  std::vector<uint8_t> loaded_font;       // slot 4's glyph bitmaps, as read from the font file
  uint8_t font_first = 0, font_last = 0;  // character codes of the loaded font
};

}  // namespace tvl::video
