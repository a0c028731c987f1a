// Map selection by pointing: the keys step through the maps that hold the home location,
// towards smaller and larger maps, and the finish key leaves with the last map shown.

#include "maps/pointing.h"

#include <gtest/gtest.h>

#include "commands/leaf_parts.h"
#include "core/system.h"
#include "maps/map_writer.h"
#include "support/test_system.h"

namespace tvl::maps {
namespace {

void WriteBlankMap(int number, const MapBounds& bounds, const std::string& title) {
  MapTrailer t;
  SetBounds(t, bounds);
  t.resolution_tag.set("!1");
  SetTitle(t, title);
  ASSERT_EQ(WriteMapFile(MapFileName(static_cast<unsigned>(number)), BlankPlanes(0), t),
            MapStatus::kOk);
}

struct Case {
  const char* keys;
  int map;
};

class PointingSelectTest : public ::testing::TestWithParam<Case> {};

TEST_P(PointingSelectTest, StepsThroughTheMapsHoldingThePlace) {
  test::TestSystem t(GetParam().keys);
  WriteBlankMap(1, {90, -90, -180, 180}, "World");
  WriteBlankMap(10, {72, 34, -25, 60}, "Europe");
  WriteBlankMap(22, {61, 49, -18, 10}, "British Isles");
  WriteBlankMap(30, {10, -10, 100, 120}, "Elsewhere");
  System& sys = t.sys();
  sys.video.MaxState = 0;
  sys.overlay.here.lat_deg = 52;
  sys.overlay.here.lon_deg = -1;
  sys.maps.current_map = 1;
  const auto palette = sys.video.palette;
  PointingSelect(commands::PointingPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, GetParam().map) << GetParam().keys;
  EXPECT_EQ(sys.video.palette, palette);
  EXPECT_FALSE(sys.core.screen_current);
}

// By extent the index is World, Europe, Elsewhere, British Isles; Elsewhere never holds the
// place and is stepped over.
INSTANTIATE_TEST_SUITE_P(
    Keys, PointingSelectTest,
    ::testing::Values(Case{"at 1 key Enter\n", 1}, Case{"at 1 key I\nat +4 key Enter\n", 10},
                      Case{"at 1 key I\nat +4 key I\nat +4 key Enter\n", 22},
                      Case{"at 1 key I\nat +4 key I\nat +4 key I\nat +4 key Enter\n", 1},
                      Case{"at 1 key Q\nat +4 key Enter\n", 22},
                      Case{"at 1 key Q\nat +4 key Q\nat +4 key Escape\n", 10},
                      // First: the largest map; last: the smallest.
                      Case{"at 1 key I\nat +4 key A\nat +4 key Enter\n", 1},
                      Case{"at 1 key D\nat +4 key Enter\n", 22}));

}  // namespace
}  // namespace tvl::maps

namespace tvl::maps {
namespace {

TEST(MeasureTexts, PairReadoutsAndTheLineDistance) {
  struct TextCase {
    int i;
    double km, bearing_ij, bearing_ji;
    bool distances;
    const char* first;
    const char* second;
  } cases[] = {
      {1, 2667.26, 10, 190, true, "1-n: 2667.3 km/", " 1657.4 mi"},
      {2, 812.34, 45.67, 226.1, false, "2-n: 45.7\xF8/", "226.1\xF8  812km"},
      {1, 19999.96, 0, 180, true, "1-n:20000.0 km/", "12427.4 mi"},
  };
  for (const TextCase& c : cases) {
    const PairTexts t =
        PairReadout(c.i, c.km, c.bearing_ij, c.bearing_ji, c.distances, 0.621371192237334, "mi");
    EXPECT_EQ(t.first, c.first);
    EXPECT_EQ(t.second, c.second);
  }
  EXPECT_EQ(LineDistanceText(100.04, 0.5399568034557235, "nm"), "  100.0 km/   54.0 nm");
}

}  // namespace
}  // namespace tvl::maps
