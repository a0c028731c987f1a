/*
 * These tests check shade_curved, the curved-edge day/night shading, on equi-azimuthal,
 * orthographic globe and polar maps. They cover the lit cap, the dithered twilight ring, the
 * fixed-point globe, direct versus buffered output, the NOFILL setting and a key press partway
 * through a pass. They also cover the curved grid lines, the orthographic seed-rule table, the
 * limb point along a ray and the sine table used for circles. Each System comes from make_system
 * with a display state and a projection trailer. shade clears the day mask before every pass, and
 * several tests compare video plane 3 byte for byte.
 */
#include "sky/shade_curved.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "projection/orthographic.h"
#include "projection/project.h"
#include "sky/circle_tracer.h"
#include "sky_fixture.h"

namespace tvl::sky {
namespace {

using projection::ScreenPoint;
using test::lit;
using test::lit_count;
using test::make_system;
using test::set_altitudes;
using test::trailer;

// Equi-azimuthal map centred on 0N 0E: disc centre (320, 240), radius 230, on VGA.
projection::ProjectionParameters azimuthal_map() {
  return trailer("EQAZ", 90, -90, -180, 180, "0", "0", "320,240", "230,230");
}
// North-up globe centred on 30N 20E, centre (320, 240), size 0.9 (radius 216 by 216).
projection::ProjectionParameters globe_map() {
  return trailer("ORTHO", 90, -90, -180, 180, "20", "30", "90", "", "320 240", "0.9");
}

void shade(System& sys, double decl, double lon) {
  clear_day_mask(sys.sky, sys.video, 0);
  // Because ASSERT_TRUE is inside a helper, a failure ends only this helper, not the calling test.
  ASSERT_TRUE(shade_curved(test::shading_parts(sys), decl, lon, kShadeColour));
}

struct Probe {
  double lat, lon;
  bool lit;
};

void expect_probes(System& sys, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    // value() throws when the place is hidden, and the assertion then rejects points that project
    // off the screen. Each probe must therefore be visible.
    const ScreenPoint s = projection::Project(sys.proj.current, p.lat, p.lon).value();
    ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= sys.video.MaxX && s.y <= sys.video.MaxY)
        << p.lat << "," << p.lon;
    EXPECT_EQ(lit(sys, s.x, s.y), p.lit) << p.lat << "," << p.lon << " at " << s.x << "," << s.y;
  }
}

TEST(ShadeCurved, AzimuthalSunAtTheCentreLightsTheInnerDisc) {
  auto sys = make_system(1, azimuthal_map());
  // With 230 pixels for 180 degrees, a lit cap of 90.83 degrees has a radius of 230 * 90.83 / 180
  // ≈ 116 pixels. The points inside are 100 pixels from the centre (about 99 for (390, 310)), and
  // the points outside are 130 or more.
  shade(*sys, 0, 0);
  // The lit cap reaches 90.83 degrees: a disc of radius 116 pixels about the centre.
  for (auto [x, y] :
       {std::pair{320, 240}, {420, 240}, {220, 240}, {320, 140}, {320, 340}, {390, 310}}) {
    EXPECT_TRUE(lit(*sys, x, y)) << x << "," << y;
  }
  for (auto [x, y] :
       {std::pair{450, 240}, {190, 240}, {320, 110}, {320, 370}, {0, 0}, {639, 479}, {549, 240}}) {
    EXPECT_FALSE(lit(*sys, x, y)) << x << "," << y;
  }
  // π * 116² ≈ 42270 pixels, checked to within 3%.
  const double area = M_PI * 116.0 * 116.0;
  EXPECT_NEAR(lit_count(*sys), area, area * 0.03);
}

TEST(ShadeCurved, AzimuthalSunAtTheAntipodeLightsTheRingAndBeyond) {
  auto sys = make_system(1, azimuthal_map());
  shade(*sys, 0, 180);
  // The dark cap is now the 89.17 degrees about the centre, about 114 pixels. The screen corners
  // off the map disc are expected lit here, while the previous test expects them dark.
  for (auto [x, y] : {std::pair{320, 240}, {420, 240}, {320, 140}}) EXPECT_FALSE(lit(*sys, x, y));
  for (auto [x, y] : {std::pair{470, 240}, {170, 240}, {320, 60}, {0, 0}, {639, 479}}) {
    EXPECT_TRUE(lit(*sys, x, y)) << x << "," << y;
  }
}

