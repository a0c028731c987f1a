// The places pass through the whole refresh: labels and their positions, the rules that skip
// a place, the `Here` location, and the label limits.

#include "overlay/places.h"

#include <gtest/gtest.h>

#include <numbers>

#include "projection/project.h"
#include "support/refresh_fixture.h"

namespace tvl::overlay {
namespace {

using test::RefreshTest;
using test::WriteMap;

// Fixture on an EGA world map with zones LONDON (1) and TOKYO (2).
class PlacesTest : public RefreshTest {
 protected:
  PlacesTest() {
    WriteMap(1, {});  // EGA world map, 640 x 350
    Zone("ZONE LONDON GMT 0 BST 1");
    Zone("ZONE TOKYO JST 9");
  }
  // Writes tvl1.DAT with CITY first (labels and crosses on) and refreshes map 1.
  void RefreshWith(std::vector<std::string> lines, const char* settings = "CITY") {
    // The settings line goes first, so it takes effect before any place is read.
    lines.insert(lines.begin(), settings);
    t.WriteFile("tvl1.DAT", lines);
    sys.maps.shown_map = 0;  // a change of map: the overlay's commands run
    Refresh(1);
  }
  const LabelTable& table() const { return sys.overlay.label_table; }
  projection::ScreenPoint At(double lat, double lon) {
    return projection::Project(sys.proj.current, lat, lon).value();
  }
};

TEST_F(PlacesTest, LabelsGoRightOfTheCrossWithTheirClock) {
  RefreshWith({"51.5 -0.12 London ! LONDON", "35.7 139.7 Tokyo !4 *TOKYO", "0 0 Null Island"});
  // Label slots start at 1, while place_longitudes below start at 0.
  ASSERT_EQ(table().LabelCount, 3);
  const Label& london = table().labels[1];
  const projection::ScreenPoint p = At(51.5, -0.12);
  // The label starts 7 pixels right of the cross and is raised by half the 8-pixel font height, so
  // it sits centred on the cross.
  EXPECT_EQ(london.x, p.x + 7);
  EXPECT_EQ(london.y, p.y - 8 / 2);  // the default font: slot 2, 8 x 8
  // "London" takes 6 characters and its clock adds 6 more. The clock starts one character past the
  // name: (6 + 1) * 8 = 56 pixels.
  EXPECT_EQ(london.length, 6 + 6);
  EXPECT_EQ(london.time_mode, 1);
  EXPECT_EQ(london.zone, 1);
  EXPECT_EQ(london.time_x, london.x + 7 * 8);  // one character after the name
  const Label& tokyo = table().labels[2];
  EXPECT_EQ(tokyo.length, 5 + 6 + 4);  // "Tokyo", the clock's room, " JST"
  EXPECT_EQ(tokyo.time_mode, 2);
  EXPECT_EQ(tokyo.colour, 4);
  EXPECT_EQ(table().labels[3].time_mode, 0);
  // The first place read becomes the Here location, with its longitude also stored in radians.
  EXPECT_EQ(sys.overlay.here.name, "London");
  EXPECT_DOUBLE_EQ(sys.overlay.here.lat_deg, 51.5);
  EXPECT_NEAR(sys.overlay.here.lon_rad, -0.12 * std::numbers::pi / 180, 1e-12);
  EXPECT_DOUBLE_EQ(sys.overlay.place_longitudes[0], -0.12);
  EXPECT_DOUBLE_EQ(sys.overlay.place_longitudes[2], 139.7);
  // The label's pixels are drawn in its colour.
  int lit = 0;
  for (int x = london.x; x < london.x + 6 * 8; ++x)
    for (int y = london.y; y < london.y + 8; ++y) lit += (Pixel(x, y) & 7) == 7;
  EXPECT_GT(lit, 20);
}

TEST_F(PlacesTest, SkippedPlaces) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* settings;
    int labels;
  };
  // Each case starts with a place at 0N 0E, so the expected count shows whether the second place
  // was kept. Without a side letter, a label with no room on the right goes to the left. A place
  // with an empty name is kept only when it has a zone.
  const Case cases[] = {
      {"top edge (y = 0)", {"0 0 First", "90 10 Pole"}, "CITY", 1},
      {"R only, no room on the right", {"0 0 First", "0 178 Edge !R"}, "CITY", 1},
      {"no side fixed: left of the cross", {"0 0 First", "0 178 Edge"}, "CITY", 2},
      {"empty name, no zone", {"0 0 First", "10 10 !4"}, "CITY", 1},
      {"empty name with a zone", {"0 0 First", "10 10 !4 LONDON"}, "CITY", 2},
      {"a country while cities are shown", {"0 0 First", "20 20 France !Z"}, "CITY", 1},
      {"countries shown: a city", {"0 0 First !Z", "20 20 Paris"}, "COUNTR", 1},
      {"countries shown: a country", {"0 0 First !Z", "20 20 France !Z"}, "COUNTR", 2},
      {"overlapping label goes left", {"0 0 First", "0 -20 Second"}, "CITY", 2},
  };
  for (const Case& c : cases) {
    RefreshWith(c.lines, c.settings);
    EXPECT_EQ(table().LabelCount, c.labels) << c.name;
  }
}

