// The latitude/longitude grid: label texts, spacings, the lines of a world map, the label
// switches, the 40-line limit and highlight lines.

#include "overlay/grid.h"

#include <gtest/gtest.h>

#include "commands/parser.h"
#include "projection/project.h"
#include "support/refresh_fixture.h"

namespace tvl::overlay {
namespace {

using test::MapSpec;
using test::RefreshTest;
using test::WriteMap;

TEST(FormatGridLabel, Texts) {
  struct Case {
    double value;
    GridKind kind;
    const char* text;
  };
  const Case cases[] = {
      {30, GridKind::kLatitude, "30N"},    {-15, GridKind::kLatitude, "15S"},
      {-15, GridKind::kLongitude, "15W"},  {0, GridKind::kLatitude, "0N"},
      {0, GridKind::kLongitude, "0E"},     {12.5, GridKind::kLatitude, "12+"},
      {180, GridKind::kLongitude, "180E"}, {59.99995, GridKind::kLatitude, "60N"},
      {-0.5, GridKind::kLongitude, "0+"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGridLabel(c.value, c.kind), c.text) << c.value;
}

TEST(GridSpacing, FromTheExtent) {
  const std::pair<double, double> cases[] = {{180, 30}, {360, 30}, {90, 30}, {89.4, 15}, {30, 15},
                                             {25, 5},   {20, 5},   {9.6, 5}, {9.4, 2},   {0, 2}};
  for (auto [extent, spacing] : cases) EXPECT_EQ(GridSpacing(extent), spacing) << extent;
  EXPECT_TRUE(SpacingDrawn(50, 2));
  EXPECT_FALSE(SpacingDrawn(50, 1));  // 50 lines
  EXPECT_FALSE(SpacingDrawn(80, 2));  // 40 lines
  EXPECT_FALSE(SpacingDrawn(50, 0));
  EXPECT_FALSE(SpacingDrawn(50, -10));
}

class GridTest : public RefreshTest {
 protected:
  void RefreshWith(const std::vector<std::string>& commands, MapSpec spec = {}) {
    WriteMap(1, spec);
    t.WriteFile("tvl1.DAT", commands);
    sys.maps.shown_map = 0;
    Refresh(1);
  }
  // Rows of the screen whose pixels at columns 40..600 all have `colour` (grid lines).
  std::vector<int> FullRows(uint8_t colour) {
    std::vector<int> rows;
    for (int y = 0; y <= sys.video.MaxY; ++y) {
      bool all = true;
      for (int x = 40; x < 600 && all; ++x) all = (Pixel(x, y) & 7) == colour;
      if (all) rows.push_back(y);
    }
    return rows;
  }
  int Row(double lat) { return projection::Project(sys.proj.current, lat, 0).value().y; }
  // Pixels of `colour` (on planes 0..2) in the box x0..x1, y0..y1.
  int Count(int x0, int x1, int y0, int y1, uint8_t colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += (Pixel(x, y) & 7) == colour;
    return n;
  }
};

TEST_F(GridTest, WorldMapLinesAndLabels) {
  RefreshWith({"GRID", "LLCO -6/-2"});
  EXPECT_EQ(sys.commands.working.latitude_spacing, 30);
  EXPECT_EQ(sys.commands.working.longitude_spacing, 30);
  const std::vector<int> want{Row(60), Row(30), Row(0), Row(-30), Row(-60)};
  EXPECT_EQ(FullRows(6), want);
  // Labels at both ends of every latitude line, in colour 2: "60N" is 3 cells of 8 pixels.
  for (double lat : {60.0, 0.0, -60.0}) {
    EXPECT_GT(Count(1, 24, Row(lat) - 3, Row(lat) + 4, 2), 5) << lat;
    EXPECT_GT(Count(639 - 25, 638, Row(lat) - 3, Row(lat) + 4, 2), 5) << lat;
  }
  // Longitude labels along the top.
  const int x0 = projection::Project(sys.proj.current, 0, 0).value().x;
  EXPECT_GT(Count(x0 - 6, x0 + 4, 1, 8, 2), 3);
}

TEST_F(GridTest, ShowllChoosesTheLabels) {
  struct Case {
    const char* command;
    bool left, right, top;
  };
  const Case cases[] = {{"SHOWLL 0", true, true, true},
                        {"SHOWLL 3", false, false, true},
                        {"SHOWLL 4", true, true, false},
                        {"SHOWLL 1", false, true, true}};
  for (const Case& c : cases) {
    RefreshWith({"GRID", "LLCO -6/-2", c.command});
    const int y = Row(30);
    EXPECT_EQ(Count(1, 24, y - 3, y + 4, 2) > 5, c.left) << c.command;
    EXPECT_EQ(Count(614, 638, y - 3, y + 4, 2) > 5, c.right) << c.command;
    const int x = projection::Project(sys.proj.current, 0, 30).value().x;
    EXPECT_EQ(Count(x - 10, x + 10, 1, 8, 2) > 3, c.top) << c.command;
  }
}

TEST_F(GridTest, FortyLinesAreTooMany) {
  RefreshWith({"LLCO -6/-2", "TLINC 1", "GLINC 5"});
  EXPECT_TRUE(FullRows(6).empty());  // 180 lines of latitude: none drawn
  // 72 meridians of 5 degrees: none drawn either.
  EXPECT_EQ(Count(300, 340, 100, 100, 6), 0);
  RefreshWith({"LLCO -6/-2", "TLINC 5", "GLINC 10"});
  EXPECT_EQ(FullRows(6).size(), 35u);  // 85N .. 85S in steps of 5
}

TEST_F(GridTest, LatitudeLinesTooNearTheTopOrBottomAreNotDrawn) {
  RefreshWith({"LLCO -6/-2"});
  video::State& v = sys.video;
  const settings::DisplaySettings& s = sys.commands.working;
  // Latitudes whose rows are 3, 4, MaxY - 5 and MaxY - 4 on this map.
  const double per_row = 180.0 / (v.MaxY + 1);
  struct Case {
    int row;
    bool drawn;
  };
  for (Case c : {Case{3, false}, Case{5, true}, Case{v.MaxY - 5, true}, Case{v.MaxY - 4, false}}) {
    video::FillPlanes(v, 0, 15, video::kReplace);
    double lat = 90 - (c.row + 0.5) * per_row;
    while (Row(lat) > c.row) lat += per_row / 8;
    while (Row(lat) < c.row) lat -= per_row / 8;
    ASSERT_EQ(Row(lat), c.row);
    DrawLatitudeLine(v, sys.proj.current, s, lat);
    EXPECT_EQ((Pixel(300, c.row) & 7) == 6, c.drawn) << c.row;
  }
}

TEST_F(GridTest, HighlightLinesShowOnlyOverLowColours) {
  // Ocean (colour 1) in the top half, colour 5 below the equator.
  MapSpec spec;
  spec.colour = 1;
  RefreshWith({"GRID", "LLCO 10/-2"}, spec);
  EXPECT_EQ(Pixel(300, Row(30)) & 7, 2);  // colour 1 under a line of colour 10 becomes 2
  spec.colour = 5;
  RefreshWith({"GRID", "LLCO 10/-2"}, spec);
  EXPECT_EQ(Pixel(300, Row(30)) & 7, 5);  // over colour 5 the line vanishes
}

}  // namespace
}  // namespace tvl::overlay