TEST(ShadeCurved, AzimuthalTwilightRingIsDithered) {
  auto sys = make_system(1, azimuthal_map());
  set_altitudes(*sys, -0.8333, -18);  // twilight circle at 108 degrees: radius 138 pixels
  shade(*sys, 0, 0);
  // Within 100 pixels of the centre lies the fully lit cap (radius 116). The dithered band runs
  // from 116 to 138 pixels, and the samples from 142 pixels outward must be dark.
  for (int x = 320 - 100; x <= 320 + 100; x += 5) EXPECT_TRUE(lit(*sys, x, 240)) << x;
  // Between the circles, row 240 (pattern 0x11) keeps pixels 3 and 7 of each byte, row 241
  // (pattern 0x44) pixels 1 and 5.
  for (int x = 320 + 120; x <= 320 + 134; ++x) {
    EXPECT_EQ(lit(*sys, x, 240), x % 8 == 3 || x % 8 == 7) << x;
    EXPECT_EQ(lit(*sys, x, 241), x % 8 == 1 || x % 8 == 5) << x;
  }
  for (int x = 320 + 142; x < 640; x += 3) EXPECT_FALSE(lit(*sys, x, 240)) << x;
}

TEST(ShadeCurved, GlobeWithTheSunOnTheFarSideIsSeededFromTheRim) {
  auto sys = make_system(1, globe_map());
  // The sun 116 degrees from the centre, beyond the eastern limb.
  shade(*sys, 0, 140);
  // The sun's own point projects to nothing, so the fill has to start from the rim.
  EXPECT_EQ(projection::Project(sys->proj.current, 0, 140), std::nullopt);
  expect_probes(
      *sys, {{0, 100, true}, {20, 105, true}, {30, 20, false}, {30, -40, false}, {-20, 10, false}});
}

TEST(ShadeCurved, GlobeWithTheSunInViewLightsItsCap) {
  auto sys = make_system(1, globe_map());
  shade(*sys, 10, 40);
  expect_probes(
      *sys, {{10, 40, true}, {30, 20, true}, {-30, 60, true}, {50, -80, false}, {20, -60, false}});
}

TEST(ShadeCurved, GlobeWithTheWholeCapHiddenFillsNothing) {
  auto sys = make_system(1, globe_map());
  // 180 - 80 = 100 degrees, so even the nearest edge of the cap lies beyond the 90-degree limb.
  set_altitudes(*sys, 10, 10);  // a cap of 80 degrees about the antipode of the centre
  shade(*sys, -30, -160);
  EXPECT_EQ(lit_count(*sys), 0);
}

TEST(ShadeCurved, FixedPointGlobeShadesAlike) {
  auto real = make_system(1, globe_map());
  shade(*real, 10, 40);
  auto fixed = make_system(1, globe_map());
  fixed->commands.fast_shading = true;
  shade(*fixed, 10, 40);
  EXPECT_TRUE(fixed->proj.current.orthographic.fixed);
  EXPECT_FALSE(real->proj.current.orthographic.fixed);
  int differing = 0;
  // The first 38400 bytes of each plane cover the 640 by 480 screen at 8 pixels a byte. Popcount
  // of the XOR counts the pixels that differ.
  for (size_t i = 0; i < 38400; ++i) {
    differing += __builtin_popcount(real->video.planes[3][i] ^ fixed->video.planes[3][i]);
  }
  EXPECT_LT(differing, 1500);  // the outline may move by a pixel; the fill is the same
  expect_probes(*fixed, {{10, 40, true}, {30, 20, true}, {50, -80, false}});
}

// Pixels of the 5 x 5 square about a place: lit ones match the twilight pattern, and some are
// lit (a dithered twilight area), or all are lit or all dark.
enum class Shade { kDark, kTwilight, kLight };

