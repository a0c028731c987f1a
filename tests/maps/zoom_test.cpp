// Zooming: the containment test, the index search in both directions, and the zoom table.

#include "maps/zoom.h"

#include <gtest/gtest.h>

#include "commands/leaf_parts.h"
#include "core/system.h"
#include "maps/map_index.h"
#include "projection/project.h"
#include "projection/setup_projection.h"
#include "support/fake_maps.h"
#include "support/test_system.h"
#include "support/trailer.h"

namespace tvl::maps {
namespace {

using test::FakeMap;

// Each test map becomes an index entry built from its fake trailer, under the map's own number.
IndexEntry Entry(const FakeMap& m) {
  return EntryFromTrailer(m.number, 0, test::FakeTrailer(m));
}

TEST(LocationInMap, Table) {
  // zoom is the result expected when LocationInMap is asked without pointing, and pointing the
  // result expected with it; a case can hold for zoom but not for pointing.
  struct Case {
    const char* what;
    FakeMap map;
    double lat, lon;
    bool zoom, pointing;
  };
  // The date-line rows use a map spanning 110 to 185 east. Longitude -177 is 183 east, inside it,
  // and 183 + 720 = 903 is the same place two turns further on. The polar map gives only 90 and 0
  // as bounds, so any longitude is accepted but latitude -1 is not. The small globe's bounds run
  // from 10 to 60 north, so 0N 0E passes the zoom test but fails pointing.
  const Case cases[] = {
      {"inside", {10, "", 72, 34, -25, 60}, 50, 10, true, true},
      {"on the west edge", {10, "", 72, 34, -25, 60}, 50, -25, true, true},
      {"north of it", {10, "", 72, 34, -25, 60}, 73, 10, false, false},
      {"east of it", {10, "", 72, 34, -25, 60}, 50, 61, false, false},
      {"across the date line", {18, "", 0, -48, 110, 185}, -15, -177, true, true},
      {"a turn further", {18, "", 0, -48, 110, 185}, -15, 183 + 720, true, true},
      {"polar, any longitude", {4, "POLAR", 90, 0}, 45, -170, true, true},
      {"polar, other hemisphere", {4, "POLAR", 90, 0}, -1, 0, false, false},
      // A globe looking at 35N 10E: near side in, far side out; pointing also needs the
      // latitude within its bounds.
      {"globe near side",
       {7, "ORTHO", 90, -90, -180, 180, "Globe", "!0", "10", "35"},
       0,
       0,
       true,
       true},
      {"globe far side",
       {7, "ORTHO", 90, -90, -180, 180, "Globe", "!0", "10", "35"},
       -35,
       -170,
       false,
       false},
      {"small globe, outside its bounds",
       {8, "ORTHO", 60, 10, -180, 180, "G", "!0", "10", "35"},
       0,
       0,
       true,
       false},
  };
  // Every case is checked in both modes against one entry.
  for (const Case& c : cases) {
    const IndexEntry e = Entry(c.map);
    EXPECT_EQ(LocationInMap(e, c.lat, c.lon, false), c.zoom) << c.what;
    EXPECT_EQ(LocationInMap(e, c.lat, c.lon, true), c.pointing) << c.what;
  }
}

// Slot 0 is left empty so that a search result of 0 can mean no map; the real entries start at 1
// and are ordered only after all have been added.
MapIndex Index(const std::vector<FakeMap>& maps) {
  MapIndex index;
  index.display_class = 64;
  index.entries.resize(1);
  for (const FakeMap& m : maps) index.entries.push_back(Entry(m));
  OrderIndex(index);
  return index;
}

// Turns the entry position returned by the search into a map number, keeping 0 for nothing found.
int Found(const MapIndex& index, int current, int step, double lat, double lon,
          bool zoom_step = false) {
  const int e = SearchContainingMap(index, current, step, lat, lon, zoom_step);
  return e == 0 ? 0 : index.entries[e].number;
}

TEST(SearchContainingMap, ZoomInPicksTheSmallestHoldingMap) {
  const MapIndex index = Index({{1, "", 90, -90, -180, 180, "World"},
                                {3, "", 80, -80, -180, 180, "World band"},
                                {10, "", 72, 34, -25, 60, "Europe"},
                                {22, "", 61, 49, -18, 10, "British Isles"},
                                {4, "POLAR", 90, 60, -180, 180, "Arctic"},
                                {7, "ORTHO", 90, -90, -180, 180, "Globe", "!0", "10", "35"}});
  // 52N 1W lies in the British Isles (49..61N, 18W..10E), Europe, the band and the world; the
  // smallest of these, map 22, is chosen.
  EXPECT_EQ(Found(index, 1, 0, 52, -1), 22);
  EXPECT_EQ(Found(index, 1, 0, 45, 20), 10);
  // Mid-Atlantic far from the globe: the smallest world-sized map that holds it.
  EXPECT_EQ(Found(index, 1, 0, -30, -100), 3);
  // At 85S the band (80S..80N) no longer holds the point, so only the world map is left.
  EXPECT_EQ(Found(index, 1, 0, -85, -100), 1);
  // The arctic map for any longitude.
  EXPECT_EQ(Found(index, 1, 0, 75, -120), 4);
  EXPECT_EQ(Found(index, 1, 0, 75, 150), 4);
  // North Africa: the globe is smaller than the world band, but only without zoom step.
  EXPECT_EQ(Found(index, 1, 0, 20, 20), 7);
  // With zoom_step set the globe is left out, so the band is the smallest map still holding 20N
  // 20E.
  EXPECT_EQ(Found(index, 1, 0, 20, 20, true), 3);
  // Towards larger maps (-1) the globe counts; the other way (+1) never.
  EXPECT_EQ(Found(index, 10, -1, 45, 20), 7);
  EXPECT_EQ(Found(index, 3, 1, 45, 20), 10);
  // An index with no entries yields 0 instead of failing.
  EXPECT_EQ(Found(MapIndex{}, 1, 0, 0, 0), 0);
}

TEST(ZoomTable, PairsAndTop) {
  // The 13 bytes read as little-endian 16-bit pairs (10,1), (1,1) and (22,10); the 13th byte does
  // not complete a pair and adds nothing.
  const std::vector<uint8_t> bytes = {10, 0, 1, 0, 1, 0, 1, 0, 22, 0, 10, 0, 9};
  const auto pairs = ParseZoomTable(bytes);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2], (std::pair<uint16_t, uint16_t>{22, 10}));
  // The pair (1,1) points back to itself and gives 1; a table with no such pair gives 0.
  EXPECT_EQ(ZoomReference(pairs), 1);
  EXPECT_EQ(ZoomReference({{5, 1}}), 0);
}

