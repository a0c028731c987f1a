#include "projection/polar.h"

#include <gtest/gtest.h>

#include "projection/project.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

TEST(Polar, NorthPolarForward) {
  ProjectionState ps = test::north_polar_vga();  // pole at (320, 240), 0..90 N
  const struct {
    double lat, lon;
    int16_t x, y;
  } cases[] = {
      {90, 0, 320, 240},  // the pole
      {0, 0, 320, 560},   // Greenwich points down: 240 + Round(90 * 240/90/0.75)
      {0, 90, 640, 240},  // east to the right
      {0, -90, 0, 240},   {45, 180, 320, 80},  // 240 - Round(45 * 240/90/0.75)
      {-10, 0, 320, 596},                      // beyond the span: outside the disc, no range check
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lon);
    EXPECT_EQ(Project(ps, c.lat, c.lon), (ScreenPoint{c.x, c.y}));
    EXPECT_EQ(ProjectPolar(ps, c.lat, c.lon), (ScreenPoint{c.x, c.y}));
  }
}

TEST(Polar, SouthPolarForward) {
  ProjectionState ps = test::south_polar_svga();  // pole at (400, 300), -10..-90
  EXPECT_EQ(Project(ps, -90, 0), (ScreenPoint{400, 300}));
  // Greenwich points up on a south-polar map: 300 - Round(80 * 300/80/0.75).
  EXPECT_EQ(Project(ps, -10, 0), (ScreenPoint{400, -100}));
  EXPECT_EQ(Project(ps, -50, 90), (ScreenPoint{600, 300}));
  EXPECT_EQ(Project(ps, -50, 180), (ScreenPoint{400, 500}));
}

TEST(Polar, PolePixelUnprojectsToThePoleAtLongitude90) {
  const GeoPoint n = Unproject(test::north_polar_vga(), 320, 240);
  EXPECT_DOUBLE_EQ(n.lat, 90);
  EXPECT_DOUBLE_EQ(n.lon, 90);
  const GeoPoint s = Unproject(test::south_polar_svga(), 400, 300);
  EXPECT_DOUBLE_EQ(s.lat, -90);
  EXPECT_DOUBLE_EQ(s.lon, 90);
}

TEST(Polar, InverseLongitudeRanges) {
  // North: 0 <= longitude < 360.
  const GeoPoint w = Unproject(test::north_polar_vga(), 0, 240);
  EXPECT_NEAR(w.lon, 270, 1e-9);
  EXPECT_NEAR(w.lat, 0, 1e-9);
  // South: the direction straight down from the pole is 180.
  const GeoPoint s = Unproject(test::south_polar_svga(), 400, 500);
  EXPECT_NEAR(s.lon, 180, 1e-9);
  EXPECT_NEAR(s.lat, -50, 1e-9);
  const GeoPoint e = Unproject(test::south_polar_svga(), 600, 300);
  EXPECT_NEAR(e.lon, 90, 1e-9);
}

}  // namespace
}  // namespace tvl::projection
