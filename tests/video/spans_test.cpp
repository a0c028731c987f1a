// Horizontal spans: clamping, both write paths (pixels and whole bytes) at every alignment.

#include "video/spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "pixels.h"
#include "video/draw_state.h"

namespace tvl::video {
namespace {

using test::LitPixels;
using test::PixelSet;

PixelSet Row(int a, int b, int y) {
  PixelSet s;
  for (int x = a; x <= b; ++x) s.emplace(x, y);
  return s;
}

TEST(DrawSpan, EdgeCases) {
  struct Case {
    int x1, y, x2;
    PixelSet expected;
  };
  const Case cases[] = {
      {700, 5, -20, Row(0, 639, 5)},
      {10, -1, 20, {}},
      {10, 350, 20, {}},
      {20, 7, 10, Row(10, 20, 7)},
      {3, 0, 3, {{3, 0}}},
      {700, 5, 800, {}},  // wholly right of the screen
      {-40, 5, -1, {}},   // wholly left of it
      {630, 349, 660, Row(630, 639, 349)},
  };
  for (const Case& c : cases) {
    State v;
    DrawSpan(v, c.x1, c.y, c.x2);
    EXPECT_EQ(LitPixels(v), c.expected) << c.x1 << " " << c.y << " " << c.x2;
  }
}

TEST(DrawSpan, EveryAlignmentAndLength) {
  auto screen = std::make_unique<State>();
  for (int a = 0; a < 24; ++a) {
    for (int len = 0; len < 48; ++len) {
      State& v = *screen;
      for (auto& p : v.planes) std::fill(p.begin(), p.begin() + 400, 0);
      ApplyDrawState(v, kXor, 9);  // XOR shows a pixel written twice
      DrawSpan(v, a, 2, a + len);
      ASSERT_EQ(LitPixels(v, 1, 3), Row(a, a + len, 2)) << a << " " << len;
      for (auto [x, y] : LitPixels(v, 2, 2)) ASSERT_EQ(ReadPixel(v, x, y), 9);
    }
  }
}

TEST(DrawSpan, HonoursThePlaneMask) {
  State v;
  v.PlaneMask = 8;
  ApplyDrawState(v, kReplace, 15);
  DrawSpan(v, 0, 1, 100);
  EXPECT_EQ(ReadPixel(v, 50, 1), 8);
}

}  // namespace
}  // namespace tvl::video