Shade shade_at(System& sys, double lat, double lon) {
  // A square with some lit pixels must have no lit pixel outside the twilight pattern. The pattern
  // row is picked by y & 3, and its bits are read most significant first, to match the screen
  // bytes.
  const ScreenPoint c = projection::Project(sys.proj.current, lat, lon).value();
  int on = 0, off_pattern = 0;
  for (int y = c.y - 2; y <= c.y + 2; ++y) {
    for (int x = c.x - 2; x <= c.x + 2; ++x) {
      const bool l = lit(sys, x, y);
      on += l;
      const uint8_t pat = sys.commands.working.twilight_pattern[static_cast<size_t>(y) & 3];
      off_pattern += l && !((pat >> (7 - (x & 7))) & 1);
    }
  }
  if (on == 25) return Shade::kLight;
  if (on == 0) return Shade::kDark;
  EXPECT_EQ(off_pattern, 0) << lat << "," << lon;
  return Shade::kTwilight;
}

TEST(ShadeCurved, TwilightOnGlobeAndPolarMaps) {
  const struct {
    int display;
    projection::ProjectionParameters map;
    double decl, lon;
    double lat_light, lon_light, lat_twilight, lon_twilight, lat_dark, lon_dark;
  } cases[] = {
      // Globe centred on 30N 20E, sun at 10S 100E: light 31, twilight 104, dark 129 degrees
      // from the sun.
      {1, globe_map(), -10, 100, 0, 70, 30, 0, 30, -30},
      // North-polar map on EGA (weighted distances), June noon at Greenwich.
      {0, trailer("POLAR", 90, 0, -180, 180), 23.44, 0, 60, 0, 55, 180, 40, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    auto sys = make_system(c.display, c.map);
    set_altitudes(*sys, -0.8333, -18);
    shade(*sys, c.decl, c.lon);
    EXPECT_EQ(shade_at(*sys, c.lat_light, c.lon_light), Shade::kLight);
    EXPECT_EQ(shade_at(*sys, c.lat_twilight, c.lon_twilight), Shade::kTwilight);
    EXPECT_EQ(shade_at(*sys, c.lat_dark, c.lon_dark), Shade::kDark);
  }
}

TEST(ShadeCurved, NorthPolarMap) {
  // With the sun at 23.44N, 70N 180E is 180 - 70 - 23.44 = 86.56 degrees away, inside the
  // 90.83-degree cap. 50N 180E is 106.56 degrees away and lies outside it.
  auto sys = make_system(1, trailer("POLAR", 90, 0, -180, 180));
  shade(*sys, 23.44, 0);  // June solstice, noon at Greenwich
  expect_probes(*sys,
                {{90, 0, true}, {40, 90, true}, {30, 0, true}, {50, 180, false}, {70, 180, true}});
}

TEST(ShadeCurved, SouthPolarMapInJuneIsDarkAtThePole) {
  // The south pole is 90 + 23.44 = 113.44 degrees from the June sun, so it is dark.
  auto sys = make_system(2, trailer("POLAR", -10, -90, -180, 180));
  shade(*sys, 23.44, 0);
  expect_probes(*sys, {{-90, 0, false}, {-60, 180, false}, {-35, 0, true}, {-40, 30, true}});
}

TEST(ShadeCurved, DirectModeAndNoFill) {
  auto buffered = make_system(1, azimuthal_map());
  set_altitudes(*buffered, -0.8333, -12);
  shade(*buffered, 15, -30);
  // Direct: straight into the freshly cleared intensity plane.
  auto direct = make_system(1, azimuthal_map());
  set_altitudes(*direct, -0.8333, -12);
  // The day mask is not cleared here, so an empty mask afterwards shows that the direct pass never
  // built one.
  direct->core.refreshed_this_pass = true;
  ASSERT_TRUE(shade_curved(test::shading_parts(*direct), 15, -30, kShadeColour));
  EXPECT_EQ(direct->video.planes[3], buffered->video.planes[3]);
  EXPECT_TRUE(direct->sky.day_mask.empty());
  // NOFILL: the off-screen mask is used even after a refresh.
  auto no_fill = make_system(1, azimuthal_map());
  set_altitudes(*no_fill, -0.8333, -12);
  no_fill->core.refreshed_this_pass = true;
  // NOFILL uses the off-screen mask even though refreshed_this_pass is set, and must still give
  // the same plane 3 as the buffered pass.
  no_fill->commands.working.no_fill = 1;
  clear_day_mask(no_fill->sky, no_fill->video, 0);
  ASSERT_TRUE(shade_curved(test::shading_parts(*no_fill), 15, -30, kShadeColour));
  EXPECT_EQ(no_fill->video.planes[3], buffered->video.planes[3]);
  // Planes 0-2 are never touched, and the drawing state comes back.
  for (int k = 0; k < 3; ++k) {
    // The planes hold 65536 bytes each, and every byte of planes 0 to 2 must still be zero.
    EXPECT_EQ(std::count(buffered->video.planes[k].begin(), buffered->video.planes[k].end(), 0),
              65536);
  }
}

TEST(ShadeCurved, KeyPressMidPassLeavesTheOldShading) {
  test::KeyAfterPolls pc;
  auto sys = make_system(1, globe_map(), &pc);
  shade(*sys, 10, 40);
  const std::vector<uint8_t> before = sys->video.planes[3];
  // Non-default FgColour and PlaneMask values make it possible to see whether the interrupted pass
  // puts them back.
  sys->video.FgColour = 3;
  sys->video.PlaneMask = 5;
  pc.Arm(12);  // a key arrives at circle step 12
  clear_day_mask(sys->sky, sys->video, 0);
  // The false return marks the interrupted pass. Plane 3 must still hold the 10, 40 shading, not a
  // partial -20, 150 one.
  EXPECT_FALSE(shade_curved(test::shading_parts(*sys), -20, 150, kShadeColour));
  EXPECT_EQ(sys->video.planes[3], before);
  EXPECT_EQ(sys->video.DrawTarget, nullptr);
  EXPECT_EQ(sys->video.FgColour, 3);
  EXPECT_EQ(sys->video.PlaneMask, 5);
}

// True when one of the pixels within one pixel of (x, y) has bit `plane` set.
bool near_plane_bit(const System& sys, ScreenPoint p, int plane) {
  // The 3 by 3 search allows for the line landing one pixel off the projected point. Neighbours
  // off the screen are skipped.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = p.x + dx, y = p.y + dy;
      if (x < 0 || y < 0 || x > sys.video.MaxX || y > sys.video.MaxY) continue;
      if ((sys.video.planes[plane][sys.video.RowOffset[y] + x / 8] >> (7 - (x & 7))) & 1)
        return true;
    }
  }
  return false;
}

