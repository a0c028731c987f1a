// The full refresh: which overlay commands run, the map's zone word, the fixed text item,
// and a refresh abandoned for a key.

#include "core/refresh.h"

#include <gtest/gtest.h>

#include "overlay/text_item.h"
#include "overlay_fixture.h"
#include "settings/program_settings.h"

namespace tvl::overlay::testing {
namespace {

class RefreshFlowTest : public RefreshTest {
 protected:
  RefreshFlowTest() {
    WriteMap(1, {});
    Zone("ZONE LONDON GMT 0 BST 1");
    Zone("ZONE TOKYO JST 9");
  }
};

TEST_F(RefreshFlowTest, TheZoneWordCountsOnTheFirstLineOnly) {
  struct Case {
    std::vector<std::string> lines;
    const char* zone;
  };
  const Case cases[] = {
      {{"TOKYO", "1 1 A"}, "TOKYO"}, {{"1 1 A", "TOKYO"}, "GMT"}, {{"TOKYO JAPAN", "1 1 A"}, "GMT"},
      {{"NOWHERE"}, "GMT"},          {{"CITY", "TOKYO"}, "GMT"},
  };
  for (const Case& c : cases) {
    t.WriteFile("tvl1.DAT", c.lines);
    Refresh(1);
    EXPECT_EQ(sys.zones.local_zone().zone_name, c.zone) << c.lines[0];
  }
}

TEST_F(RefreshFlowTest, CommandsRunOnlyAfterAChangeOfMap) {
  t.WriteFile("tvl1.DAT", {"GRID"});
  Refresh(1);
  EXPECT_EQ(sys.commands.working.grid, 1);
  sys.commands.working.grid = 0;
  Refresh(1);  // the same map again: the line is only classified
  EXPECT_EQ(sys.commands.working.grid, 0);
  sys.overlay.map_chosen_by_pointing = true;
  Refresh(1);
  EXPECT_EQ(sys.commands.working.grid, 1);
  EXPECT_FALSE(sys.overlay.map_chosen_by_pointing);
  EXPECT_TRUE(sys.core.screen_current);
}

TEST_F(RefreshFlowTest, ExtraOverlayCommandsRunOnceOnTheirMap) {
  t.WriteFile("tvl1.DAT", {"1 1 A"});
  t.WriteFile("more.dat", {"GRID", "2 2 B"});
  Refresh(1);
  sys.overlay.extra_overlay_file = "more.dat";
  sys.maps.extra_overlay_map = 1;
  sys.overlay.extra_overlay_flag = true;
  Refresh(1);
  EXPECT_EQ(sys.commands.working.grid, 1);
  EXPECT_FALSE(sys.overlay.extra_overlay_flag);
  EXPECT_EQ(sys.overlay.place_longitudes[2], 2);  // its place came after the map's own
}

TEST_F(RefreshFlowTest, AKeyAbandonsTheRefresh) {
  t.WriteFile("tvl1.DAT", {"1 1 A"});
  sys.core.saved_keyboard_tail = static_cast<uint16_t>(sys.pc.KeyboardTail() - 1);
  Refresh(1);
  EXPECT_FALSE(sys.core.screen_current);
}

TEST_F(RefreshFlowTest, TextItemCountsFromTheRightAndBottom) {
  Refresh(1);
  video::State& v = sys.video;
  video::FillPlanes(v, 0, 15, video::kReplace);
  settings::OverlayText item;
  item.numbers = {-1, -1, 2, 3, 4};  // 8x8 font, colour 3 on background 4
  item.text = "AB";
  v.PlaneMask = 7;
  DrawTextItem(v, item);
  // x = -1 + MaxX - 2 cells of 8: the cells cover columns 622..637 and, for y = -1, rows
  // 340..347 of the 350.
  const int left = v.MaxX - 1 - 16, top = v.MaxY - 1 - 8;
  EXPECT_NE(Pixel(left, top), 0);
  EXPECT_NE(Pixel(left + 15, top + 7), 0);
  EXPECT_EQ(Pixel(left - 1, top), 0);
  EXPECT_EQ(Pixel(left + 16, top), 0);
  EXPECT_EQ(Pixel(left, top - 1), 0);
  EXPECT_EQ(Pixel(left, top + 8), 0);
  EXPECT_EQ(v.PlaneMask, 7);  // the drawing state is left as it was
  item.numbers[0] = 0;        // no item
  video::FillPlanes(v, 0, 15, video::kReplace);
  DrawTextItem(v, item);
  EXPECT_EQ(CountColour(0), (v.MaxX + 1) * (v.MaxY + 1));
}

}  // namespace
}  // namespace tvl::overlay::testing
