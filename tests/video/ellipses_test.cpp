// Ellipse outlines and fills: exact pixel sets, the degenerate axes and clipping.

#include "video/ellipses.h"

#include <gtest/gtest.h>

#include "pixels.h"
#include "video/draw_state.h"

namespace tvl::video {
namespace {

using test::LitPixels;
using test::PixelSet;

// The quadrant points of the walk for rx = ry = 3, mirrored into all four quadrants.
PixelSet Ring33(int xc, int yc) {
  const int q[][2] = {{0, 3}, {1, 3}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 0}};
  PixelSet s;
  for (auto& p : q) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) s.emplace(xc + sx * p[0], yc + sy * p[1]);
    }
  }
  return s;
}

TEST(DrawEllipse, SmallCircleIsAClosedRingDrawnOnce) {
  State v;
  ApplyDrawState(v, kXor, 3);  // a pixel drawn twice would vanish
  DrawEllipse(v, 100, 100, 3, 3);
  EXPECT_EQ(LitPixels(v), Ring33(100, 100));
  EXPECT_EQ(LitPixels(v).size(), 24u);
}

TEST(DrawEllipse, DegenerateAxes) {
  struct Case {
    int rx, ry;
    size_t count;
  };
  for (const Case c : {Case{0, 5, 11}, Case{4, 0, 9}, Case{0, 0, 1}, Case{0, 1, 3}}) {
    State v;
    ApplyDrawState(v, kXor, 1);
    DrawEllipse(v, 50, 60, c.rx, c.ry);
    const PixelSet lit = LitPixels(v);
    EXPECT_EQ(lit.size(), c.count) << c.rx << " " << c.ry;
    for (auto [x, y] : lit) {
      EXPECT_TRUE(c.rx == 0 ? x == 50 : y == 60);
      EXPECT_LE(std::abs(x - 50), c.rx);
      EXPECT_LE(std::abs(y - 60), c.ry);
    }
  }
}

TEST(DrawEllipse, WideEllipseIsSymmetricAndTouchesItsAxes) {
  State v;
  DrawEllipse(v, 300, 150, 120, 40);
  const PixelSet lit = LitPixels(v);
  for (auto [x, y] : lit) {
    EXPECT_TRUE(lit.count({600 - x, y}) && lit.count({x, 300 - y})) << x << "," << y;
  }
  for (auto p : PixelSet{{180, 150}, {420, 150}, {300, 110}, {300, 190}}) EXPECT_TRUE(lit.count(p));
  EXPECT_FALSE(lit.count({300, 150}));
}

TEST(FillEllipse, RowsOfTheWalk) {
  State v;
  ApplyDrawState(v, kXor, 6);  // every row drawn once
  FillEllipse(v, 100, 100, 3, 3);
  PixelSet want;
  const int half[] = {3, 3, 2, 1};  // half widths of rows 0..3 from the centre
  for (int dy = 0; dy <= 3; ++dy) {
    for (int x = 100 - half[dy]; x <= 100 + half[dy]; ++x) {
      want.emplace(x, 100 + dy);
      want.emplace(x, 100 - dy);
    }
  }
  EXPECT_EQ(LitPixels(v), want);
  EXPECT_EQ(want.size(), 37u);
  // The fill covers the outline.
  for (auto p : Ring33(100, 100)) EXPECT_TRUE(want.count(p));
}

TEST(Ellipses, ClippedAtTheScreenEdges) {
  State v;
  DrawEllipse(v, 0, 0, 30, 20);
  FillEllipse(v, 639, 349, 50, 40);
  FillEllipse(v, -100, 100, 20, 20);  // wholly off the screen
  for (auto [x, y] : LitPixels(v)) {
    EXPECT_TRUE((x <= 30 && y <= 20) || (x >= 589 && y >= 309)) << x << "," << y;
  }
  EXPECT_TRUE(LitPixels(v).count({30, 0}));
  EXPECT_TRUE(LitPixels(v).count({639, 349}));
}

}  // namespace
}  // namespace tvl::video