TEST(CurvedGridLines, LatitudeCircleInColour14OnTheCallersPlanes) {
  auto sys = make_system(1, globe_map());
  // With sun_shift at 180, a mirrored grid would put the circle at 60S. The loop below checks that
  // latitude stays clear on plane 1.
  sys->commands.working.sun_shift = 180;  // REV must not mirror the grid
  sys->video.PlaneMask = 7;
  sys->video.FgColour = 2;
  const settings::DisplaySettings before = sys->commands.working;
  ASSERT_TRUE(curved_latitude_line(test::shading_parts(*sys), 60));
  for (double lon = -60; lon <= 100; lon += 10) {
    const std::optional<ScreenPoint> seen = projection::Project(sys->proj.current, 60, lon);
    ASSERT_NE(seen, std::nullopt);
    const ScreenPoint p = *seen;
    EXPECT_TRUE(near_plane_bit(*sys, p, 1)) << lon;  // 14 & 7 = 6: planes 1 and 2
    EXPECT_TRUE(near_plane_bit(*sys, p, 2)) << lon;
    EXPECT_FALSE(near_plane_bit(*sys, p, 0)) << lon;
    const std::optional<ScreenPoint> q = projection::Project(sys->proj.current, -60, lon);
    // Only visible points with a column of 0 or more are checked.
    if (q && q->x >= 0) {
      EXPECT_FALSE(near_plane_bit(*sys, *q, 1)) << lon;
    }
  }
  // The grid goes only to the caller's planes. Plane 3, the drawing state and the working settings
  // come back unchanged.
  EXPECT_EQ(std::count(sys->video.planes[3].begin(), sys->video.planes[3].end(), 0), 65536);
  EXPECT_EQ(sys->video.FgColour, 2);
  EXPECT_EQ(sys->video.PlaneMask, 7);
  EXPECT_EQ(sys->commands.working.sunrise_altitude, before.sunrise_altitude);
  EXPECT_EQ(sys->commands.working.sun_shift, 180);
}

