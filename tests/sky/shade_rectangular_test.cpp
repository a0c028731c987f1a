#include "sky/shade_rectangular.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "projection/rectangular.h"
#include "sky_fixture.h"

namespace tvl::sky {
namespace {

using test::lit;
using test::make_system;
using test::set_altitudes;
using test::trailer;
using test::world_map;

// Runs a complete buffered pass over a cleared mask.
void shade(System& sys, double decl, double lon) {
  clear_day_mask(sys.sky, sys.video, 0);
  ASSERT_TRUE(shade_rectangular(test::shading_parts(sys), decl, lon));
}

// Sun overhead at the equator and altitude 0: every row is lit over exactly 90 degrees
// either side of the sub-solar meridian; the last row (-90) touches no circle and is dark.
TEST(ShadeRectangular, EquinoxWithAltitudeZeroLightsHalfOfEveryRow) {
  auto sys = make_system(0, world_map());
  set_altitudes(*sys, 0, 0);
  shade(*sys, 0, 0);
  for (int y = 0; y < 349; ++y) {
    SCOPED_TRACE(y);
    EXPECT_FALSE(lit(*sys, 159, y));
    EXPECT_TRUE(lit(*sys, 160, y));  // Round(90 * 640/360)
    EXPECT_TRUE(lit(*sys, 320, y));
    EXPECT_TRUE(lit(*sys, 480, y));  // Round(270 * 640/360)
    EXPECT_FALSE(lit(*sys, 481, y));
    EXPECT_FALSE(lit(*sys, 0, y));
    EXPECT_FALSE(lit(*sys, 639, y));
  }
  for (int x = 0; x < 640; ++x) EXPECT_FALSE(lit(*sys, x, 349)) << x;
}

TEST(ShadeRectangular, EquinoxSunriseAltitudeMakesTheDaySlightlyWider) {
  auto sys = make_system(0, world_map());  // sunrise altitude -0.8333 by default, no twilight
  shade(*sys, 0, 30);
  const int centre = 373;  // Round(210 * 640/360)
  for (int y = 20; y < 330; y += 10) {
    SCOPED_TRACE(y);
    int left = centre, right = centre;
    while (left > 0 && lit(*sys, left - 1, y)) --left;
    while (right < 639 && lit(*sys, right + 1, y)) ++right;
    EXPECT_TRUE(lit(*sys, centre, y));
    EXPECT_GT(right - left, 320);  // more than 180 degrees
    EXPECT_LT(right - left, 340);
    EXPECT_LE(std::abs((left + right) / 2 - centre), 1);  // centred on the sun's meridian
  }
}

TEST(ShadeRectangular, RegionalMapShowsPartOfTheInterval) {
  // 20..75 N, 30 W..60 E on SVGA; lit from 10 E to 170 W (beyond the map's east edge), and
  // with the sun at 100 W from 170 E to 10 W.
  const struct {
    double sun_lon;
    int first_lit, last_lit;
  } cases[] = {{100, 356, 799}, {-100, 0, 178}};
  for (const auto& c : cases) {
    auto sys = make_system(2, trailer("", 75, 20, -30, 60));
    set_altitudes(*sys, 0, 0);
    shade(*sys, 0, c.sun_lon);
    for (int y = 0; y < 600; y += 23) {
      SCOPED_TRACE(::testing::Message() << c.sun_lon << " row " << y);
      for (int x = 0; x < 800; ++x) {
        ASSERT_EQ(lit(*sys, x, y), x >= c.first_lit && x <= c.last_lit) << x;
      }
    }
  }
}

TEST(ShadeRectangular, IntervalAcrossTheDateLineIsTwoSpans) {
  auto sys = make_system(0, world_map());
  set_altitudes(*sys, 0, 0);
  shade(*sys, 0, 170);  // lit from 80 E to 100 W across the date line
  for (int y = 10; y < 340; y += 33) {
    EXPECT_TRUE(lit(*sys, 639, y));
    EXPECT_TRUE(lit(*sys, 0, y));
    EXPECT_TRUE(lit(*sys, projection::RectX(sys->proj.current, 81), y));
    EXPECT_TRUE(lit(*sys, projection::RectX(sys->proj.current, -101), y));
    EXPECT_FALSE(lit(*sys, projection::RectX(sys->proj.current, -99), y));
    EXPECT_FALSE(lit(*sys, 320, y));
  }
}

TEST(ShadeRectangular, ReversedAtTheJuneSolsticeLightsTheSouthernPole) {
  auto sys = make_system(1, world_map());
  sys->commands.working.sun_shift = 180;  // REV
  shade(*sys, 23.44, 0);
  for (int x = 0; x < 640; x += 7) {
    EXPECT_FALSE(lit(*sys, x, 2)) << x;   // arctic: dark all round
    EXPECT_TRUE(lit(*sys, x, 477)) << x;  // antarctic: lit all round
  }
  // The antisolar meridian (180) is lit at the equator, Greenwich is dark.
  EXPECT_TRUE(lit(*sys, 1, 240));
  EXPECT_FALSE(lit(*sys, 320, 240));
}

// Masks of a pass with the given twilight pattern.
std::vector<uint8_t> plane3_after(int display, double decl, double lon, double h1, double h2,
                                  std::array<uint8_t, 4> pattern, bool fast = false) {
  auto sys = make_system(display, world_map());
  set_altitudes(*sys, h1, h2);
  sys->commands.working.twilight_pattern = pattern;
  sys->commands.fast_shading = fast;
  clear_day_mask(sys->sky, sys->video, 0);
  EXPECT_TRUE(shade_rectangular(test::shading_parts(*sys), decl, lon));
  return std::vector<uint8_t>(sys->video.planes[3].begin(),
                              sys->video.planes[3].begin() + sys->video.LastPlaneByte + 1);
}

TEST(ShadeRectangular, EmptyTwilightPatternIsDarkAndFullPatternIsLit) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fixed point" : "real");
    const auto light_only = plane3_after(0, 15, 40, -0.8333, -0.8333, {0, 0, 0, 0}, fast);
    const auto dark_twilight = plane3_after(0, 15, 40, -0.8333, -18, {0, 0, 0, 0}, fast);
    EXPECT_EQ(dark_twilight, light_only);
    const auto twilight_only = plane3_after(0, 15, 40, -18, -18, {0, 0, 0, 0}, fast);
    const auto full_twilight = plane3_after(0, 15, 40, -0.8333, -18, {255, 255, 255, 255}, fast);
    EXPECT_EQ(full_twilight, twilight_only);
    EXPECT_NE(twilight_only, light_only);
  }
}