TEST_F(PlacesTest, AnOverlappedLabelMovesToTheLeft) {
  RefreshWith({"0 0 Aaaaaaaaaaaaaaaaaaaa", "0 5 B"});
  ASSERT_EQ(table().LabelCount, 2);
  const projection::ScreenPoint b = At(0, 5);
  // B's right-hand label would overlap the long first label, so it moves left of the cross: with
  // these numbers it starts 7 + 8 = 15 pixels left of B.
  EXPECT_EQ(table().labels[2].x, b.x - 7 - 2 * (8 / 2));
}

TEST_F(PlacesTest, TheFirstPlaceIsHereEvenOffTheMap) {
  // Map 2 covers 30..60N and 0..40E, so Sydney is off the map but still becomes Here; only Krakow
  // gets a label.
  WriteMap(2, {0, "", {60, 30, 0, 40}});
  t.WriteFile("tvl2.DAT", {"-33.9 151.2 Sydney", "50 20 Krakow"});
  Refresh(2);
  EXPECT_EQ(sys.overlay.here.name, "Sydney");
  EXPECT_EQ(table().LabelCount, 1);  // Krakow only
}

TEST_F(PlacesTest, HereWithoutPlacesAndWithoutOverlay) {
  RefreshWith({"0 0 Somewhere"});
  EXPECT_EQ(sys.overlay.here.name, "Somewhere");
  t.WriteFile("tvl1.DAT", {"CITY", "DRAWL 0 0 10 10"});
  Refresh(1);
  // An overlay with no places leaves Here as it was. With no overlay file at all, Here is reset to
  // "nowhere" and no labels remain.
  EXPECT_EQ(sys.overlay.here.name, "Somewhere");  // no place: unchanged
  std::filesystem::remove(t.dir() / "tvl1.DAT");
  Refresh(1);
  EXPECT_EQ(sys.overlay.here.name, "nowhere");
  EXPECT_EQ(table().LabelCount, 0);
}

TEST_F(PlacesTest, HomeLocationIsTheFirstPlace) {
  // HTA supplies the home location: its underscore becomes a space, it takes zone 2 (TOKYO), and
  // it counts as a label, giving 3 labels in all.
  RefreshWith({"51.5 -0.12 London", "40 -74 New York"}, "HTA 10N 20E TOKYO Home_Base");
  EXPECT_EQ(sys.overlay.here.name, "Home Base");
  EXPECT_DOUBLE_EQ(sys.overlay.here.lat_deg, 10);
  EXPECT_EQ(sys.zones.local_zone().zone_name, "TOKYO");
  EXPECT_EQ(sys.overlay.here.zone, 2);
  EXPECT_EQ(table().LabelCount, 3);
}

