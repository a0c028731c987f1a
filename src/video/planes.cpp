/*
 * Whole-screen operations on the four bit planes. Each works plane by plane on the planes whose
 * bit is set in a four-bit mask, and PageBytes bounds every length to LastPlaneByte + 1 and to the
 * window after the page offset. FillPlanes writes through the canvas's drawing state, while the
 * other functions write plane memory directly.
 */
#include "video/planes.h"

#include <algorithm>
#include <cstring>

#include "video/canvas.h"
#include "video/draw_state.h"

namespace tvl::video {

namespace {

// Bytes of one page, clipped to the adapter's 64 KB window from `page` on.
size_t PageBytes(const PlaneState& v, uint32_t page) {
  const size_t want = static_cast<size_t>(v.LastPlaneByte) + 1;
  // A page at or past the window's end has no bytes, so callers then write or copy nothing.
  if (page >= static_cast<uint32_t>(kPlaneWindowBytes)) return 0;
  // A page 100 bytes before the window's end yields at most 100 bytes, however large LastPlaneByte
  // is.
  return std::min(want, static_cast<size_t>(kPlaneWindowBytes) - page);
}

}  // namespace

void FillPlanes(const Canvas& c, int value, uint8_t planes, int op) {
  DrawingState& pen = c.pen;
  // The loop below reads FgColour and RasterOp from the pen after this call.
  ApplyDrawState(pen, op, value == 255 ? -1 : value);
  const size_t n = PageBytes(c.frame, kScreenPage);
  for (int k = 0; k < 4; ++k) {
    if (!(planes & (1 << k))) continue;
    // Bit k of the colour decides plane k: colour 5 (0101) sets planes 0 and 2 and clears planes 1
    // and 3.
    const int bit = (pen.FgColour >> k) & 1;
    uint8_t* p = c.frame.planes[k].data();
    // Replace is a plain fill; any other operation combines every byte with all eight pixels
    // through CombineByte.
    if (pen.RasterOp == kReplace) {
      std::memset(p, bit ? 0xFF : 0x00, n);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = CombineByte(p[i], 0xFF, bit, pen.RasterOp);
    }
  }
}

void FillPage(PlaneState& v, uint32_t target, uint8_t colour, uint8_t planes) {
  // FillPage uses no drawing state: each selected plane of the page becomes all ones or all zeros
  // by the colour's bit.
  const size_t n = PageBytes(v, target);
  for (int k = 0; k < 4; ++k) {
    if (planes & (1 << k))
      std::memset(v.planes[k].data() + target, ((colour >> k) & 1) ? 0xFF : 0, n);
  }
}

void CopyPage(PlaneState& v, uint32_t source, uint32_t target, uint8_t planes) {
  // Taking the shorter of the two clipped lengths keeps both the read and the write inside the
  // window; memmove allows the pages to overlap.
  const size_t n = std::min(PageBytes(v, source), PageBytes(v, target));
  for (int k = 0; k < 4; ++k) {
    if (planes & (1 << k))
      std::memmove(v.planes[k].data() + target, v.planes[k].data() + source, n);
  }
}

void LoadLayer(PlaneState& v, const uint8_t* bitmap, uint8_t planes) {
  const size_t n = PageBytes(v, kScreenPage);
  for (int k = 0; k < 4; ++k) {
    // The same bitmap goes into every selected plane, so it must hold n bytes.
    if (planes & (1 << k)) std::memcpy(v.planes[k].data(), bitmap, n);
  }
}

void Recolour(PlaneState& v, uint8_t from, uint8_t to) {
  if (from == to) return;
  const size_t n = PageBytes(v, kScreenPage);
  uint8_t* p[4] = {v.planes[0].data(), v.planes[1].data(), v.planes[2].data(), v.planes[3].data()};
  for (size_t i = 0; i < n; ++i) {
    // One bit per pixel whose four plane bits equal `from` (the colour-compare read).
    uint8_t match = 0xFF;
    // For from = 5 this gives p0 & ~p1 & p2 & ~p3, one bit for each pixel of colour 5.
    for (int k = 0; k < 4; ++k)
      match &= ((from >> k) & 1) ? p[k][i] : static_cast<uint8_t>(~p[k][i]);
    if (!match) continue;
    for (int k = 0; k < 4; ++k) {
      // Only the matched bits change, each plane set or cleared by its bit of `to`.
      p[k][i] = ((to >> k) & 1) ? (p[k][i] | match) : (p[k][i] & static_cast<uint8_t>(~match));
    }
  }
}

uint8_t ReadPixel(const PlaneState& v, int x, int y) {
  // Pixel x sits in byte x / 8 with the leftmost pixel in the high bit, so x = 13 is byte 1, bit
  // 0x04.
  const uint32_t offset = v.RowOffset[y] + static_cast<uint32_t>(x) / 8;
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  // A bitmap target answers 0 or 1 and the planes are not read.
  if (v.DrawTarget != nullptr) return (v.DrawTarget[offset] & bit) ? 1 : 0;
  uint8_t colour = 0;
  for (int k = 0; k < 4; ++k) {
    if (v.planes[k][offset] & bit) colour |= static_cast<uint8_t>(1 << k);
  }
  return colour;
}

}  // namespace tvl::video