TEST(ShadeRectangular, TwilightBandIsDitheredByRow) {
  // Pattern 0x0011 (TLMASK 17): rows 0 and 1 mod 4 get pixels 3 and 7, rows 2 and 3 none.
  auto sys = make_system(0, world_map());
  set_altitudes(*sys, -0.8333, -18);
  sys->commands.working.twilight_pattern = {0x11, 0x11, 0x00, 0x00};
  shade(*sys, 0, 0);
  // At the equator the twilight band lies between about 90.8 and 108 degrees from the sun.
  const projection::ProjectionState& ps = sys->proj.current;
  const int x0 = projection::RectX(ps, 95), x1 = projection::RectX(ps, 105);
  for (int y = 160; y < 190; ++y) {
    for (int x = x0; x < x1; ++x) {
      const bool want = (y % 4 < 2) && (x % 8 == 3 || x % 8 == 7);
      EXPECT_EQ(lit(*sys, x, y), want) << x << "," << y;
    }
  }
}

// The fixed-point path draws the same mask up to one pixel at the band edges: every pixel
// where the two masks differ has a pixel of the fixed-point value next to it (within one
// row or column) in the real mask; and on rows where the edge is not nearly horizontal the
// band ends agree within one pixel.
TEST(ShadeRectangular, FixedPointAgreesWithRealArithmeticWithinAPixel) {
  const struct {
    int display;
    projection::ProjectionParameters map;
  } maps[] = {
      {0, world_map()}, {2, trailer("", 75, 20, -30, 60)}, {1, trailer("", 60, -60, 100, 300)}};
  for (const auto& mp : maps) {
    auto sys = make_system(mp.display, mp.map);
    const projection::ProjectionState& ps = sys->proj.current;
    const int w = ps.max_x + 1, h = ps.max_y + 1;
    for (double decl : {-23.44, -10.0, 0.0, 5.0, 23.44}) {
      for (double lon : {-170.0, -20.0, 0.0, 95.5, 179.0}) {
        SCOPED_TRACE(::testing::Message() << "decl " << decl << " lon " << lon << " width " << w);
        const std::array<double, 2> alt{-0.8333, -12};
        std::array<double, 2> sh{}, ch{};
        for (int k = 0; k < 2; ++k) {
          sh[k] = std::sin(alt[k] * M_PI / 180);
          ch[k] = std::cos(alt[k] * M_PI / 180);
        }
        const RectangularShading real = setup_rectangular_shading(ps, decl, lon, sh, ch, 2, false);
        const RectangularShading fixed = setup_rectangular_shading(ps, decl, lon, sh, ch, 2, true);
        std::vector<uint8_t> ra(size_t(w / 8 * h)), fa(size_t(w / 8 * h));
        DayMask rm, fm;
        rm.bits = ra.data();
        fm.bits = fa.data();
        for (DayMask* m : {&rm, &fm}) {
          m->max_x = ps.max_x;
          m->max_y = ps.max_y;
          m->row_bytes = w / 8;
          m->pattern = {0xFF, 0xFF, 0xFF, 0xFF};  // twilight solid: edges are band edges
        }
        int ends = 0, ends_close = 0;
        for (int y = 0; y < h; ++y) {
          const RectangularRow a = rectangular_row(real, y), b = rectangular_row(fixed, y);
          fill_rectangular_row(rm, a, y);
          fill_rectangular_row(fm, b, y);
          for (int k = 0; k < 2; ++k) {
            if (a.digit[k] != 1 || b.digit[k] != 1) continue;
            for (auto [ea, eb] :
                 {std::pair{a.left[k], b.left[k]}, std::pair{a.right[k], b.right[k]}}) {
              int d = std::abs(ea - eb);
              d = std::min(d, std::abs(d - int(std::lround(360 * ps.rectangular.x_scale))));
              ++ends;
              ends_close += d <= 1;
            }
          }
        }
        int differing = 0;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            const bool f = fm.pixel(x, y);
            if (rm.pixel(x, y) == f) continue;
            ++differing;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
              for (int dx = -1; dx <= 1 && !near; ++dx) {
                const int nx = x + dx, ny = y + dy;
                near = nx >= 0 && ny >= 0 && nx < w && ny < h && rm.pixel(nx, ny) == f;
              }
            }
            EXPECT_TRUE(near) << "pixel " << x << "," << y;
          }
        }
        EXPECT_LT(differing, w * h / 500);
        EXPECT_GE(ends_close, ends * 95 / 100);
      }
    }
  }
}

