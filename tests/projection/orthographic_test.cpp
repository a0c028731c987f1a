#include "projection/orthographic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "projection/project.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

using test::trailer;

// Tilt 0, turn 90: a north-up globe centred on 0N 0E; centre (320, 240), radius 0.375*639 by
// 0.5*479 pixels.
ProjectionState equator_globe() {
  return SetupProjection(trailer("ORTHO", 90, -90, -180, 180, "0", "0", "90", "", "320 240", "1"),
                         1, 1);
}

TEST(Orthographic, EquatorGlobeLimb) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed point" : "real");
    ProjectionState ps = equator_globe();
    ps.orthographic.fixed = fixed;
    EXPECT_EQ(Project(ps, 0, 0), (ScreenPoint{320, 240}));
    // 90 degrees east: the right-hand rim, ry = 0, still visible.
    EXPECT_EQ(Project(ps, 0, 90), (ScreenPoint{320 + 240, 240}));  // Round(0.375*639) = 240
    // 91 degrees away: the far side.
    EXPECT_EQ(Project(ps, 0, 91), std::nullopt);
    const ScreenPoint behind = GlobePlanePoint(ps, 0, 91);
    EXPECT_NEAR(behind.x, 320 + 240, 1);  // where it would have been drawn
    EXPECT_EQ(behind.y, 240);
    // The north pole at the top of the globe; north up.
    EXPECT_EQ(Project(ps, 90, 0), (ScreenPoint{320, 0}));  // 240 - Round(0.5*479)
    EXPECT_EQ(Project(ps, 30, 0).value().x, 320);
    EXPECT_LT(Project(ps, 30, 0).value().y, 240);
  }
}

TEST(Orthographic, LimbPointTowardsAPlace) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed point" : "real");
    ProjectionState ps = equator_globe();
    ps.orthographic.fixed = fixed;
    // East of the centre, near side or far side: the right-hand rim.
    EXPECT_EQ(LimbPoint(ps, 0, 45), (ScreenPoint{560, 240}));
    EXPECT_EQ(LimbPoint(ps, 0, 120), (ScreenPoint{560, 240}));
    // North, beyond the pole: the top of the globe; south-west: on the rim between.
    const ScreenPoint top = LimbPoint(ps, 60, 180);
    EXPECT_EQ(top.x, 320);
    EXPECT_LE(top.y, 1);  // 240 - 239.5, rounded
    const ScreenPoint sw = LimbPoint(ps, -30, -150);
    EXPECT_LT(sw.x, 320);
    EXPECT_GT(sw.y, 240);
    const double gx = (sw.x - 320) / 239.625, gy = (sw.y - 240) / 239.5;
    EXPECT_NEAR(gx * gx + gy * gy, 1, 0.01);
  }
}

TEST(Orthographic, TiltBringsTheCentreLatitudeToTheMiddle) {
  ProjectionState ps = test::globe_vga();  // 30N 20E
  EXPECT_EQ(Project(ps, 30, 20), (ScreenPoint{320, 240}));
  // The south pole lies 120 degrees from the centre: hidden; the north pole is visible, above.
  EXPECT_EQ(Project(ps, -90, 0), std::nullopt);
  const ScreenPoint n = Project(ps, 90, 0).value();
  EXPECT_EQ(n.x, 320);
  EXPECT_LT(n.y, 240);
  // Points just inside and outside 90 degrees of the centre.
  EXPECT_NE(Project(ps, -59, 20), std::nullopt);
  EXPECT_EQ(Project(ps, -61, 20), std::nullopt);
}

TEST(Orthographic, FixedPointAgreesWithRealArithmetic) {
  ProjectionState real = test::globe_vga();
  ProjectionState fixed = real;
  fixed.orthographic.fixed = true;
  int compared = 0;
  for (double lat = -89; lat <= 89; lat += 4) {
    for (double lon = -180; lon < 180; lon += 5) {
      const std::optional<ScreenPoint> a = Project(real, lat, lon);
      const std::optional<ScreenPoint> b = Project(fixed, lat, lon);
      // Near the limb the two may disagree about the side; elsewhere they agree in side and
      // within a pixel or two in place.
      const double c = std::sin(lat * M_PI / 180) * 0.5 +
                       std::cos(lat * M_PI / 180) * std::cos((lon - 20) * M_PI / 180) * 0.8660254;
      if (std::fabs(c) < 0.01) continue;
      ASSERT_EQ(a.has_value(), b.has_value()) << lat << "," << lon;
      if (!a) continue;
      EXPECT_LE(std::abs(a->x - b->x), 2) << lat << "," << lon;
      EXPECT_LE(std::abs(a->y - b->y), 2) << lat << "," << lon;
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

TEST(Orthographic, InverseTakesTheNearSideAndTheRimOutside) {
  const ProjectionState ps = equator_globe();
  GeoPoint g = Unproject(ps, 320, 240);
  EXPECT_NEAR(g.lat, 0, 1e-9);
  EXPECT_NEAR(NormalizeLongitude(g.lon), 0, 1e-9);  // not windowed: may come back as 360
  g = Unproject(ps, 320, 0);                        // the top of the globe
  EXPECT_NEAR(g.lat, 90, 1e-6);
  // Far outside to the right: moved to the rim, 90 degrees east.
  g = Unproject(ps, 639, 240);
  EXPECT_NEAR(g.lat, 0, 1e-9);
  EXPECT_NEAR(g.lon, 90, 1e-9);
  // Below the centre: southern latitudes (negative, not beyond -90).
  g = Unproject(ps, 320, 400);
  EXPECT_LT(g.lat, 0);
  EXPECT_GT(g.lat, -90);
}

}  // namespace
}  // namespace tvl::projection
