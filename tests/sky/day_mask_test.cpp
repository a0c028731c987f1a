#include "sky/day_mask.h"

#include <gtest/gtest.h>

#include <vector>

#include "sky_fixture.h"

namespace tvl::sky {
namespace {

// A 64 x 8 mask (8 bytes a row) over a local buffer.
struct SmallMask {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(64, 0);
  DayMask m;
  SmallMask() {
    m.bits = bytes.data();
    m.max_x = 63;
    m.max_y = 7;
    m.row_bytes = 8;
    m.pattern = {0x11, 0x44, 0x11, 0x44};
  }
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x <= m.max_x; ++x) s += m.pixel(x, y) ? '#' : '.';
    return s;
  }
};

std::string dots(int n) {
  return std::string(static_cast<size_t>(n), '.');
}
std::string hashes(int n) {
  return std::string(static_cast<size_t>(n), '#');
}

TEST(FillSpan, SolidShortAndLong) {
  const struct {
    int x1, x2;
    std::string row;
  } cases[] = {
      {3, 5, dots(3) + hashes(3) + dots(58)},    // short, pixel by pixel
      {5, 3, dots(3) + hashes(3) + dots(58)},    // either order
      {2, 40, dots(2) + hashes(39) + dots(23)},  // long: partial, whole, partial bytes
      {-20, 70, hashes(64)},                     // clamped to the row
      {60, 200, dots(60) + hashes(4)},
      {8, 23, dots(8) + hashes(16) + dots(40)},  // exactly whole bytes
  };
  for (const auto& c : cases) {
    SmallMask s;
    fill_span(s.m, c.x1, 2, c.x2);
    EXPECT_EQ(s.row(2), c.row) << c.x1 << ".." << c.x2;
    EXPECT_EQ(s.row(1), dots(64));
    EXPECT_EQ(s.row(3), dots(64));
  }
}

TEST(FillSpan, RowsOffTheMaskDrawNothing) {
  SmallMask s;
  fill_span(s.m, 0, -1, 63);
  fill_span(s.m, 0, 8, 63);
  EXPECT_EQ(s.bytes, std::vector<uint8_t>(64, 0));
}

TEST(FillSpan, DitherUsesTheRowPattern) {
  SmallMask s;
  s.m.dither = true;
  fill_span(s.m, 0, 0, 63);  // pattern 0x11: pixels 3 and 7 of every byte
  fill_span(s.m, 0, 1, 10);  // short span, pattern 0x44: pixels 1 and 5
  EXPECT_EQ(s.row(0).substr(0, 16), "...#...#...#...#");
  EXPECT_EQ(s.row(1).substr(0, 16), ".#...#...#......");
  // Long dithered spans store the pattern into whole bytes (clearing what was there).
  SmallMask t;
  fill_span(t.m, 0, 2, 63);
  t.m.dither = true;
  fill_span(t.m, 4, 2, 40);
  EXPECT_EQ(t.row(2).substr(0, 24), "########...#...#...#...#");
}

TEST(FillWrappedSpan, Cases) {
  const struct {
    int x1, x2;
    std::string row;
  } cases[] = {
      {10, 20, dots(10) + hashes(11) + dots(43)},
      {60, 3, hashes(4) + dots(56) + hashes(4)},  // runs off the right edge, continues left
      {50, 100, dots(50) + hashes(14)},           // x2 beyond the edge: up to the edge only
      {100, 5, hashes(6) + dots(58)},             // x1 beyond the edge: from the left
      {100, 80, hashes(64)},                      // both beyond, wrapped: the whole row
      {80, 100, dots(64)},                        // both beyond, not wrapped: nothing
  };
  for (const auto& c : cases) {
    SmallMask s;
    fill_wrapped_span(s.m, c.x1, c.x2, 4);
    EXPECT_EQ(s.row(4), c.row) << c.x1 << ".." << c.x2;
  }
}

TEST(ApplyTwilightPattern, AndsEveryRowWithItsByte) {
  SmallMask s;
  s.m.pattern = {0x0F, 0xF0, 0xFF, 0x00};
  std::fill(s.bytes.begin(), s.bytes.end(), 0x3C);
  apply_twilight_pattern(s.m);
  for (int y = 0; y < 8; ++y) {
    const uint8_t want = static_cast<uint8_t>(0x3C & s.m.pattern[y % 4]);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(s.bytes[y * 8 + b], want) << y;
  }
}

TEST(ClearDayMask, SizedForTheDisplay) {
  for (int state : {0, 1, 2}) {
    auto sys = test::make_system(state, test::world_map());
    clear_day_mask(sys->sky, sys->video, 0xFF);
    EXPECT_EQ(sys->sky.day_mask.size(), sys->video.LastPlaneByte + 1u);
    EXPECT_EQ(std::count(sys->sky.day_mask.begin(), sys->sky.day_mask.end(), 0xFF),
              static_cast<long>(sys->sky.day_mask.size()));
    clear_day_mask(sys->sky, sys->video, 0x00);
    EXPECT_EQ(std::count(sys->sky.day_mask.begin(), sys->sky.day_mask.end(), 0),
              static_cast<long>(sys->sky.day_mask.size()));
  }
}

}  // namespace
}  // namespace tvl::sky