TEST(ShadeRectangular, DirectModeWritesTheSamePlaneStraightAway) {
  auto buffered = make_system(2, world_map());
  set_altitudes(*buffered, -0.8333, -6);
  shade(*buffered, -12, 77);
  auto direct = make_system(2, world_map());
  set_altitudes(*direct, -0.8333, -6);
  direct->core.refreshed_this_pass = true;  // the screen was just refreshed: plane 3 is clear
  ASSERT_TRUE(shade_rectangular(test::shading_parts(*direct), -12, 77));
  EXPECT_EQ(direct->video.planes[3], buffered->video.planes[3]);
  EXPECT_TRUE(direct->sky.day_mask.empty());  // no off-screen mask was used
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(std::count(buffered->video.planes[k].begin(), buffered->video.planes[k].end(), 0),
              65536);
  }
  EXPECT_EQ(buffered->video.DrawTarget, nullptr);
}

TEST(ShadeRectangular, KeyPressMidPassLeavesTheOldShading) {
  test::KeyAfterPolls pc;
  auto sys = make_system(0, world_map(), &pc);
  shade(*sys, 10, 0);
  const std::vector<uint8_t> before = sys->video.planes[3];
  pc.Arm(100);  // a key arrives while row 100 is due
  clear_day_mask(sys->sky, sys->video, 0);
  EXPECT_FALSE(shade_rectangular(test::shading_parts(*sys), -10, 120));
  EXPECT_EQ(sys->video.planes[3], before);
  EXPECT_EQ(sys->video.DrawTarget, nullptr);
  pc.Disarm();  // no key any more
  clear_day_mask(sys->sky, sys->video, 0);
  EXPECT_TRUE(shade_rectangular(test::shading_parts(*sys), -10, 120));
  EXPECT_NE(sys->video.planes[3], before);
}

TEST(ShadeRectangular, ColumnOfALongitudeWrapsIntoTheMap) {
  auto sys = make_system(0, world_map());
  const projection::ProjectionState& ps = sys->proj.current;
  const struct {
    double lon;
    int x;
  } cases[] = {{-180, 0}, {0, 320}, {180, 0}, {190, 18}, {-190, 622}, {540, 0}, {-3590, 338}};
  for (const auto& c : cases) EXPECT_EQ(rectangular_column(ps, c.lon), c.x) << c.lon;
}

}  // namespace
}  // namespace tvl::sky
