/*
 * Turns a Frame into an RGB Image. In text mode, each cell's glyph bits come from the 8x14 code
 * page 437 font, and its colours go through the console's palette codes. In graphics mode, one bit
 * from each of four planes forms a 4-bit index into frame.rgb. FrameCopy keeps an owned copy and
 * compares each new frame against it, recording in changed_rows which image rows changed. View
 * gives a Frame that points into the copy, so Render goes through the same RenderFrame path.
 */
#include "platform/frame_render.h"

#include <algorithm>
#include <cstring>

#include "platform/pc_fonts.h"

namespace tvl::platform {
namespace {

// The cursor underline covers scanlines 12 and 13 of the 14-row cell.
constexpr int kCursorFirstRow = 12, kCursorLastRow = 13;

}  // namespace

uint32_t PaletteCodeToRgb(uint8_t code) {
  auto level = [code](int two_thirds_bit, int one_third_bit) -> uint32_t {
    return ((code >> two_thirds_bit) & 1 ? 0xAA : 0) + ((code >> one_third_bit) & 1 ? 0x55 : 0);
  };
  // Example: code 14h has bits 2 and 4 set, so red is AAh, green 55h and blue 0, giving 0xAA5500.
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

uint32_t TextColourRgb(int index) {
  // The index is masked to 0..15, so values outside that range wrap.
  return PaletteCodeToRgb(kStandardTextPalette[static_cast<size_t>(index & 15)]);
}

Image RenderText(const TextConsole& console) {
  Image img(kTextWidth, kTextHeight);
  const uint8_t* font = Cp437Font8x14();
  for (int row = 0; row < TextConsole::kRows; ++row) {
    for (int col = 0; col < TextConsole::kColumns; ++col) {
      const TextCell& cell = console.Cell(col, row);
      const uint32_t fg = PaletteCodeToRgb(console.Palette()[cell.attr & 15]);
      // Only bits 4..6 select the background; bit 7 never affects the colour.
      const uint32_t bg = PaletteCodeToRgb(console.Palette()[(cell.attr >> 4) & 7]);
      const bool cursor_here =
          console.CursorVisible() && console.CursorCol0() == col && console.CursorRow0() == row;
      for (int y = 0; y < kTextCellHeight; ++y) {
        // This is row y of the glyph for byte cell.ch; the top bit is the leftmost pixel.
        uint8_t bits = font[cell.ch * kTextCellHeight + y];
        // In the cursor's scanlines the whole row is painted in the foreground colour.
        if (cursor_here && y >= kCursorFirstRow && y <= kCursorLastRow) bits = 0xFF;
        uint32_t* out = &img.At(col * kTextCellWidth, row * kTextCellHeight + y);
        for (int x = 0; x < kTextCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  return img;
}

void RenderGraphicsRows(const Frame& frame, int first, int last, Image& img) {
  // A frame with no area, or an image of another size, leaves img untouched.
  if (frame.width <= 0 || frame.height <= 0 || img.w != frame.width || img.h != frame.height)
    return;
  first = std::max(first, 0);
  last = std::min(last, frame.height - 1);
  // A bytes_per_row of 0 or less falls back to packed rows. Example: width 640 gives 80 bytes.
  const int row_bytes = frame.bytes_per_row > 0 ? frame.bytes_per_row : (frame.width + 7) / 8;
  uint32_t colour[16];
  // Only the low 24 bits of each colour are kept.
  for (int i = 0; i < 16; ++i) colour[i] = frame.rgb[i] & 0xFFFFFF;
  for (int y = first; y <= last; ++y) {
    uint32_t* out = &img.At(0, y);
    for (int bx = 0; bx * 8 < frame.width; ++bx) {
      const size_t at = static_cast<size_t>(y) * row_bytes + bx;
      uint8_t b[4];
      for (int k = 0; k < 4; ++k)
        b[k] = frame.planes[k] != nullptr ? frame.planes[k][at] : uint8_t{0};
      // The last byte of a row whose width is not a multiple of 8 yields fewer than 8 pixels.
      const int pixels = std::min(8, frame.width - bx * 8);
      for (int i = 0; i < pixels; ++i) {
        const int bit = 7 - i;
        // Example: a pixel's bit set in planes 0 and 2 only gives index 5.
        const int index = ((b[0] >> bit) & 1) | (((b[1] >> bit) & 1) << 1) |
                          (((b[2] >> bit) & 1) << 2) | (((b[3] >> bit) & 1) << 3);
        out[bx * 8 + i] = colour[index];
      }
    }
  }
}

Image RenderGraphics(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return {};
  Image img(frame.width, frame.height);
  RenderGraphicsRows(frame, 0, frame.height - 1, img);
  return img;
}

Image RenderFrame(const Frame& frame) {
  if (frame.graphics) return RenderGraphics(frame);
  if (frame.text != nullptr) return RenderText(*frame.text);
  return Image(kTextWidth, kTextHeight);  // no text screen: black
}

bool FrameCopy::Update(const Frame& frame) {
  // This is the expected size of each present plane; it is 0 for text frames.
  const size_t plane_bytes =
      frame.graphics ? static_cast<size_t>(frame.bytes_per_row) * frame.height : 0;
  // A partial update needs an earlier copy in the same mode. Anything else falls through to the
  // full copy below.
  bool same = valid && graphics == frame.graphics;
  if (same && frame.graphics) {
    same = width == frame.width && height == frame.height && bytes_per_row == frame.bytes_per_row &&
           rgb == frame.rgb && border_rgb == frame.border_rgb;
    for (int k = 0; same && k < 4; ++k)
      same = frame.planes[k] == nullptr ? planes[k].empty() : planes[k].size() == plane_bytes;
    if (same) {
      // Same geometry and colours: find the band of rows that differs and copy only that.
      const size_t row = static_cast<size_t>(bytes_per_row);
      auto row_differs = [&](int y) {
        for (int k = 0; k < 4; ++k) {
          if (frame.planes[k] == nullptr) continue;
          const size_t at = static_cast<size_t>(y) * row;
          if (std::memcmp(planes[k].data() + at, frame.planes[k] + at, row) != 0) return true;
        }
        return false;
      };
      bool any = false;
      for (int k = 0; !any && k < 4; ++k)
        any = frame.planes[k] != nullptr &&
              std::memcmp(planes[k].data(), frame.planes[k], plane_bytes) != 0;
      // When no plane differs, this returns false and leaves changed_rows as the previous Update
      // set it.
      if (!any) return false;
      // All flags are reset; only the rows whose bytes differ are then flagged and copied.
      changed_rows.assign(static_cast<size_t>(height), 0);
      for (int y = 0; y < height; ++y) {
        if (!row_differs(y)) continue;
        changed_rows[static_cast<size_t>(y)] = 1;
        const size_t at = static_cast<size_t>(y) * row;
        for (int k = 0; k < 4; ++k)
          if (frame.planes[k] != nullptr)
            std::memcpy(planes[k].data() + at, frame.planes[k] + at, row);
      }
      return true;
    }
  } else if (same) {
    same = has_text == (frame.text != nullptr);
    // A text frame counts as unchanged only if its cells, cursor position, cursor visibility and
    // palette all match.
    if (same && frame.text != nullptr)
      same = text.Cells() == frame.text->Cells() && text.CursorCol0() == frame.text->CursorCol0() &&
             text.CursorRow0() == frame.text->CursorRow0() &&
             text.CursorVisible() == frame.text->CursorVisible() &&
             text.Palette() == frame.text->Palette();
    if (same) return false;
  }

  // Full copy: the first frame, a change of mode, geometry, colours or plane layout, or any change
  // to a text screen.
  valid = true;
  graphics = frame.graphics;
  width = frame.width;
  height = frame.height;
  bytes_per_row = frame.bytes_per_row;
  rgb = frame.rgb;
  border_rgb = frame.border_rgb;
  for (int k = 0; k < 4; ++k) {
    if (frame.graphics && frame.planes[k] != nullptr)
      planes[k].assign(frame.planes[k], frame.planes[k] + plane_bytes);
    else
      planes[k].clear();
  }
  has_text = !frame.graphics && frame.text != nullptr;
  if (has_text) {
    text = *frame.text;
    text.SetLineListener(nullptr);  // a copy never reports lines
  }
  // Every row is flagged. A text screen gets kTextHeight flags, one per rendered pixel row, and a
  // negative height gives none.
  changed_rows.assign(static_cast<size_t>(graphics ? std::max(height, 0) : kTextHeight), 1);
  return true;
}

Frame FrameCopy::View() const {
  Frame f;
  f.graphics = graphics;
  f.width = width;
  f.height = height;
  f.bytes_per_row = bytes_per_row;
  // Empty stored planes map back to nullptr, the same way Update stored absent planes.
  for (int k = 0; k < 4; ++k) f.planes[k] = planes[k].empty() ? nullptr : planes[k].data();
  f.rgb = rgb;
  f.border_rgb = border_rgb;
  // The text pointer and plane pointers stay valid only while this copy lives and is not updated
  // again.
  f.text = has_text ? &text : nullptr;
  return f;
}

}  // namespace tvl::platform
