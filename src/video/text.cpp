// Slots 0..3 are drawn a glyph row (one byte, most significant bit leftmost) at a time:
// the row is shifted to the cell's pixel position and written into one or two bytes of the
// row with a bit mask, then its complement in BgColour when the background is opaque.
// The loaded font of slot 4 is drawn pixel by pixel.

#include "video/text.h"

#include <cstdint>

#include "video/draw_state.h"
#include "video/fonts.h"
#include "video/plot.h"
#include "video/state.h"

namespace tvl::video {

namespace {

constexpr size_t kMaxTextLength = 255;

// Writes the pixels of `bits` whose leftmost pixel is at (x, y), skipping bytes off the
// screen.
void WriteRowBits(State& v, int x, int y, uint8_t bits) {
  if (y < 0 || y > v.MaxY || bits == 0) return;
  const int bytes_per_row = (v.MaxX + 1) / 8;
  const int col = x >= 0 ? x / 8 : -((7 - x) / 8);
  const int s = x - col * 8;
  const uint8_t parts[2] = {static_cast<uint8_t>(bits >> s),
                            static_cast<uint8_t>(s ? bits << (8 - s) : 0)};
  for (int k = 0; k < 2; ++k) {
    const int c = col + k;
    if (c < 0 || c >= bytes_per_row || parts[k] == 0) continue;
    WritePixels(v, v.RowOffset[y] + static_cast<uint32_t>(c), parts[k]);
  }
}

void DrawLoadedFont(State& v, int x, int y, std::string_view text) {
  const int w = v.font_width[kFontLoaded];
  const int h = v.font_height[kFontLoaded];
  const size_t row_bytes = (static_cast<size_t>(w) + 7) / 8;
  const size_t glyph_bytes = row_bytes * static_cast<size_t>(h);
  const uint8_t fg = v.FgColour;
  for (size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<uint8_t>(text[i]);
    if (code < v.font_first || code > v.font_last) code = v.font_first;
    const size_t at = static_cast<size_t>(code - v.font_first) * glyph_bytes;
    if (at + glyph_bytes > v.loaded_font.size()) continue;
    const int left = x + static_cast<int>(i) * w;
    for (int r = 0; r < h; ++r) {
      const uint8_t* row = &v.loaded_font[at + static_cast<size_t>(r) * row_bytes];
      for (int j = 0; j < w; ++j) {
        if (row[j / 8] & (0x80 >> (j % 8))) {
          PlotPixelColour(v, left + j, y + r);
        } else if (v.BgColour != 255) {
          v.FgColour = v.BgColour & 15;
          PlotPixelColour(v, left + j, y + r);
          v.FgColour = fg;
        }
      }
    }
  }
}

}  // namespace

void DrawText(State& v, int x, int y, std::string_view text) {
  ApplyDrawState(v, -1, -1);
  // Text that starts right of or below the screen shows nothing; stopping here also keeps
  // the pen from overflowing for a position near the largest int.
  if (x > v.MaxX || y > v.MaxY) return;
  if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
  const int slot = v.FontSlot;
  if (slot == kFontLoaded) {
    DrawLoadedFont(v, x, y, text);
    return;
  }
  if (slot < 0 || slot > kFontLoaded) return;
  const int h = v.font_height[slot];
  const int advance = (slot == kFontAdapter8x14 || slot == kFontAdapter8x8) ? 8 : 5;
  const bool opaque = v.BgColour <= 15;
  const uint8_t fg = v.FgColour;
  int cx = x;
  for (const char ch : text) {
    if (cx > v.MaxX) break;  // the rest is off the right edge
    const std::array<uint8_t, 14> rows = GlyphRows(v, slot, static_cast<uint8_t>(ch));
    for (int r = 0; r < h && r < 14; ++r) {
      WriteRowBits(v, cx, y + r, rows[r]);
      if (opaque) {
        v.FgColour = v.BgColour;
        WriteRowBits(v, cx, y + r, static_cast<uint8_t>(~rows[r]));
        v.FgColour = fg;
      }
    }
    cx += advance;
  }
}

}  // namespace tvl::video
