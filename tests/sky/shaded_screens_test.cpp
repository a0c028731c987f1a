// Golden screens of shaded maps: the whole clock (start-up, refresh, two main-loop passes)
// on maps made from a small synthetic world, at pinned instants in universal time, compared
// exactly with the stored PNG images. Scenes cover each projection (world, north polar,
// azimuthal-equidistant, orthographic), the equinox, both solstices and a sub-solar point on
// the far side of the globe, with and without a twilight band, in NORM and REV, and each
// display state. TVL_UPDATE_GOLDEN=1 rewrites the goldens; on a mismatch the actual image and
// a difference image are written beside the build.
//
// Besides the pictures, every scene checks the day plane against the geometry: a pixel whose
// place lies well inside the lit circle (angular radius 90.83 degrees about the sub-solar
// point, or the antisolar point under REV) is lit, one well outside the lit circle and the
// twilight band is dark, and the interior of the twilight band is dithered.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "projection/project.h"
#include "support/clock_run.h"
#include "support/golden.h"
#include "video/present.h"

namespace tvl::sky {
namespace {

using maps::maker::MapDefinition;
using tvl::test::ClockRun;

struct Instant {
  const char* name;
  int year, month, day, hour, minute;
  double declination;  // of the sun, degrees, for a plausibility check
};

// Universal time. The solstices and the equinox at noon put the sub-solar point near the
// Greenwich meridian; midnight puts it near the date line, on the far side of the azimuthal
// and orthographic maps (centred on Europe).
constexpr Instant kEquinox{"equinox", 2026, 3, 20, 12, 0, -0.05};
constexpr Instant kJune{"june", 2026, 6, 21, 12, 0, 23.44};
constexpr Instant kDecember{"december", 2026, 12, 21, 12, 0, -23.44};
constexpr Instant kJuneMidnight{"farside", 2026, 6, 21, 0, 0, 23.44};
constexpr Instant kDecemberMidnight{"farside", 2026, 12, 21, 0, 0, -23.44};

enum class Kind { kWorld, kPolar, kEqaz, kOrtho };

struct Screen {
  Kind kind;
  int display;  // 0 EGA, 1 VGA, 2 SVGA: the display class command and the map's resolution
  Instant instant;
  bool twilight;  // TWIL -12
  bool reversed;  // REV
};

constexpr const char* kKindNames[] = {"world", "polar", "eqaz", "ortho"};
constexpr const char* kDisplayNames[] = {"ega", "vga", "svga"};
constexpr const char* kDisplayCommands[] = {"EGA", "VGA", "SVGA"};

std::string ScreenName(const Screen& s) {
  std::string n = std::string(kKindNames[static_cast<int>(s.kind)]) + "_" +
                  kDisplayNames[s.display] + "_" + s.instant.name;
  if (s.twilight) n += "_twilight";
  if (s.reversed) n += "_rev";
  return n;
}

MapDefinition SpecOf(Kind kind, int resolution) {
  switch (kind) {
    case Kind::kWorld:
      return tvl::test::WorldSpec(resolution);
    case Kind::kPolar:
      return tvl::test::NorthPolarSpec(resolution);
    case Kind::kEqaz:
      return tvl::test::EquiAzimuthalSpec(resolution);
    case Kind::kOrtho:
      break;
  }
  return tvl::test::OrthographicSpec(resolution);
}

// Each map is made once for the whole program.
const std::vector<uint8_t>& MapBytes(Kind kind, int resolution) {
  static std::map<std::pair<Kind, int>, std::vector<uint8_t>> made;
  auto it = made.find({kind, resolution});
  if (it == made.end()) {
    it = made.emplace(std::make_pair(kind, resolution),
                      tvl::test::MakeMapBytes(SpecOf(kind, resolution)))
             .first;
  }
  return it->second;
}

// Where the day plane disagrees with the geometry of the lit circle and the twilight band.
struct ShadingCheck {
  int checked_lit = 0, checked_dark = 0, wrong_lit = 0, wrong_dark = 0;
  int band_pixels = 0, band_lit = 0;
  std::string first_wrong;
};

ShadingCheck CheckShading(System& sys, double centre_lat, double centre_lon, bool twilight) {
  constexpr double kLitRadius = 90.8333333;  // 90 degrees less the sunrise altitude
  constexpr double kBandRadius = 102;        // 90 degrees less the twilight altitude -12
  projection::ProjectionState& ps = sys.proj.current;
  const bool round =
      ps.projection != projection::kRectangular && ps.projection != projection::kPolar;
  auto on_disc = [&ps](int x, int y) {
    const projection::GeoPoint g = projection::Unproject(ps, x, y);
    const std::optional<projection::ScreenPoint> back = projection::Project(ps, g.lat, g.lon);
    return back && std::abs(back->x - x) <= 1 && std::abs(back->y - y) <= 1;
  };
  ShadingCheck c;
  const int max_x = sys.video.MaxX, max_y = sys.video.MaxY;
  for (int y = 1; y < max_y; y += 2) {
    for (int x = 1; x < max_x; x += 3) {  // every x mod 8 in turn
      const projection::GeoPoint p = projection::Unproject(ps, x, y);
      // Pixels outside the disc have no place of their own; those at its rim are too coarse.
      if (round && !(on_disc(x, y) && on_disc(x - 2, y) && on_disc(x + 2, y) && on_disc(x, y - 2) &&
                     on_disc(x, y + 2))) {
        continue;
      }
      // The size of the pixel on the globe widens the margin near the terminator.
      const projection::GeoPoint right = projection::Unproject(ps, x + 1, y);
      const projection::GeoPoint down = projection::Unproject(ps, x, y + 1);
      const double size = std::max(tvl::test::ArcDegrees(p.lat, p.lon, right.lat, right.lon),
                                   tvl::test::ArcDegrees(p.lat, p.lon, down.lat, down.lon));
      const double margin = 1.0 + 2 * size;
      const double d = tvl::test::ArcDegrees(centre_lat, centre_lon, p.lat, p.lon);
      const double dark_from = twilight ? kBandRadius : kLitRadius;
      const bool lit = tvl::test::Lit(sys, x, y);
      auto note = [&](const char* what) {
        if (c.first_wrong.empty()) {
          c.first_wrong = std::string(what) + " at (" + std::to_string(x) + ", " +
                          std::to_string(y) + ") lat " + std::to_string(p.lat) + " lon " +
                          std::to_string(p.lon) + " distance " + std::to_string(d);
        }
      };
      if (d < kLitRadius - margin) {
        ++c.checked_lit;
        if (!lit) ++c.wrong_dark, note("dark");
      } else if (d > dark_from + margin) {
        ++c.checked_dark;
        if (lit) ++c.wrong_lit, note("lit");
      } else if (twilight && d > kLitRadius + margin && d < kBandRadius - margin) {
        ++c.band_pixels;
        c.band_lit += lit;
      }
    }
  }
  return c;
}

class ShadedScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(ShadedScreen, MatchesTheGeometryAndTheStoredImage) {
  const Screen& s = GetParam();
  const std::string name = ScreenName(s);
  tvl::test::ScopedTz utc("UTC");
  ClockRun run(tvl::test::UtcInstant(s.instant.year, s.instant.month, s.instant.day, s.instant.hour,
                                     s.instant.minute));
  run.WriteMap(1, MapBytes(s.kind, s.display));
  std::vector<std::string> commands{kDisplayCommands[s.display]};
  if (s.twilight) commands.push_back("TWIL -12");
  if (s.reversed) commands.push_back("REV");
  run.Start(commands);
  // The first pass refreshes the screen and shades the cleared plane directly; the second
  // shades into the off-screen mask and copies it over. Both give the same day plane, except
  // under the sun symbol: drawn after the direct shading, it takes its colour on all four
  // planes, and the copied mask then covers its intensity bits.
  System& sys = run.sys();
  run.Passes(1);
  ASSERT_TRUE(sys.core.refreshed_this_pass);
  const std::vector<uint8_t> direct = sys.video.planes[3];
  run.Passes(1);
  ASSERT_FALSE(sys.core.refreshed_this_pass);
  const sky::DisplayUpdateState& symbols = sys.sky.update;
  int differ = 0;
  for (int y = 0; y <= sys.video.MaxY; ++y) {
    for (int x = 0; x <= sys.video.MaxX; ++x) {
      const bool under_sun = symbols.sun.drawn && x >= symbols.sun.x - 8 && x < symbols.sun.x + 8 &&
                             y >= symbols.sun.y - 8 && y < symbols.sun.y + 8;
      const size_t byte = sys.video.RowOffset[y] + static_cast<size_t>(x / 8);
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      if (!under_sun && (direct[byte] & bit) != (sys.video.planes[3][byte] & bit)) ++differ;
    }
  }
  EXPECT_EQ(differ, 0) << "pixels where direct and buffered shading differ";
  ASSERT_EQ(sys.maps.current_map, 1);
  ASSERT_EQ(sys.video.state, s.display);

