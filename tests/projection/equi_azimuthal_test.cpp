/*
 * Exercises the equidistant azimuthal projection through the generic Project and Unproject calls.
 * Screen distance from the disc centre grows in proportion to angular distance from the map
 * centre, reaching the rim at the antipode, and north is drawn upward. States come from
 * SetupProjection, either centred locally on 0N 0E or taken from the shared VGA fixture.
 */
#include "projection/equi_azimuthal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "projection/project.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

using test::trailer;

// Centred on 0N 0E, disc centre (320, 240), radii 200 and 180.
ProjectionState equator_centred() {
  // The third and fourth parameters are pixel text for the disc centre and the two radii. Equal
  // map and screen resolution codes leave those pixels unscaled.
  return SetupProjection(trailer("EQAZ", 90, -90, -180, 180, "0", "0", "320,240", "200,180"), 1, 1);
}

TEST(EquiAzimuthal, DistancesGrowLinearlyFromTheCentre) {
  ProjectionState ps = equator_centred();
  // SetupProjection stores the y radius negated, so 45N, a quarter of the way round, moves up on
  // screen: 240 + (-180)/4 = 195.
  const struct {
    double lat, lon;
    int16_t x, y;
  } cases[] = {
      {0, 0, 320, 240},                        // the centre: D = 0, k = 1
      {0, 90, 420, 240},                       // a quarter of the way round: half the radius
      {0, -90, 220, 240}, {45, 0, 320, 195},   // north is up: 240 - 180/4
      {-45, 0, 320, 285}, {0, 180, 520, 240},  // the antipode: on the rim
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << "," << c.lon);
    // Comparing the optional with a ScreenPoint also requires Project to have accepted the point.
    EXPECT_EQ(Project(ps, c.lat, c.lon), (ScreenPoint{c.x, c.y}));
  }
}

TEST(EquiAzimuthal, AntipodeLandsOnTheRim) {
  ProjectionState ps = test::equi_azimuthal_vga();  // 50N 10E; antipode 50S 170W
  const ScreenPoint p = Project(ps, -50, -170).value();
  // Each offset is divided by its own radius, so the elliptical rim maps to 1. The sign of the
  // negative ry vanishes under hypot.
  const double nx = (p.x - ps.equi_azimuthal.cx) / double(ps.equi_azimuthal.rx);
  const double ny = (p.y - ps.equi_azimuthal.cy) / double(ps.equi_azimuthal.ry);
  EXPECT_NEAR(std::hypot(nx, ny), 1.0, 0.01);
  // A point one degree short of it is just inside.
  const ScreenPoint q = Project(ps, -49, -170).value();
  // A degree short of 180 should pull the point in by about 1/180 ≈ 0.0056 of the radius,
  // comfortably below the 0.999 bound.
  EXPECT_LT(std::hypot((q.x - ps.equi_azimuthal.cx) / double(ps.equi_azimuthal.rx),
                       (q.y - ps.equi_azimuthal.cy) / double(ps.equi_azimuthal.ry)),
            0.999);
}

TEST(EquiAzimuthal, CentreForwardAndBack) {
  ProjectionState ps = test::equi_azimuthal_vga();
  EXPECT_EQ(Project(ps, 50, 10), (ScreenPoint{320, 240}));
  // Unprojecting the exact disc centre is expected to return the configured 50N 10E exactly, with
  // no rounding drift.
  const GeoPoint g = Unproject(ps, 320, 240);
  EXPECT_EQ(g.lat, 50);
  EXPECT_EQ(g.lon, 10);
}

TEST(EquiAzimuthal, InverseKnownPoints) {
  const ProjectionState ps = equator_centred();
  const struct {
    int x, y;
    double lat, lon;
  } cases[] = {{420, 240, 0, 90}, {220, 240, 0, 270}, {320, 195, 45, 0}, {320, 285, -45, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    const GeoPoint g = Unproject(ps, c.x, c.y);
    EXPECT_NEAR(g.lat, c.lat, 1e-9);
    // Unproject may return west longitudes as negative values. Adding 360 and taking fmod maps -90
    // to 270, so pixel 220 compares with 270.
    EXPECT_NEAR(std::fmod(g.lon + 360, 360), c.lon, 1e-9);
  }
}

TEST(EquiAzimuthal, PixelsOutsideTheDiscAreNotRejected) {
  const ProjectionState ps = equator_centred();
  // Unproject does no disc check. A pixel 220 pixels right of centre, rho = 220/200 = 1.1, still
  // yields finite numbers.
  const GeoPoint g = Unproject(ps, 320 + 220, 240);  // rho = 1.1
  EXPECT_TRUE(std::isfinite(g.lat));
  EXPECT_TRUE(std::isfinite(g.lon));
}

}  // namespace
}  // namespace tvl::projection
