#pragma once
// The five font slots: the adapter's 8x14 and 8x8 character sets (slots 0 and 2), the two
// built-in 4-pixel fonts (slots 1 and 3) and a font loaded from a file (slot 4).

#include <array>
#include <cstdint>
#include <string_view>

namespace tvl::video {

struct FontState;

inline constexpr int kFontAdapter8x14 = 0;
inline constexpr int kFontSmall4x8 = 1;
inline constexpr int kFontAdapter8x8 = 2;
inline constexpr int kFontTiny4x6 = 3;
inline constexpr int kFontLoaded = 4;

// Binds slots 0 and 2 to the code-page-437 character sets the platform supplies.
void BindAdapterFonts(FontState& fonts);

// A glyph of slots 0..3 as one byte per row, most significant bit leftmost. The 4-pixel
// fonts fill the high half of each byte; codes outside 24..126 give the blank of code 32.
// A code the adapter set lacks is blank. Rows beyond the slot's height are 0.
std::array<uint8_t, 14> GlyphRows(const FontState& fonts, int slot, uint8_t code);

// Loads a font file into slot 4 (the FONTLO command): a header of width, height, first and
// last code, then the glyph bitmaps. A missing file stops the program with code 2, a short
// one with code 100.
void LoadFontFile(FontState& fonts, std::string_view name);

// True when slot 4 holds a font (its width is above 0); FONT-X is ignored until then.
bool ExtraFontLoaded(const FontState& fonts);

}  // namespace tvl::video
