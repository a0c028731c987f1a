/*
 * Tests the rectangular projection. Longitude maps linearly to x and latitude to y, using scales
 * and origins that SetupProjection derives from the map bounds and screen size; longitudes are
 * first wrapped into the map's window. Also covered: clamping of far-off results, the variants
 * that pin results to the screen, the inverse formulas, codes that fall back to rectangular, and
 * NormalizeLongitude.
 */
#include "projection/rectangular.h"

#include <gtest/gtest.h>

#include "projection/project.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

using test::trailer;

// EGA uses 640/360 pixels per degree of longitude, 350/180 per degree of latitude, and a y origin
// of -1. At 60N 90E, x = 270 × 640/360 = 480 and y = Round(30 × 350/180) − 1 = 58 − 1 = 57.
TEST(Rectangular, WorldMapEdgesOnEga) {
  ProjectionState ps = test::world_ega();
  const struct {
    double lat, lon;
    int16_t x, y;
  } cases[] = {
      {90, -180, 0, -1},
      {-90, 180, 640, 349},
      {0, 0, 320, 174},
      {60, 90, 480, 57},  // Round(30 * 350/180) - 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lon);
    const ScreenPoint p = Project(ps, c.lat, c.lon).value();
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(Rectangular, FarPointsAreClampedTo16000) {
  ProjectionState ps = test::world_ega();
  // 36000 degrees would land tens of thousands of pixels off screen, so the result is held at
  // ±16000.
  EXPECT_EQ(RectX(ps, 100 * 360.0), 16000);
  EXPECT_EQ(RectX(ps, -100 * 360.0), -16000);
  EXPECT_EQ(RectY(ps, -100 * 180.0), 16000);
  EXPECT_EQ(RectY(ps, 100 * 180.0), -16000);
  // Within the clamp nothing changes.
  EXPECT_EQ(RectX(ps, 180 + 360 * 10), 640 * 11);
}

TEST(Rectangular, OnScreenVariantsStayOnTheScreen) {
  const ProjectionState ps = test::world_ega();
  const struct {
    double v;
    int16_t x, y;
  } cases[] = {{-400, 0, 349}, {400, 639, 0}, {0, 320, 174}, {180, 639, 0}, {-90, 160, 349}};
  for (const auto& c : cases) {
    EXPECT_EQ(RectXOnScreen(ps, c.v), c.x) << c.v;
    EXPECT_EQ(RectYOnScreen(ps, c.v), c.y) << c.v;
  }
}

TEST(Rectangular, MapAcrossTheDateLineWindowsLongitudes) {
  // This map runs 20..380 east across the date line, so wrapped longitudes fall in [20, 380]. -170
  // becomes 190, 10 becomes 370, and 740 reduces to 380, the inclusive top edge.
  ProjectionState ps = SetupProjection(trailer("", 60, -60, 20, 380), 1, 1);
  EXPECT_DOUBLE_EQ(WrapLongitude(ps, -170), 190);
  EXPECT_DOUBLE_EQ(WrapLongitude(ps, 10), 370);
  EXPECT_DOUBLE_EQ(WrapLongitude(ps, 20), 20);
  EXPECT_DOUBLE_EQ(WrapLongitude(ps, 740), 380);
  EXPECT_EQ(Project(ps, 0, -170), Project(ps, 0, 190));
  // (190 − 20) × 640/360 = 302.2, rounded to 302. For 10 east: (370 − 20) × 640/360 = 622.2,
  // rounded to 622.
  EXPECT_EQ(Project(ps, 0, -170).value().x, 302);  // Round(170 * 640/360)
  EXPECT_EQ(Project(ps, 0, 10).value().x, 622);    // 350 degrees from the left edge
}

TEST(Rectangular, InverseFormulas) {
  const ProjectionState ps = test::world_ega();
  // These invert the EGA scales: row -1 is 90N, row 349 is 90S, and column 640 is 180.
  EXPECT_DOUBLE_EQ(RectLatitude(ps, -1), 90);
  EXPECT_DOUBLE_EQ(RectLatitude(ps, 349), -90);
  EXPECT_DOUBLE_EQ(RectLongitude(ps, 0), -180);
  EXPECT_DOUBLE_EQ(RectLongitude(ps, 640), 180);
  const GeoPoint g = Unproject(ps, 320, 174);
  EXPECT_DOUBLE_EQ(g.lon, 0);
  // Row 174 sits 175 rows below the origin: 90 − 175 × 180/350 = 0, exact only up to rounding.
  EXPECT_NEAR(g.lat, 0, 1e-12);
}

TEST(Rectangular, UnusedProjectionCodesProjectAsRectangular) {
  // Project and Unproject treat these codes like rectangular, so changing only the code on a
  // rectangular state must change nothing.
  for (uint8_t code : {kLambert, kPerspective}) {
    ProjectionState ps = SetupProjection(trailer("", 70, -50, -30, 60), 2, 2);
    ProjectionState other = ps;
    other.projection = code;
    EXPECT_EQ(Project(other, 12.5, 33.25), Project(ps, 12.5, 33.25));
    EXPECT_DOUBLE_EQ(Unproject(other, 100, 200).lat, Unproject(ps, 100, 200).lat);
    EXPECT_DOUBLE_EQ(Unproject(other, 100, 200).lon, Unproject(ps, 100, 200).lon);
  }
}

TEST(Rectangular, NormalizeLongitude) {
  const struct {
    double in, out;
  } cases[] = {{200.25, -159.75}, {-180, -180}, {180, 180}, {540, 180},
               {-541, 179},       {0, 0},       {1e9, -80}};
  for (const auto& c : cases) EXPECT_NEAR(NormalizeLongitude(c.in), c.out, 1e-6) << c.in;
}

}  // namespace
}  // namespace tvl::projection
