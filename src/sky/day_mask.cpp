/*
 * Builds the one-bit-per-pixel day mask. mask_over wraps either the sky state's off-screen buffer
 * or the screen's plane 3 in a DayMask sized for the display. fill_span and fill_wrapped_span set
 * runs of lit pixels in it, and apply_twilight_pattern thins the whole mask by the four-row
 * pattern.
 */
#include "sky/day_mask.h"

#include <algorithm>
#include <cstring>

#include "sky/state.h"
#include "video/state.h"

namespace tvl::sky {

namespace {

DayMask mask_over(const video::State& v, const std::array<uint8_t, 4>& pattern, uint8_t* bits) {
  DayMask m;
  m.bits = bits;
  m.max_x = v.MaxX;
  m.max_y = v.MaxY;
  // Eight pixels per byte, so MaxX 639 gives 80-byte rows.
  m.row_bytes = (v.MaxX + 1) / 8;
  m.pattern = pattern;
  return m;
}

size_t mask_bytes(const video::State& v) {
  return static_cast<size_t>(v.LastPlaneByte) + 1;
}

}  // namespace

DayMask off_screen_day_mask(State& s, const video::State& v,
                            const std::array<uint8_t, 4>& pattern) {
  // The buffer is reallocated and zeroed only when the display size has changed; otherwise its old
  // contents stay.
  if (s.day_mask.size() != mask_bytes(v)) s.day_mask.assign(mask_bytes(v), 0);
  return mask_over(v, pattern, s.day_mask.data());
}

DayMask screen_day_mask(video::State& v, const std::array<uint8_t, 4>& pattern) {
  return mask_over(v, pattern, v.planes[3].data());
}

void clear_day_mask(State& s, const video::State& v, uint8_t value) {
  if (s.day_mask.size() != mask_bytes(v)) s.day_mask.assign(mask_bytes(v), 0);
  std::memset(s.day_mask.data(), value, s.day_mask.size());
}

void fill_span(DayMask& m, int32_t x1, int32_t y, int32_t x2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y < 0 || y > m.max_y) return;
  x1 = std::clamp<int32_t>(x1, 0, m.max_x);
  x2 = std::clamp<int32_t>(x2, 0, m.max_x);
  const uint8_t pattern = m.dither ? m.pattern[static_cast<size_t>(y) & 3] : 0xFF;
  uint8_t* row = m.row(y);
  // Spans under 16 pixels are set bit by bit.
  if (x2 - x1 < 16) {
    for (int32_t x = x1; x <= x2; ++x) {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      if (pattern & bit) row[x >> 3] |= bit;
    }
    return;
  }
  // For wider spans, the partial first and last bytes are ORed with edge masks and the bytes
  // between are overwritten with the pattern. E.g. x1 = 3, x2 = 20: byte 0 gets pattern & 0x1F (x
  // 3..7), byte 2 gets pattern & 0xF8 (x 16..20), and byte 1 gets the whole pattern.
  const int32_t first = x1 >> 3, last = x2 >> 3;
  row[first] |= static_cast<uint8_t>(pattern & (0xFF >> (x1 & 7)));
  row[last] |= static_cast<uint8_t>(pattern & (0xFF << (7 - (x2 & 7))));
  for (int32_t b = first + 1; b < last; ++b) row[b] = pattern;
}

void fill_wrapped_span(DayMask& m, int32_t x1, int32_t x2, int32_t y) {
  const int32_t max_x = m.max_x;
  // With max_x 639: 600..40 fills 600..639 and 0..40, 600..700 fills 600..639, 700..40 fills
  // 0..40, 700..650 fills the whole row, and 650..700 fills nothing.
  if (x1 <= max_x) {
    if (x2 <= max_x) {
      if (x1 <= x2) {
        fill_span(m, x1, y, x2);
      } else {
        fill_span(m, x1, y, max_x);
        fill_span(m, 0, y, x2);
      }
    } else {
      fill_span(m, x1, y, max_x);
    }
  } else if (x2 <= max_x) {
    fill_span(m, 0, y, x2);
  } else if (x1 > x2) {
    fill_span(m, 0, y, max_x);
  }
}

void apply_twilight_pattern(DayMask& m) {
  for (int y = 0; y <= m.max_y; ++y) {
    uint8_t* row = m.row(y);
    const uint8_t p = m.pattern[static_cast<size_t>(y) & 3];
    for (int b = 0; b < m.row_bytes; ++b) row[b] &= p;
  }
}

}  // namespace tvl::sky
