// Slots 0..3 are drawn a glyph row (one byte, most significant bit leftmost) at a time:
// the row is shifted to the cell's pixel position and written into one or two bytes of the
// row with a bit mask, then its complement in BgColour when the background is opaque.
// The loaded font of slot 4 is drawn pixel by pixel.

#include "video/text.h"

#include <cstdint>

#include "video/draw_state.h"
#include "video/fonts.h"
#include "video/plot.h"

namespace tvl::video {

namespace {

constexpr size_t kMaxTextLength = 255;

// Writes the pixels of `bits` whose leftmost pixel is at (x, y), skipping bytes off the
// screen.
void WriteRowBits(const Canvas& c, int x, int y, uint8_t bits) {
  if (y < 0 || y > c.frame.MaxY || bits == 0) return;
  const int bytes_per_row = (c.frame.MaxX + 1) / 8;
  const int col = x >= 0 ? x / 8 : -((7 - x) / 8);
  const int s = x - col * 8;
  const uint8_t parts[2] = {static_cast<uint8_t>(bits >> s),
                            static_cast<uint8_t>(s ? bits << (8 - s) : 0)};
  for (int k = 0; k < 2; ++k) {
    const int byte = col + k;
    if (byte < 0 || byte >= bytes_per_row || parts[k] == 0) continue;
    WritePixels(c, c.frame.RowOffset[y] + static_cast<uint32_t>(byte), parts[k]);
  }
}

void DrawLoadedFont(const TextCanvas& c, int x, int y, std::string_view text) {
  const int w = c.fonts.font_width[kFontLoaded];
  const int h = c.fonts.font_height[kFontLoaded];
  const size_t row_bytes = (static_cast<size_t>(w) + 7) / 8;
  const size_t glyph_bytes = row_bytes * static_cast<size_t>(h);
  const uint8_t fg = c.pen.FgColour;
  for (size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<uint8_t>(text[i]);
    if (code < c.fonts.font_first || code > c.fonts.font_last) code = c.fonts.font_first;
    const size_t at = static_cast<size_t>(code - c.fonts.font_first) * glyph_bytes;
    if (at + glyph_bytes > c.fonts.loaded_font.size()) continue;
    const int left = x + static_cast<int>(i) * w;
    for (int r = 0; r < h; ++r) {
      const uint8_t* row = &c.fonts.loaded_font[at + static_cast<size_t>(r) * row_bytes];
      for (int j = 0; j < w; ++j) {
        if (row[j / 8] & (0x80 >> (j % 8))) {
          PlotPixelColour(c, left + j, y + r);
        } else if (c.pen.BgColour != 255) {
          c.pen.FgColour = c.pen.BgColour & 15;
          PlotPixelColour(c, left + j, y + r);
          c.pen.FgColour = fg;
        }
      }
    }
  }
}

}  // namespace

void DrawText(const TextCanvas& c, int x, int y, std::string_view text) {
  ApplyDrawState(c.pen, -1, -1);
  // Text that starts right of or below the screen shows nothing; stopping here also keeps
  // the pen from overflowing for a position near the largest int.
  if (x > c.frame.MaxX || y > c.frame.MaxY) return;
  if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
  const int slot = c.pen.FontSlot;
  if (slot == kFontLoaded) {
    DrawLoadedFont(c, x, y, text);
    return;
  }
  if (slot < 0 || slot > kFontLoaded) return;
  const int h = c.fonts.font_height[slot];
  const int advance = (slot == kFontAdapter8x14 || slot == kFontAdapter8x8) ? 8 : 5;
  const bool opaque = c.pen.BgColour <= 15;
  const uint8_t fg = c.pen.FgColour;
  int cx = x;
  for (const char ch : text) {
    if (cx > c.frame.MaxX) break;  // the rest is off the right edge
    const std::array<uint8_t, 14> rows = GlyphRows(c.fonts, slot, static_cast<uint8_t>(ch));
    for (int r = 0; r < h && r < 14; ++r) {
      WriteRowBits(c, cx, y + r, rows[r]);
      if (opaque) {
        c.pen.FgColour = c.pen.BgColour;
        WriteRowBits(c, cx, y + r, static_cast<uint8_t>(~rows[r]));
        c.pen.FgColour = fg;
      }
    }
    cx += advance;
  }
}

}  // namespace tvl::video
