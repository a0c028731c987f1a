// Forward then inverse on every projection type: a projected point, unprojected and projected
// again, lands within a pixel of where it was; and an on-screen pixel, unprojected and
// projected, comes back within a pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "projection/orthographic.h"
#include "projection/project.h"
#include "projection_fixtures.h"

namespace tvl::projection {
namespace {

using test::trailer;

// Holds a projection state factory plus the latitude band the forward test samples. The pixel test
// also uses the band, with a degree of slack, to drop pixels.
struct RoundTripCase {
  std::string name;
  std::function<ProjectionState()> make;
  double lat_min, lat_max;
};

// Parameterised so both round-trip tests run against every state listed in the instantiation
// below.
class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ForwardThenInverseWithinAPixel) {
  ProjectionState ps = GetParam().make();
  int checked = 0;
  for (double lat = GetParam().lat_min; lat <= GetParam().lat_max; lat += 3.7) {
    // Longitudes step from -179.5 to 174.3 and never touch the ±180 seam.
    for (double lon = -179.5; lon < 180; lon += 6.1) {
      const std::optional<ScreenPoint> seen = Project(ps, lat, lon);
      // Far-side globe points give nullopt. They, and points off screen, are skipped because only
      // visible pixels are checked.
      if (!seen) continue;
      const ScreenPoint p = *seen;
      if (p.x < 0 || p.y < 0 || p.x > ps.max_x || p.y > ps.max_y) continue;
      if (ps.projection == kOrthographic) {
        // At the limb the inverse (always the near side) may come back a hair beyond it.
        const double gx = (p.x - ps.orthographic.cx) / ps.orthographic.xs,
                     gy = (p.y - ps.orthographic.cy) / ps.orthographic.ys;
        // 0.98 on the squared normalised radius leaves out a band about 1% of the radius wide at
        // the rim.
        if (gx * gx + gy * gy > 0.98) continue;
      }
      const GeoPoint g = Unproject(ps, p.x, p.y);
      const std::optional<ScreenPoint> back = Project(ps, g.lat, g.lon);
      // ASSERT ends the test at once, since back is dereferenced just below.
      ASSERT_NE(back, std::nullopt) << lat << "," << lon;
      const ScreenPoint q = *back;
      EXPECT_LE(std::abs(q.x - p.x), 1) << lat << "," << lon;
      EXPECT_LE(std::abs(q.y - p.y), 1) << lat << "," << lon;
      ++checked;
    }
  }
  // Guards against a case whose samples were all skipped, which would otherwise pass with nothing
  // checked.
  EXPECT_GT(checked, 100);
}

TEST_P(RoundTrip, PixelThenForwardWithinAPixel) {
  ProjectionState ps = GetParam().make();
  int checked = 0;
  // Samples a sparse grid of on-screen pixels starting just inside the top-left edges.
  for (int y = 3; y < ps.max_y; y += 17) {
    for (int x = 2; x < ps.max_x; x += 19) {
      if (ps.projection == kOrthographic) {
        const double gx = (x - ps.orthographic.cx) / ps.orthographic.xs,
                     gy = (y - ps.orthographic.cy) / ps.orthographic.ys;
        if (gx * gx + gy * gy > 0.98) continue;  // on the globe only
      }
      if (ps.projection == kEquiAzimuthal) {
        const double gx = double(x - ps.equi_azimuthal.cx) / ps.equi_azimuthal.rx,
                     gy = double(y - ps.equi_azimuthal.cy) / ps.equi_azimuthal.ry;
        if (gx * gx + gy * gy > 0.98) continue;  // inside the disc only
      }
      const GeoPoint g = Unproject(ps, x, y);
      // Pixels more than a degree outside the case's band are dropped. For example, corner (0, 0)
      // of the north-polar VGA map is 90 degrees across and 67.5 degrees up from the pole, √(90² +
      // 67.5²) = 112.5 degrees away, i.e. latitude -22.5.
      if (g.lat < GetParam().lat_min - 1 || g.lat > GetParam().lat_max + 1) continue;
      // value() throws on nullopt and fails the test. The pixels kept so far lie on the globe's
      // near side or inside the disc.
      const ScreenPoint q = Project(ps, g.lat, g.lon).value();
      EXPECT_LE(std::abs(q.x - x), 1) << x << "," << y;
      EXPECT_LE(std::abs(q.y - y), 1) << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// The final lambda names each generated test after its case. GoogleTest needs these names unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryType, RoundTrip,
    ::testing::Values(RoundTripCase{"world_ega", test::world_ega, -89, 89},
                      RoundTripCase{
                          "dateline_vga",
                          [] { return SetupProjection(trailer("", 70, -20, 100, 300), 1, 1); }, -19,
                          69},
                      RoundTripCase{"north_polar", test::north_polar_vga, 1, 89},
                      RoundTripCase{"south_polar", test::south_polar_svga, -89, -11},
                      RoundTripCase{"equi_azimuthal", test::equi_azimuthal_vga, -89, 89},
                      RoundTripCase{"orthographic", test::globe_vga, -89, 89},
                      RoundTripCase{"orthographic_fixed",
                                    [] {
                                      // Copies the globe fixture and switches on fixed-point
                                      // arithmetic, so both arithmetic paths must meet the same
                                      // one-pixel tolerances.
                                      ProjectionState ps = test::globe_vga();
                                      ps.orthographic.fixed = true;
                                      return ps;
                                    },
                                    -89, 89}),
    [](const ::testing::TestParamInfo<RoundTripCase>& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace tvl::projection
