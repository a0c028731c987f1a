// The drawing commands of overlay files on an EGA world map (640 x 350).

#include "overlay/drawing_commands.h"

#include <gtest/gtest.h>

#include "commands/keyword_table.h"
#include "commands/overlay_reader.h"
#include "projection/project.h"
#include "projection/setup_projection.h"
#include "support/refresh_fixture.h"
#include "support/trailer.h"
#include "video/planes.h"

namespace tvl::overlay {
namespace {

using test::RefreshTest;
using test::WriteMap;

using commands::KeywordCode;

// Fixture for the drawing tests. It loads an empty overlay on world map 1, then wipes the planes
// to colour 0 so that only drawn pixels are lit, and enables all four planes for writing.
class DrawingTest : public RefreshTest {
 protected:
  DrawingTest() {
    WriteMap(1, {0, "", {90, -90, -180, 180}, "", "", 0});
    t.WriteFile("tvl1.DAT", {""});
    Refresh(1);
    video::FillPlanes(sys.video, 0, 15, video::kReplace);
    sys.video.PlaneMask = 15;
  }
  void Draw(uint8_t code, const std::string& line) {
    // The same pen is passed to every call, so a later command such as V can start where the
    // previous one ended.
    DrawOverlayCommand(sys.video, sys.proj.current, 360, commands::DrawingOf(code), line, pen);
  }
  projection::ScreenPoint At(double lat, double lon) {
    return projection::Project(sys.proj.current, lat, lon).value();
  }
  // The lit pixels of a row (x values), and of a column (y values).
  std::vector<int> Row(int y) {
    std::vector<int> xs;
    for (int x = 0; x <= sys.video.MaxX; ++x)
      if (Pixel(x, y)) xs.push_back(x);
    return xs;
  }
  std::vector<int> Column(int x) {
    std::vector<int> ys;
    for (int y = 0; y <= sys.video.MaxY; ++y)
      if (Pixel(x, y)) ys.push_back(y);
    return ys;
  }
  // Holds the last end point of a drawing; the tests read its latitude and longitude.
  Pen pen;
};

// Only whole numbers from 0 to 15 are taken, and "12.0" counts as whole. Anything else, including
// empty text, gives colour 5.
TEST(DrawingColour, WholeNumbersUpTo15) {
  const std::pair<const char*, int> cases[] = {{"3", 3},  {"0", 0},   {"15", 15},
                                               {"16", 5}, {"", 5},    {"x", 5},
                                               {"-1", 5}, {"2.5", 5}, {"12.0", 12}};
  for (auto [word, colour] : cases) EXPECT_EQ(DrawingColour(word), colour) << word;
}

// A radius of -1000 draws a 1000 km circle, which the test expects to span 9 degrees of latitude.
// The column through the centre then crosses the ring exactly twice, once above and once below,
// and the pen is left at the top point, 9N 0E.
TEST_F(DrawingTest, KilometreRadiusCircle) {
  Draw(KeywordCode("DRAWC"), "DRAWC 0 0 -1000");
  const projection::ScreenPoint c = At(0, 0), n = At(9, 0);
  const std::vector<int> column = Column(c.x);
  ASSERT_EQ(column.size(), 2u);
  EXPECT_EQ(column.front(), c.y - (c.y - n.y));  // 9 degrees of latitude up
  EXPECT_EQ(column.back(), c.y + (c.y - n.y));
  EXPECT_EQ(Pixel(c.x, column.front()), 5);  // no colour: 5
  EXPECT_DOUBLE_EQ(pen.lat_deg, 9);
  EXPECT_DOUBLE_EQ(pen.lon_deg, 0);
}

TEST_F(DrawingTest, FilledCircleColour) {
  // Colour 16 is out of range and falls back to 5. A point 3 pixels right and 3 down from the
  // centre is filled, while one 20 rows up lies outside the 5-unit circle.
  for (auto [line, colour] : {std::pair{"DRAWFC 50 10 5 0 3", 3}, {"DRAWFC 50 10 5 0 16", 5}}) {
    video::FillPlanes(sys.video, 0, 15, video::kReplace);
    Draw(KeywordCode("DRAWFC"), line);
    const projection::ScreenPoint c = At(50, 10);
    EXPECT_EQ(Pixel(c.x, c.y), colour) << line;
    EXPECT_EQ(Pixel(c.x + 3, c.y + 3), colour) << line;
    EXPECT_EQ(Pixel(c.x, c.y - 20), 0) << line;
  }
}

TEST_F(DrawingTest, LinesAcrossTheDateLineAreSplit) {
  // Going from 170E to 170W crosses the date line, so the line is drawn as two pieces that run out
  // to the left and right edges. The middle column, 320, stays dark.
  Draw(KeywordCode("DRAWL"), "DRAWL 0 170 0 -170 2");
  const int y = At(0, 170).y;
  const std::vector<int> xs = Row(y);
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs.front(), 0);
  EXPECT_EQ(xs.back(), sys.video.MaxX);
  EXPECT_LT(xs.size(), 50u);  // two short pieces, not a line across the map
  EXPECT_EQ(Pixel(320, y), 0);
}

TEST_F(DrawingTest, VContinuesFromTheLastEndPoint) {
  // V takes only an end point and starts from the pen left at 20N 20E by the DRAWL.
  Draw(KeywordCode("DRAWL"), "DRAWL 10 10 20 20 6");
  Draw(KeywordCode("V"), "V 30 30");
  const projection::ScreenPoint from = At(20, 20), end = At(30, 30);
  const int mid_x = (from.x + end.x) / 2;
  const std::vector<int> column = Column(mid_x);
  ASSERT_FALSE(column.empty());
  EXPECT_GT(column.front(), end.y);
  EXPECT_LT(column.back(), from.y);
  EXPECT_EQ(Pixel(mid_x, column.front()), 6);
  EXPECT_EQ(Pixel(end.x, end.y), 6);
  EXPECT_DOUBLE_EQ(pen.lat_deg, 30);
}

TEST_F(DrawingTest, DrawAIsDrawL) {
  Draw(KeywordCode("DRAWA"), "DRAWA 0 0 0 20 4");
  const projection::ScreenPoint a = At(0, 0), b = At(0, 20);
  // Every pixel between the two end points on row a.y must have colour 4, just as DRAWL would draw
  // it.
  for (int x = a.x; x <= b.x; ++x) EXPECT_EQ(Pixel(x, a.y), 4) << x;
}

TEST_F(DrawingTest, LineFromAPlaceJustOffTheTopLeftCornerIsDrawn) {
  // With the west edge at 170 W, 90 N 170.5625 W falls on pixel (-1, -1): off the screen but
  // visible, so the line from it is drawn like any other.
  projection::ProjectionState ps = sys.proj.current;
  // Moving the west edge to 170W puts 90N 170.5625W one pixel beyond the top-left corner.
  ps.long_left = -170;
  ASSERT_EQ(projection::Project(ps, 90, -170.5625), (projection::ScreenPoint{-1, -1}));
  const projection::ScreenPoint b = projection::Project(ps, 0, -100).value();
  DrawOverlayCommand(sys.video, ps, 350, commands::DrawingOf(KeywordCode("DRAWL")),
                     "DRAWL 90 -170.5625 0 -100 6", pen);
  EXPECT_EQ(Pixel(b.x, b.y), 6);
  // The line runs from (-1, -1) to b, so at half of b.x it should light exactly one pixel near
  // half of b.y.
  const std::vector<int> column = Column(b.x / 2);
  ASSERT_EQ(column.size(), 1u);
  EXPECT_NEAR(column.front(), b.y / 2, 1);
}

TEST_F(DrawingTest, NoEllipseWhenItsCentreOrMeasureIsOnTheFarSideOfTheGlobe) {
  // A globe centred on 0 N 0 E: 0 N 120 E is hidden, 0 N 80 E is visible.
  projection::ProjectionState globe = projection::SetupProjection(
      test::trailer("ORTHO", 90, -90, -180, 180, "0", "0", "90", "", "", "1"), 0, 0);
  ASSERT_EQ(projection::Project(globe, 0, 120), std::nullopt);
  ASSERT_NE(projection::Project(globe, 80, -60), std::nullopt);  // 100 degrees north of it
  ASSERT_NE(projection::Project(globe, 0, 80), std::nullopt);
  ASSERT_EQ(projection::Project(globe, 100, 80), std::nullopt);  // 100 degrees north of it
  // Cases one and two have a hidden centre at 0N 120E. Case three has a visible centre but a
  // measure 100 degrees north, which is hidden. Each case must leave no pixel of colour 6.
  const std::pair<uint8_t, const char*> cases[] = {{KeywordCode("DRAWC"), "DRAWC 0 120 100 0 6"},
                                                   {KeywordCode("DRAWFC"), "DRAWFC 0 120 100 0 6"},
                                                   {KeywordCode("DRAWC"), "DRAWC 0 80 100 0 6"},
                                                   {KeywordCode("DRAWC"), "DRAWC 0 80 5 30 6"}};
  for (auto [code, line] : cases) {
    DrawOverlayCommand(sys.video, globe, 360, commands::DrawingOf(code), line, pen);
    EXPECT_EQ(CountColour(6), 0) << line;
  }
  // The pen moves on all the same.
  EXPECT_DOUBLE_EQ(pen.lat_deg, 5);
}

}  // namespace
}  // namespace tvl::overlay