TEST(CurvedGridLines, SouthernLatitudeAndMeridianOnAnAzimuthalMap) {
  auto sys = make_system(1, azimuthal_map());
  sys->video.PlaneMask = 8;
  set_altitudes(*sys, -0.8333, -18);
  ASSERT_TRUE(curved_latitude_line(test::shading_parts(*sys), -40));
  // A meridian is drawn as a whole great circle, so its points at longitude -150 are expected as
  // well as those at 30. The point at 0N 90E lies on neither line.
  ASSERT_TRUE(curved_meridian(test::shading_parts(*sys), 30));
  for (double lon = -170; lon <= 170; lon += 20) {
    EXPECT_TRUE(near_plane_bit(*sys, projection::Project(sys->proj.current, -40, lon).value(), 3))
        << lon;
  }
  for (double lat = -80; lat <= 80; lat += 10) {
    EXPECT_TRUE(near_plane_bit(*sys, projection::Project(sys->proj.current, lat, 30).value(), 3))
        << lat;
    EXPECT_TRUE(near_plane_bit(*sys, projection::Project(sys->proj.current, lat, -150).value(), 3))
        << lat;
  }
  EXPECT_FALSE(near_plane_bit(*sys, projection::Project(sys->proj.current, 0, 90).value(), 3));
  // Drawing the grid must leave the twilight settings from set_altitudes in place.
  EXPECT_EQ(sys->commands.working.twilight_below_sunrise, 1);
  EXPECT_EQ(sys->commands.working.twilight_altitude, -18);
}

// The table pins the rule for each m from 0 to 17, every value exactly once.
TEST(OrthoSeeds, RuleTable) {
  const struct {
    int m;
    OrthoSeedRule rule;
  } cases[] = {{0, OrthoSeedRule::kNeither},
               {1, OrthoSeedRule::kNoTwilight},
               {3, OrthoSeedRule::kNoTwilight},
               {7, OrthoSeedRule::kNoTwilight},
               {13, OrthoSeedRule::kNoTwilight},
               {9, OrthoSeedRule::kAsComputed},
               {11, OrthoSeedRule::kAsComputed},
               {17, OrthoSeedRule::kAsComputed},
               {5, OrthoSeedRule::kTwilightAtRim},
               {6, OrthoSeedRule::kOnlyTwilightAtRim},
               {12, OrthoSeedRule::kOnlyTwilightAtRim},
               {8, OrthoSeedRule::kLightAtRim},
               {14, OrthoSeedRule::kLightAtRim},
               {16, OrthoSeedRule::kLightAtRim},
               {2, OrthoSeedRule::kNeither},
               {10, OrthoSeedRule::kNeither},
               {4, OrthoSeedRule::kNeither},
               {15, OrthoSeedRule::kNeither}};
  for (const auto& c : cases) EXPECT_EQ(ortho_seed_rule(c.m), c.rule) << c.m;
}

TEST(OrthoSeeds, RimPointAlongTheRay) {
  auto sys = make_system(1, globe_map());
  const projection::ProjectionState& ps = sys->proj.current;  // centre (320, 240), 215.6 px
  using projection::LimbPointThrough;
  // The ray from the centre through the point is carried out to the rim, about 216 pixels away:
  // 320 + 216 = 536 and 240 - 216 = 24. The centre itself gives no direction, and the rightward
  // rim point is returned.
  EXPECT_EQ(LimbPointThrough(ps.orthographic, 400, 240), (ScreenPoint{536, 240}));
  EXPECT_EQ(LimbPointThrough(ps.orthographic, 320, 100), (ScreenPoint{320, 24}));
  EXPECT_EQ(LimbPointThrough(ps.orthographic, 320, 240), (ScreenPoint{536, 240}));  // right
}

TEST(CircleTable, SinesOfSixtyFourthsOfPi) {
  // t[k] is sin(kπ / 64), so t[32] = sin(π / 2) = 1 and t[16] = sin(π / 4) = √0.5. Only t[0] is
  // expected to be exactly 0.
  const auto& t = circle_table();
  EXPECT_EQ(t[0], 0);
  EXPECT_NEAR(t[32], 1, 1e-15);
  EXPECT_NEAR(t[64], 0, 1e-15);
  EXPECT_NEAR(t[96], -1, 1e-15);
  EXPECT_NEAR(t[16], std::sqrt(0.5), 1e-15);
}

}  // namespace
}  // namespace tvl::sky
