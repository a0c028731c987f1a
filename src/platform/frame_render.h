#pragma once
// What the adapter would put on the monitor: a Frame turned into RGB pixels.
// Graphics: each pixel's colour index (bit k from plane k) looked up in the frame's
// colours. Text: the 80x25 cells drawn with the 8x14 character set into 640x350 pixels,
// foreground from the attribute's low nibble and background from bits 4..6 (the blink bit
// is ignored), through the text screen's palette registers, with the cursor as an underline.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/png_image.h"

namespace tvl::platform {

inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 14;
inline constexpr int kTextWidth = TextConsole::kColumns * kTextCellWidth;  // 640
inline constexpr int kTextHeight = TextConsole::kRows * kTextCellHeight;   // 350

// A 6-bit rgbRGB palette code as 0xRRGGBB: bits 0, 1, 2 are blue, green and red at two
// thirds, bits 3, 4, 5 blue, green and red at one third (0x55 + 0xAA = 0xFF).
uint32_t PaletteCodeToRgb(uint8_t code);

// The colour of text attribute nibble 0..15 (the text mode's palette: brown for 6).
uint32_t TextColourRgb(int index);

Image RenderFrame(const Frame& frame);
Image RenderText(const TextConsole& console);
Image RenderGraphics(const Frame& frame);
// Converts rows first..last (inclusive, clipped to the frame) of a graphics frame into
// `img`, which must already be frame.width x frame.height; the other rows are left alone.
void RenderGraphicsRows(const Frame& frame, int first, int last, Image& img);

// An owned copy of a frame (the planes and the text cells), so the last presented screen
// can be kept after video memory changes; for snapshots and for change detection.
struct FrameCopy {
  bool valid = false;
  bool graphics = false;
  int width = 0, height = 0, bytes_per_row = 0;
  std::array<std::vector<uint8_t>, 4> planes;
  std::array<uint32_t, 16> rgb{};
  uint32_t border_rgb = 0;
  bool has_text = false;
  TextConsole text;
  // The rows the last successful Update changed (one flag a row of the rendered image):
  // all of them when the mode, size or colours changed or for a text screen; for a
  // graphics frame that only had some of its pixels redrawn, the rows that differ.
  std::vector<uint8_t> changed_rows;

  // Makes this a copy of `frame`; returns false when it already was one (nothing changed).
  // Only the changed rows are copied when the geometry and colours stayed the same.
  bool Update(const Frame& frame);
  Frame View() const;  // a Frame that points into this copy
  Image Render() const { return RenderFrame(View()); }
};

}  // namespace tvl::platform
