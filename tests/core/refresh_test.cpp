// The full refresh: which overlay commands run, the map's zone word, and a refresh abandoned
// for a key.

#include "core/refresh.h"

#include <gtest/gtest.h>

#include "support/refresh_fixture.h"

namespace tvl::core {
namespace {

using test::RefreshTest;
using test::WriteMap;

// Each test starts with map 1 written with no overlay lines and the two zones LONDON and TOKYO
// defined, so an overlay file can name a zone.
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
  // TOKYO counts only as the whole first line; a later line, an extra word, an unknown name or
  // another word first all leave GMT.
  const Case cases[] = {
      {{"TOKYO", "1 1 A"}, "TOKYO"}, {{"1 1 A", "TOKYO"}, "GMT"}, {{"TOKYO JAPAN", "1 1 A"}, "GMT"},
      {{"NOWHERE"}, "GMT"},          {{"CITY", "TOKYO"}, "GMT"},
  };
  for (const Case& c : cases) {
    t.WriteFile("tvl1.DAT", c.lines);
    // The file is rewritten before every refresh of the same map, so each case reads its own
    // lines.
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
  // Choosing the map by pointing counts as a change even for the same number, and the refresh
  // clears the flag.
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
  // A saved tail one behind the current one looks like a key typed during the refresh, so the
  // refresh stops short.
  sys.core.saved_keyboard_tail = static_cast<uint16_t>(sys.pc.KeyboardTail() - 1);
  Refresh(1);
  EXPECT_FALSE(sys.core.screen_current);
}

}  // namespace
}  // namespace tvl::core
