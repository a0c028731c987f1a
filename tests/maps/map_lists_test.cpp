// The list screens on the text screen, MAP alone and RANDOM, on directories of small map
// files; the two screens are also compared with stored pictures.

#include "maps/map_lists.h"

#include <gtest/gtest.h>

#include "commands/leaf_parts.h"
#include "commands/parser.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "support/fake_maps.h"
#include "support/golden.h"
#include "support/test_system.h"

namespace tvl::maps {
namespace {

// Tests the list screens and the MAP and RANDOM commands against directories of fake map files.
// WriteMaps makes map 1 a world map and maps 2..count regions whose latitude half-span, 60 - n,
// shrinks as n grows. Their titles are picked from kPlaces by (n * 17) % 50, so map 3 is "Andes
// map". Each TestSystem plays the timed key script given to it, and the tests then read the chosen
// map from sys.maps.current_map.
constexpr const char* kPlaces[] = {
    "Alps",   "Andes",   "Baltic", "Bengal", "Borneo",  "Cairo", "Chile",  "Congo",  "Crete",
    "Delhi",  "Denmark", "Egypt",  "Fiji",   "Finland", "Gobi",  "Greece", "Hawaii", "Iceland",
    "Iran",   "Japan",   "Java",   "Kenya",  "Korea",   "Lagos", "Lima",   "Malta",  "Mexico",
    "Nepal",  "Norway",  "Oman",   "Oslo",   "Panama",  "Peru",  "Poland", "Quebec", "Rome",
    "Sahara", "Samoa",   "Spain",  "Sudan",  "Tahiti",  "Texas", "Tibet",  "Tonga",  "Utah",
    "Vienna", "Wales",   "Yemen",  "Zambia", "Zanzibar"};

// Map 1 the world, maps 2..count regions of decreasing size named from the list.
void WriteMaps(int count) {
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  for (int n = 2; n <= count; ++n) {
    const double half = 60.0 - n;
    // Every seventh map is POLAR, so the lists also carry a second projection type.
    test::WriteFakeMap({n, n % 7 == 0 ? "POLAR" : "", half, -half, -half, half,
                        std::string(kPlaces[(n * 17) % 50]) + " map"});
  }
}

TEST(MapTableList, KeysMoveSortAndTakeTheMap) {
  struct Case {
    const char* keys;
    int map;
  };
  // By extent the maps are 1, 2, 3, ...; by number the same; by title alphabetical.
  const Case cases[] = {
      {"at 0 key Down\nat +1 key Down\nat +1 key Escape\n", 3},
      {"at 0 key End\nat +1 key Up\nat +1 key Enter\n", 29},
      {"at 0 key PgDn\nat +1 key PgDn\nat +1 key x\n", 23},
      {"at 0 key Home\nat +1 key Up\nat +1 key X\n", 1},
      {"at 0 key Down\nat +1 key t\nat +1 key Home\nat +1 key Enter\n", 3},  // "Andes map"
      {"at 0 key 2\nat +1 key 2\nat +1 key 8\nat +1 key Enter\n", 2},
  };
  // From map 1, two Downs reach 3, End then Up reaches 29, and two PgDn reach 23. Up at the top
  // stays on 1, and t followed by Home takes the first title alphabetically.
  for (const Case& c : cases) {
    test::TestSystem t(c.keys);
    WriteMaps(30);
    MapTableList(commands::MapListPartsOf(t.sys()));
    EXPECT_EQ(t.sys().maps.current_map, c.map) << c.keys;
    // Leaving either list clears screen_current.
    EXPECT_FALSE(t.sys().core.screen_current);
  }
}

TEST(MapNameList, FewMapsShowTheTableAndEscapeKeepsTheMap) {
  {
    test::TestSystem t("at 0 key Down\nat +1 key Escape\n");
    WriteMaps(23);
    MapNameList(commands::MapListPartsOf(t.sys()));
    // With 23 maps MapNameList shows the table screen, and Escape there still leaves the
    // highlighted map 2 as the current one.
    EXPECT_NE(t.Output().find("N-S Dist"), std::string::npos) << "the table screen";
    EXPECT_EQ(t.sys().maps.current_map, 2);
  }
  test::TestSystem t("at 0 key Down\nat +1 key Escape\nat +1 key Up\nat +1 key Enter\n");
  WriteMaps(30);
  // With 30 maps the name screen is shown instead. It sorts by title while open, and Escape leaves
  // map 1 and restores sort mode 0.
  MapNameList(commands::MapListPartsOf(t.sys()));
  EXPECT_EQ(t.sys().maps.current_map, 1) << "Escape leaves the map";
  EXPECT_EQ(t.sys().maps.index.sort_mode, 0) << "the order found is restored";
  // The remaining keys, Up and Enter, act on the title order.
  MapNameList(commands::MapListPartsOf(t.sys()));
  // Sorted by title, the name before "World" is "Tonga map".
  EXPECT_EQ(t.sys().maps.current_map, 29);
}

TEST(MapLists, TableScreenPicture) {
  test::TestSystem t("at 0 key Down\nat +1 key Down\nat +1 key Down\nat +1 key Escape\n");
  WriteMaps(30);
  // Starting from map 12, three Downs end on 15 before the screen is compared with the stored
  // picture.
  t.sys().maps.current_map = 12;
  MapTableList(commands::MapListPartsOf(t.sys()));
  EXPECT_EQ(t.sys().maps.current_map, 15);
  test::ExpectMatchesGolden(platform::RenderText(t.pc().Console()), "map_table_list",
                            "the table of maps");
}

TEST(MapLists, NameScreenInThreeColumns) {
  test::TestSystem t("at 0 key Down\nat +1 key Enter\n");
  // 50 maps fill three columns of names.
  WriteMaps(50);
  MapNameList(commands::MapListPartsOf(t.sys()));
  EXPECT_NE(t.sys().maps.current_map, 1);
  test::ExpectMatchesGolden(platform::RenderText(t.pc().Console()), "map_name_list",
                            "the list of map names");
}

TEST(MapCommands, MapAloneListsAndRandomPicksAnotherMap) {
  test::TestSystem t;
  WriteMaps(5);
  System& sys = t.sys();
  sys.maps.current_map = 3;
  // MAP alone prints the table without changing the current map.
  commands::ExecuteLine(sys, "MAP", true);
  EXPECT_EQ(sys.maps.current_map, 3);
  const std::string out = t.Output();
  EXPECT_NE(out.find("  Map       Title               N-S Dist     Type            Center"),
            std::string::npos);
  EXPECT_NE(out.find("    1   World                   20016 km  rectangular"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Andes map"), std::string::npos);

  for (int i = 0; i < 20; ++i) {
    // previous_map rotates over 1..5 so each map is excluded in turn.
    sys.maps.previous_map = 1 + i % 5;
    commands::ExecuteLine(sys, "RANDOM", true);
    EXPECT_NE(sys.maps.current_map, sys.maps.previous_map);
    EXPECT_GE(sys.maps.current_map, 1);
    EXPECT_LE(sys.maps.current_map, 5);
  }
}

TEST(MapCommands, RandomWithOnlyThePreviousMapKeepsTheCurrentOne) {
  test::TestSystem t;
  test::WriteFakeMap({4, "", 90, -90, -180, 180, "World"});
  t.sys().maps.previous_map = 4;
  t.sys().maps.current_map = 7;
  // Map 4 is the only map and is excluded as the previous one, so current_map keeps 7 even though
  // no map 7 exists.
  commands::ExecuteLine(t.sys(), "RANDOM", true);
  EXPECT_EQ(t.sys().maps.current_map, 7);
}

}  // namespace
}  // namespace tvl::maps
