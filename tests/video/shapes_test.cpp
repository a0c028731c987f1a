// 16x16 marker shapes: the pixels they cover, clipping at every edge, exact restoring.

#include "video/shapes.h"

#include <gtest/gtest.h>

#include <memory>

#include "pixels.h"
#include "video/display.h"

namespace tvl::video {
namespace {

// The screen pixels of the standard marker at (x, y), clipped.
test::PixelSet MarkerPixels(const State& v, int x, int y) {
  test::PixelSet s;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      // The shape's cell (8, 8) lands on (x, y); bit 0x8000 >> c of row r marks column c.
      const int px = x - 8 + c, py = y - 8 + r;
      // Off-screen pixels are dropped so the set matches what a clipped marker lights.
      if ((kMarkerShape[r] & (0x8000 >> c)) && px >= 0 && py >= 0 && px <= v.MaxX && py <= v.MaxY) {
        s.emplace(px, py);
      }
    }
  }
  return s;
}

// The marker at (100, 50) lights exactly 32 pixels in colour 14, leaves its own centre dark and
// reaches (100, 47), (96, 50) and (104, 50).
TEST(Shapes, MarkerIsACrossAroundAnEmptyCentre) {
  auto v = std::make_unique<State>();
  ShapeBackground saved{};
  SaveAndDrawMarker(*v, saved, 100, 50, 14);
  const test::PixelSet lit = test::LitPixels(*v, 30, 70);
  EXPECT_EQ(lit, MarkerPixels(*v, 100, 50));
  EXPECT_EQ(lit.size(), 32u);
  EXPECT_FALSE(lit.count({100, 50}));
  EXPECT_TRUE(lit.count({100, 47}) && lit.count({96, 50}) && lit.count({104, 50}));
  for (auto [x, y] : lit) EXPECT_EQ(ReadPixel(*v, x, y), 14);
}

TEST(Shapes, NearEveryEdgeDrawsTheVisiblePartAndRestoresExactly) {
  // The points include markers half off each edge (for example -7 or mx + 7) and wholly off (-30,
  // -30).
  for (int state : {0, 2}) {
    auto v = std::make_unique<State>();
    v->MaxState = 2;
    SetDisplayState(*v, state);
    // Read after SetDisplayState, so the points follow the bounds of the chosen state.
    const int mx = v->MaxX, my = v->MaxY;
    const std::pair<int, int> points[] = {
        {0, 0},   {1, 1},           {3, my / 2},     {mx, my},     {mx - 3, 5}, {mx / 2, my},
        {-7, 40}, {mx + 7, 9},      {50, -7},        {60, my + 7}, {-30, -30},  {mx + 40, my + 40},
        {8, 8},   {mx - 7, my - 7}, {mx / 2 + 3, 2},
    };
    for (auto [x, y] : points) {
      // Repainted for each point so every restore is compared against an untouched pattern.
      test::PaintPattern(*v);
      const auto before = v->planes;
      ShapeBackground saved{};
      SaveAndDrawMarker(*v, saved, x, y, 5);
      for (auto [px, py] : MarkerPixels(*v, x, y)) ASSERT_EQ(ReadPixel(*v, px, py), 5);
      RestoreShapeAll(*v, saved, x, y);
      ASSERT_EQ(v->planes, before) << state << ": " << x << "," << y;
    }
  }
}

// Plane 3 is inverted between drawing and restoring, and RestoreShape, given 7, must bring back
// planes 0 to 2 while leaving plane 3 as it was changed.
TEST(Shapes, RestoringPlanesZeroToTwoLeavesTheShadingPlane) {
  auto v = std::make_unique<State>();
  test::PaintPattern(*v);
  const auto before = v->planes;
  ShapeBackground saved{};
  SaveAndDrawShape(*v, saved, kMarkerShape, 200, 100, 0);
  for (auto& b : v->planes[3]) b = static_cast<uint8_t>(~b);  // the shading changes meanwhile
  const auto shading = v->planes[3];
  RestoreShape(*v, saved, 200, 100, 7);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(v->planes[k], before[k]) << k;
  EXPECT_EQ(v->planes[3], shading);
}

}  // namespace
}  // namespace tvl::video