  // The clock stood at the pinned instant.
  const double ut = tvl::test::DayNumberOf(tvl::test::UtcInstant(
      s.instant.year, s.instant.month, s.instant.day, s.instant.hour, s.instant.minute));
  EXPECT_NEAR(sys.astro.universal_time, ut, 2.0 / 86400);
  const astro::SunMoon& sun = sys.astro.sun_moon;
  EXPECT_NEAR(sun.sun_declination, s.instant.declination, 0.1);
  // Near noon the sun stands near Greenwich, near midnight near the date line (the equation
  // of time moves it by a few degrees at most).
  const double expected_lon = s.instant.hour == 12 ? 0 : 180;
  EXPECT_LT(std::fabs(projection::NormalizeLongitude(sun.sun_longitude - expected_lon)), 4.0);

  double lat = sun.sun_declination, lon = sun.sun_longitude;
  if (s.reversed) lat = -lat, lon += 180;
  const ShadingCheck c = CheckShading(sys, lat, lon, s.twilight);
  EXPECT_GT(c.checked_lit + c.checked_dark, 1000);
  EXPECT_EQ(c.wrong_dark + c.wrong_lit, 0)
      << c.wrong_dark << " of " << c.checked_lit << " pixels inside the lit circle are dark, "
      << c.wrong_lit << " of " << c.checked_dark << " outside are lit; first: " << c.first_wrong;
  if (s.twilight && c.band_pixels > 200) {
    // The default twilight pattern sets one pixel in four.
    const double share = static_cast<double>(c.band_lit) / c.band_pixels;
    EXPECT_GT(share, 0.15) << c.band_lit << " of " << c.band_pixels;
    EXPECT_LT(share, 0.35) << c.band_lit << " of " << c.band_pixels;
  }

