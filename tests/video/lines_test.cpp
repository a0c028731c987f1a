// Single pixels and lines: clipping, the exact Bresenham pixel sets, endpoint order, raster
// functions and plane masks, and the bitmap draw target.

#include "video/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pixels.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/plot.h"

namespace tvl::video {
namespace {

using test::LitPixels;
using test::PixelSet;

// Each case gives the endpoints in the order DrawLine receives them, plus every pixel it must
// light; PixelSet is a std::set, so the order in which pixels are drawn does not matter.
struct LineCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

// Each case draws on a fresh default State, whose right edge is x = 639 here. A line running past
// the edge keeps only 637..639, a line wholly off the screen lights nothing, and a reversed pair
// of endpoints must give the same set. In {0,0,3,1} the step to y = 1 happens at x = 2.
TEST(DrawLine, ExactPixelSets) {
  const std::vector<LineCase> cases = {
      {0, 0, 0, 0, {{0, 0}}},
      {-5, 10, 5, 10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {10,
       5,
       0,
       7,
       {{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 5}, {9, 5}, {10, 5}}},
      {637, 348, 642, 348, {{637, 348}, {638, 348}, {639, 348}}},
      {5, -3, 5, 1, {{5, 0}, {5, 1}}},
      {-10, -10, -1, -1, {}},
  };
  // A new State for every case keeps pixels from earlier lines out of LitPixels.
  for (const LineCase& c : cases) {
    State v;
    DrawLine(v, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(LitPixels(v), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(DrawLine, EitherEndFirstGivesTheSamePixels) {
  // The fixed seed makes the 300 random lines the same on every run. Their ends fall in x -30..669
  // and y -25..374, so many lines are clipped.
  std::srand(7);
  auto a = std::make_unique<State>(), b = std::make_unique<State>();
  for (int i = 0; i < 300; ++i) {
    const int x1 = std::rand() % 700 - 30, y1 = std::rand() % 400 - 25;
    const int x2 = std::rand() % 700 - 30, y2 = std::rand() % 400 - 25;
    // The planes are cleared before each pair, so the comparison covers only the current line and
    // its reverse. Only plane 0 is compared and counted.
    for (auto& p : a->planes) std::fill(p.begin(), p.end(), 0);
    for (auto& p : b->planes) std::fill(p.begin(), p.end(), 0);
    DrawLine(*a, x1, y1, x2, y2);
    DrawLine(*b, x2, y2, x1, y1);
    ASSERT_EQ(a->planes[0], b->planes[0]) << x1 << "," << y1 << " - " << x2 << "," << y2;
    // When both ends lie on the 640 x 350 screen nothing is clipped, and one pixel is lit per step
    // along the longer axis. For example, (0,0)-(10,3) lights max(10,3)+1 = 11 pixels.
    if (x1 >= 0 && x2 >= 0 && x1 <= 639 && x2 <= 639 && y1 >= 0 && y2 >= 0 && y1 <= 349 &&
        y2 <= 349) {
      int lit = 0;
      for (uint8_t byte : a->planes[0]) lit += __builtin_popcount(byte);
      EXPECT_EQ(lit, std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);
    }
  }
}

// Every colour x raster function x plane mask over every background colour, against the
// graphics controller's formula.
TEST(PlotPixel, RasterFunctionsAndPlaneMasksSweep) {
  // The sweep covers 16 backgrounds x 16 colours x 4 functions x 16 masks = 16384 combinations,
  // all on pixel (9,4).
  State v;
  for (int bg = 0; bg < 16; ++bg) {
    for (int colour = 0; colour < 16; ++colour) {
      for (int op : {0, 8, 16, 24}) {
        for (int mask = 0; mask < 16; ++mask) {
          // The background is painted through the full mask with replace, so all four planes hold
          // bg before the masked draw.
          v.PlaneMask = 15;
          ApplyDrawState(v, kReplace, bg);
          PlotPixel(v, 9, 4);
          v.PlaneMask = static_cast<uint8_t>(mask);
          ApplyDrawState(v, op, colour);
          PlotPixel(v, 9, 4);
          // Plane k keeps the old bit d unless the mask selects it; then it takes s, d&s, d|s or
          // d^s for op 0, 8, 16 and 24. Example: bg 5, colour 3, OR, mask 6: bit 0 stays 1, bit 1
          // = 0|1, bit 2 = 1|0, bit 3 stays 0, so want = 7.
          int want = 0;
          for (int k = 0; k < 4; ++k) {
            const int d = (bg >> k) & 1, s = (colour >> k) & 1;
            int bit = d;
            if (mask & (1 << k))
              bit = op == 0 ? s : op == 8 ? (d & s) : op == 16 ? (d | s) : (d ^ s);
            want |= bit << k;
          }
          ASSERT_EQ(ReadPixel(v, 9, 4), want) << bg << " " << colour << " " << op << " " << mask;
          // Pixels 8 and 10 share byte 1 with pixel 9, so this checks that the write changes only
          // that pixel's bit.
          ASSERT_EQ(ReadPixel(v, 8, 4), 0);  // the neighbours are untouched
          ASSERT_EQ(ReadPixel(v, 10, 4), 0);
        }
      }
    }
  }
}

// In every display state, points just past each edge and at the int16 extremes must draw nothing
// through both plotting calls. The corner (MaxX, MaxY) must be drawn, which shows the bounds are
// inclusive.
TEST(PlotPixel, OffScreenIsSkipped) {
  for (int state : {0, 1, 2}) {
    State v;
    v.MaxState = 2;
    SetDisplayState(v, state);
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {v.MaxX + 1, 0}, {0, v.MaxY + 1}, {-32768, 5}, {32767, 32767}}) {
      PlotPixel(v, x, y);
      PlotPixelColour(v, x, y);
    }
    EXPECT_TRUE(LitPixels(v).empty());
    PlotPixel(v, v.MaxX, v.MaxY);
    EXPECT_EQ(LitPixels(v), (PixelSet{{v.MaxX, v.MaxY}}));
  }
}

// With DrawTarget set, pixels go to single bits of the bitmap. Plotting (10,3) twice still leaves
// one bit set, even under XOR.
TEST(PlotPixel, BitmapTargetSetsOneBitAndLeavesThePlanes) {
  State v;
  std::vector<uint8_t> bitmap(v.LastPlaneByte + 1, 0);
  v.DrawTarget = bitmap.data();
  ApplyDrawState(v, kXor, 0);  // the colour and function do not matter on a bitmap
  PlotPixel(v, 10, 3);
  PlotPixel(v, 10, 3);
  DrawLine(v, 0, 349, 639, 349);
  // x = 10 lies in byte 1 of row 3, at bit 0x80 >> 2 = 0x20.
  EXPECT_EQ(bitmap[v.RowOffset[3] + 1], 0x20);
  int bits = 0;
  for (uint8_t b : bitmap) bits += __builtin_popcount(b);
  // One bit comes from (10,3) and 640 from the full-width line on row 349.
  EXPECT_EQ(bits, 1 + 640);
  v.DrawTarget = nullptr;
  EXPECT_TRUE(LitPixels(v).empty());
}

// The line (3,7)-(200,90) has dx 197 and dy 83, so it lights 198 pixels. Under XOR any pixel drawn
// twice would go back to 0, so the count of 198 and colour 5 on each pixel show that each pixel is
// drawn exactly once.
TEST(DrawLine, XorLineDrawsEachPixelOnce) {
  State v;
  ApplyDrawState(v, kXor, 5);
  DrawLine(v, 3, 7, 200, 90);
  EXPECT_EQ(LitPixels(v).size(), 198u);
  for (auto [x, y] : LitPixels(v)) EXPECT_EQ(ReadPixel(v, x, y), 5);
}

}  // namespace
}  // namespace tvl::video
