#pragma once
// The day mask and the span operations that build it. The mask has one bit per pixel
// (1 = lit), rows of (MaxX + 1) / 8 bytes, bit 7 leftmost; it is either the off-screen
// bitmap of the sky state or, in direct mode, the display's intensity plane itself.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvl::video {
struct State;
}

namespace tvl::sky {

struct State;

// A view of the mask being built, with the pass's dithering choice.
struct DayMask {
  uint8_t* bits = nullptr;
  int max_x = 639, max_y = 349;
  int row_bytes = 80;
  bool dither = false;                                     // spans are ANDed with the pattern
  std::array<uint8_t, 4> pattern{0x11, 0x44, 0x11, 0x44};  // `twilight pattern`, by row mod 4

  uint8_t* row(int y) const { return bits + static_cast<size_t>(y) * row_bytes; }
  bool pixel(int x, int y) const { return (row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
};

// The off-screen mask of the sky state, sized for the current display (LastPlaneByte + 1),
// dithered with the `twilight pattern`.
DayMask off_screen_day_mask(State& s, const video::State& v, const std::array<uint8_t, 4>& pattern);
// The intensity plane of the screen, used as the mask in direct mode.
DayMask screen_day_mask(video::State& v, const std::array<uint8_t, 4>& pattern);

// Fills the off-screen mask (sized for the current display) with `value` (0x00 or 0xFF).
void clear_day_mask(State& s, const video::State& v, uint8_t value);

// Sets the pixels x1..x2 (either order, clamped to the screen) of row y; nothing when y is
// off the screen. With `dither`, only where the row's pattern bit is set.
void fill_span(DayMask& m, int32_t x1, int32_t y, int32_t x2);

// A span from x1 to x2 that runs off the right edge continues at the left.
void fill_wrapped_span(DayMask& m, int32_t x1, int32_t x2, int32_t y);

// ANDs every byte of row r with the pattern byte of r mod 4.
void apply_twilight_pattern(DayMask& m);

}  // namespace tvl::sky