  const platform::Image got = platform::RenderFrame(video::MakeFrame(sys.video, &sys.pc.Console()));
  const std::string file = "shaded_" + name;
  test::ExpectMatchesGolden(got, file, "the shaded screen");
}

// Each factor is covered without the full cross product: every projection at the equinox,
// a solstice and the far side; twilight and REV on each projection; each display state.
constexpr Screen kScreens[] = {
    {Kind::kWorld, 1, kEquinox, false, false},
    {Kind::kWorld, 1, kJune, false, false},
    {Kind::kWorld, 1, kDecember, false, false},
    {Kind::kWorld, 1, kJune, true, false},
    {Kind::kWorld, 1, kJune, false, true},
    {Kind::kWorld, 1, kJuneMidnight, false, false},
    {Kind::kWorld, 0, kEquinox, true, false},
    {Kind::kWorld, 2, kDecember, true, true},
    {Kind::kPolar, 1, kJune, false, false},
    {Kind::kPolar, 1, kDecember, false, false},
    {Kind::kPolar, 1, kEquinox, true, false},
    {Kind::kPolar, 0, kJune, false, true},
    {Kind::kPolar, 2, kJuneMidnight, true, false},
    {Kind::kEqaz, 1, kEquinox, false, false},
    {Kind::kEqaz, 1, kJune, true, false},
    {Kind::kEqaz, 1, kDecemberMidnight, false, false},
    {Kind::kEqaz, 0, kDecember, false, true},
    {Kind::kEqaz, 2, kJune, false, false},
    {Kind::kOrtho, 1, kEquinox, false, false},
    {Kind::kOrtho, 1, kJuneMidnight, false, false},
    {Kind::kOrtho, 1, kJuneMidnight, true, false},
    {Kind::kOrtho, 1, kJune, false, true},
    {Kind::kOrtho, 0, kDecember, true, false},
    {Kind::kOrtho, 2, kJune, true, false},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ShadedScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& scene) { return ScreenName(scene.param); });

}  // namespace
}  // namespace tvl::sky