TEST_F(PlacesTest, CrossesFollowTheMarkMode) {
  struct Case {
    const char* settings;
    const char* options;
    bool cross;
  };
  const Case cases[] = {
      {"CITY", "", true},   {"CITY", "!N", false}, {"FORCEM", "!N", true},
      {"FORCEM", "", true}, {"NOMARK", "", false}, {"NOCITY", "", false},
  };
  for (const Case& c : cases) {
    RefreshWith({"0 0 First", std::string("-20 40 Place ") + c.options}, c.settings);
    const projection::ScreenPoint p = At(-20, 40);
    // The cross is tested by one pixel 4 to the right of the place and one 3 rows above it.
    EXPECT_EQ((Pixel(p.x + 4, p.y) & 7) == 7, c.cross) << c.settings << " " << c.options;
    EXPECT_EQ((Pixel(p.x, p.y - 3) & 7) == 7, c.cross) << c.settings << " " << c.options;
  }
}

TEST_F(PlacesTest, NothingNearTheHomeLocation) {
  // MARKLI 20/10: no place within 20 pixels across and 10 down of the home's cross.
  // On this map a degree is 1.78 pixels across and 1.94 rows down.
  RefreshWith(
      {"HTA 0N 0E LONDON Home", "MARKLI 20/10", "0 5 Near", "0 20 Far", "4 0 Close", "6 0 Above"});
  // Near is 5 × 1.78 ≈ 9 pixels across and Close is 4 × 1.94 ≈ 8 rows down, both inside 20/10. Far
  // is about 36 pixels away and Above about 12 rows, so both are kept.
  EXPECT_EQ(table().LabelCount, 3);  // Home, Far and Above
  EXPECT_EQ(sys.overlay.here.name, "Home");
}

TEST_F(PlacesTest, TheLabelTableKeepsThreeHundred) {
  // Takes 310 places with longitudes from 170W onwards and latitudes cycling over 120 degrees.
  std::vector<std::string> lines;
  for (int k = 0; k < 310; ++k)
    lines.push_back(std::to_string(-60 + k % 120) + " " + std::to_string(-170 + k) + " P" +
                    std::to_string(k));
  RefreshWith(lines, "MARK");  // no labels drawn: no overlap test
  EXPECT_EQ(table().LabelCount, kMaxLabels);
  // Once the table is full, each further place overwrites the last slot, so P309 ends there with a
  // longitude of -170 + 309 = 139.
  EXPECT_EQ(table().labels[kMaxLabels].length, 4);  // "P309" overwrote the last entry
  EXPECT_DOUBLE_EQ(sys.overlay.place_longitudes[kMaxLabels], -170 + 309);
}

TEST(LabelLimits, PanelsTakeRoom) {
  struct Case {
    uint8_t projection, panel, moon;
    int left, bottom;
  };
  // With rectangular and polar maps, panels and the moon lower the bottom limit in steps of 14
  // rows from 349. With equi-azimuthal and orthographic maps the bottom stays at 349, and the left
  // limit moves to 159 instead.
  const Case cases[] = {
      {projection::kRectangular, 0, 0, 0, 349},    {projection::kRectangular, 2, 0, 0, 335},
      {projection::kRectangular, 3, 2, 0, 321},    {projection::kRectangular, 4, 0, 0, 321},
      {projection::kPolar, 4, 2, 0, 307},          {projection::kEquiAzimuthal, 4, 2, 159, 349},
      {projection::kOrthographic, 2, 0, 159, 349},
  };
  for (const Case& c : cases) {
    const LabelLimits l = ComputeLabelLimits(c.projection, 639, 349, c.panel, c.moon);
    EXPECT_EQ(l.left, c.left) << int(c.projection) << " " << int(c.panel);
    EXPECT_EQ(l.bottom, c.bottom) << int(c.projection) << " " << int(c.panel);
  }
}

}  // namespace
}  // namespace tvl::overlay