// The file holds the pairs (1,1), (10,1) and (22,10), so zooming out from 22 steps to 10 and then
// to 1, where the pair leads back to 1 itself.
TEST(ZoomOut, FollowsTheSequenceAndReloadsTheTop) {
  test::TestSystem t;
  {
    // The stream is closed at the end of the block, so the file is fully written before ZoomOut
    // reads it.
    std::ofstream out("TvlZoomU.bin", std::ios::binary);
    const uint8_t pairs[] = {1, 0, 1, 0, 10, 0, 1, 0, 22, 0, 10, 0};
    out.write(reinterpret_cast<const char*>(pairs), sizeof pairs);
  }
  System& sys = t.sys();
  sys.maps.current_map = 22;
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 10);
  // For this three-pair file the test expects zoom_count to be 3.
  EXPECT_EQ(sys.maps.zoom_count, 3);
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 1);
  sys.core.screen_current = true;
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 1);
  // At the top map the map number stays the same, but screen_current is cleared so the map is
  // drawn again.
  EXPECT_FALSE(sys.core.screen_current) << "the top map is loaded again";
  sys.maps.current_map = 99;
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 99) << "a map without a pair stays";
}

// Without TvlZoomU.bin the test expects zoom_count -1. The search then goes towards larger maps
// from the map under the mouse.
TEST(ZoomOut, WithoutAZoomFileSearchesTheIndexTowardsLargerMaps) {
  test::TestSystem t;
  System& sys = t.sys();
  sys.maps.index = Index({{1, "", 90, -90, -180, 180, "World"},
                          {10, "", 72, 34, -25, 60, "Europe"},
                          {22, "", 61, 49, -18, 10, "British Isles"}});
  sys.maps.index.loaded = true;
  // The British Isles map on an EGA screen, the pointer over its middle (55N 4W).
  sys.video.MaxX = 639;
  sys.video.MaxY = 349;
  // The projection and screen size match the British Isles map, so the mouse pixel projected from
  // 55N 4W maps back to that place.
  sys.proj.current = projection::SetupProjection(test::trailer("", 61, 49, -18, 10), 0, 0);
  const projection::ScreenPoint p = projection::Project(sys.proj.current, 55, -4).value();
  sys.video.mouse.x = p.x;
  sys.video.mouse.y = p.y;
  sys.maps.current_map = 22;
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.zoom_count, -1);
  EXPECT_EQ(sys.maps.current_map, 10);
  // The place under the pointer is kept, within 0.2 degrees, so the larger map can stay on it.
  EXPECT_TRUE(sys.maps.follow_location);
  EXPECT_NEAR(sys.maps.follow_lat, 55, 0.2);
  EXPECT_NEAR(sys.maps.follow_lon, -4, 0.2);
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 1);
  ZoomOut(commands::ZoomPartsOf(sys));
  EXPECT_EQ(sys.maps.current_map, 22) << "past the largest map the search wraps round";
  EXPECT_FALSE(sys.core.screen_current);
}

}  // namespace
}  // namespace tvl::maps
