// The map index: entries made from trailers, the file read back and checked against the
// directory, the class and extent orders and the two stored permutations.

#include "maps/map_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "base/stop.h"
#include "commands/leaf_parts.h"
#include "core/system.h"
#include "maps/map_file.h"
#include "maps/map_lists.h"
#include "support/fake_maps.h"
#include "support/test_system.h"

namespace tvl::maps {
namespace {

using test::FakeMap;

// Tests the map index. EntryFromTrailer turns a map's trailer into an IndexEntry with a
// north-south extent in km, a centre and kind codes. OrderIndex sorts entries for a display class
// with the usable ones first. SerializeIndex and ParseIndexFile store the index as a 3-byte header
// plus 62 bytes per entry, with entries kept from slot 1 on. LoadMapIndex ties these to the disk:
// it reads the map files and writes tvlindex.bin. The tests show a rebuild when a map is added,
// when a map's modification time changes, or when the stored file is garbage.
struct EntryCase {
  const char* what;
  FakeMap map;
  int extent;
  int lat100, lon50;
  char resolution;
  int projection;
};

class EntryFromTrailerTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryFromTrailerTest, ExtentCentreAndKind) {
  const EntryCase& c = GetParam();
  // 77 is passed as the stamp and must come back unchanged; the title is padded to 21 characters.
  const IndexEntry e = EntryFromTrailer(c.map.number, 77, test::FakeTrailer(c.map));
  EXPECT_EQ(e.extent_km, c.extent);
  EXPECT_EQ(e.centre_lat100, c.lat100);
  EXPECT_EQ(e.centre_lon50, c.lon50);
  EXPECT_EQ(e.resolution, c.resolution);
  EXPECT_EQ(e.projection, c.projection);
  EXPECT_EQ(e.stamp, 77);
  EXPECT_EQ(e.title.size(), 21u);
  EXPECT_EQ(e.title.substr(0, c.map.title.size()), c.map.title);
}

// Extents scale Round(6371.22 * pi) = 20016 km by the latitude span over 180 degrees, so 40
// degrees give 4448 and 20 give 2224. Centres are stored as latitude times 100 and longitude times
// 50, so Europe's centre (50, 15) becomes 5000 and 750.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryFromTrailerTest,
    ::testing::Values(
        // Round(6371.22 * pi) = 20016.
        EntryCase{"world", {1, "", 90, -90, -180, 180, "World"}, 20016, 0, 0, ' ', 0},
        EntryCase{"europe vga", {2, "", 70, 30, -10, 40, "Europe", "!2"}, 4448, 5000, 750, 'V', 0},
        EntryCase{"svga", {3, "", 10, -10, 0, 20, "Svga", "!3"}, 2224, 0, 500, 'S', 0},
        // Halved for a globe; centre latitude from field 48, longitude from field 40.
        EntryCase{"ortho",
                  {4, "ORTHO", 90, -90, -180, 180, "Globe", "!0", "10", "45"},
                  10008,
                  4500,
                  500,
                  ' ',
                  4},
        // 0.999 of Round(6371.22 * pi / 2) = 10008 -> 9998; centre the north pole.
        EntryCase{"polar north", {5, "POLAR", 90, 0, -180, 180, "Arctic"}, 9998, 9000, 0, ' ', 1},
        EntryCase{
            "polar south", {6, "POLAR", 0, -90, -180, 180, "Antarctic"}, 9998, -9000, 0, ' ', 1},
        EntryCase{"eqaz",
                  {7, "EQAZ", 90, -90, -180, 180, "Berlin", "!0", "52.5", "13.4"},
                  20016,
                  5250,
                  670,
                  ' ',
                  5}),
    [](const auto& param_info) {
      // Parameter names become test names, which may not contain spaces.
      std::string n = param_info.param.what;
      for (char& c : n) {
        if (c == ' ') c = '_';
      }
      return n;
    });

TEST(MapIndex, EntryBytesRoundTrip) {
  FakeMap m{12, "EQAZ", 90, -90, -180, 180, "Station map", "!2", "52.5", "13.4"};
  IndexEntry e = EntryFromTrailer(12, 0xBEEF, test::FakeTrailer(m));
  // The two order fields are set by hand so the round trip covers them too, including a negative
  // value.
  e.number_order = 3;
  e.title_order = -2;
  const auto bytes = SerializeEntry(e);
  EXPECT_EQ(bytes[30], 21);
  EXPECT_EQ(ParseEntry(bytes), e);
}

TEST(MapIndex, NumbersFromNames) {
  // Names match case-insensitively as map<digits>.ega with numbers 1..65500. The result is 0 for
  // map0, 65501, missing digits, trailing non-digits or a sign.
  const std::pair<const char*, int> cases[] = {
      {"Map1.EGA", 1},  {"map65500.ega", 65500}, {"MAP12.EGA", 12},
      {"map0.ega", 0},  {"map65501.ega", 0},     {"mapx.ega", 0},
      {"map1x.ega", 0}, {"map.ega", 0},          {"map-3.ega", 0}};
  for (const auto& [name, number] : cases) EXPECT_EQ(MapNumberFromName(name), number) << name;
}

TEST(MapIndex, StampMixesTimeAndSize) {
  // Both results fit folding time XOR size into 16 bits: 0x12345678 alone gives 0x1234 ^ 0x5678,
  // and equal time and size cancel to 0.
  EXPECT_EQ(FileStamp(0x12345678, 0), 0x1234 ^ 0x5678);
  EXPECT_EQ(FileStamp(0x12345678, 0x12345678), 0);
  EXPECT_NE(FileStamp(1000, 256), FileStamp(1001, 256));
}

// Index of the given maps built for `display_class` without the file system.
MapIndex Ordered(const std::vector<FakeMap>& maps, int display_class) {
  MapIndex index;
  index.display_class = display_class;
  // Slot 0 stays empty; entries are numbered from 1.
  index.entries.resize(1);
  for (const FakeMap& m : maps) {
    index.entries.push_back(EntryFromTrailer(m.number, 0, test::FakeTrailer(m)));
  }
  OrderIndex(index);
  return index;
}

TEST(MapIndex, ClassOrderOnEgaKeepsOtherResolutionsAfterTheUsableOnes) {
  const MapIndex index = Ordered({{1, "", 90, -90, -180, 180, "World VGA", "!2"},
                                  {2, "", 70, 30, -10, 40, "Europe"},
                                  {3, "", 90, -90, -180, 180, "World SVGA", "!3"},
                                  {4, "", 90, -90, -180, 180, "World"},
                                  {5, "", 60, 50, 0, 10, "Small"}},
                                 0);
  ASSERT_EQ(index.count(), 5);
  // On display class 0 the maps tagged !2 or !3 are not usable, leaving maps 2, 4 and 5.
  EXPECT_EQ(index.usable, 3);
  // Usable ones by extent, largest first.
  EXPECT_EQ(index.entries[1].number, 4);
  EXPECT_EQ(index.entries[2].number, 2);
  EXPECT_EQ(index.entries[3].number, 5);
  // The VGA and SVGA maps follow the usable ones, each with a nonzero class.
  for (int k = 4; k <= 5; ++k) EXPECT_GT(EntryClass(index.entries[k]), 0);

  const MapIndex vga = Ordered({{1, "", 90, -90, -180, 180, "W", "!2"},
                                {3, "", 90, -90, -180, 180, "S", "!3"},
                                {4, "", 60, 50, 0, 10, "E"}},
                               64);
  // Class 64 also accepts the !2 map, so maps 1 and 4 are usable and the !3 map comes after them
  // in slot 3.
  EXPECT_EQ(vga.usable, 2);
  EXPECT_EQ(vga.entries[3].number, 3);
}

TEST(MapIndex, SortModesAreStoredPermutations) {
  MapIndex index = Ordered({{30, "", 90, -90, -180, 180, "Bravo"},
                            {10, "", 70, 30, -10, 40, "Charlie"},
                            {20, "", 20, 10, 0, 10, "Alpha"}},
                           64);
  auto numbers = [&index] {
    std::vector<int> n;
    // EntryAt maps a display position 1..usable to an entry slot under the current sort mode.
    for (int p = 1; p <= index.usable; ++p) n.push_back(index.entries[EntryAt(index, p)].number);
    return n;
  };
  // Mode 0 is by extent: 180, 40 and 10 degrees of latitude.
  EXPECT_EQ(numbers(), (std::vector<int>{30, 10, 20}));
  // Map 10 stays selected through every change of order.
  int position = 2;
  // ChangeSortMode returns the new position of the map that was at the given position, here map
  // 10. That is 2 by extent, 1 by number and 3 by title (Alpha, Bravo, Charlie).
  position = ChangeSortMode(index, 1, position);
  EXPECT_EQ(numbers(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(position, 1);
  position = ChangeSortMode(index, 2, position);
  EXPECT_EQ(numbers(), (std::vector<int>{20, 30, 10}));
  EXPECT_EQ(position, 3);
  EXPECT_EQ(ChangeSortMode(index, 0, position), 2);
}

TEST(MapIndex, FileRoundTripAndRejections) {
  const MapIndex index = Ordered({{1, "", 90, -90, -180, 180, "World"},
                                  {2, "", 70, 30, -10, 40, "Europe"},
                                  {3, "", 70, 30, -10, 40, "Vga", "!2"}},
                                 0);
  std::vector<uint8_t> bytes = SerializeIndex(index);
  // 3 header bytes and 62 bytes for each of the three entries.
  ASSERT_EQ(bytes.size(), 3u + 3 * 62);
  // Byte 0 is the display class, byte 1 the usable count.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 2);
  const auto back = ParseIndexFile(bytes, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->usable, 2);
  EXPECT_EQ(back->entries, index.entries);

  EXPECT_FALSE(ParseIndexFile(bytes, 64)) << "another display class";
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(ParseIndexFile(cut, 0)) << "truncated";
  std::vector<uint8_t> too_many = bytes;
  too_many[1] = 9;
  EXPECT_FALSE(ParseIndexFile(too_many, 0)) << "usable count beyond the entries";
  std::vector<uint8_t> bad_order = bytes;
  // Offset 58 of the first entry holds its number order, and 7 is above the usable count of 2.
  bad_order[3 + 58] = 7;
  EXPECT_FALSE(ParseIndexFile(bad_order, 0)) << "number order outside 1..U";
  // 1049 entries of zeros would be well formed but for the size limit.
  EXPECT_FALSE(ParseIndexFile(std::vector<uint8_t>(3 + 62 * 1049, 0), 0)) << "too large";
  // All-zero entries pass with a usable count of 0, since there are no orders to check.
  EXPECT_TRUE(ParseIndexFile(std::vector<uint8_t>(3 + 62 * 100, 0), 0)) << "empty usable part";
}

// The whole path on disk: built once, trusted while the stamps match, rebuilt otherwise.
TEST(LoadMapIndex, BuildsTrustsAndRebuildsOnStaleStamps) {
  const char* kMessage = "Building map index, please wait...";
  {
    test::TestSystem t;
    test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
    test::WriteFakeMap({2, "", 70, 30, -10, 40, "Europe"});
    test::WriteFakeMap({3, "", 70, 30, -10, 40, "Europe VGA", "!2"});
    // With MaxState 0 the index is built for class 0, as byte 0 of the file shows, and the VGA map
    // is left out of the usable count.
    t.sys().video.MaxState = 0;
    EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);
    EXPECT_NE(t.Output().find(kMessage), std::string::npos);
    const auto file = ReadFileBytes("tvlindex.bin");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 3u + 3 * 62);
    EXPECT_EQ((*file)[0], 0);

    // Loaded once per run.
    test::WriteFakeMap({4, "", 10, 0, 0, 10, "Late"});
    // The index already held in sys.maps.index is used as is, so map 4 is not seen yet.
    EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);

    // A new run: map 4 is not in the index, so it is rebuilt.
    t.sys().maps.index = MapIndex{};
    EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 3);
  }
  test::TestSystem t;
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  test::WriteFakeMap({2, "", 70, 30, -10, 40, "Europe"});
  EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);
  const size_t built = t.Output().size();
  t.sys().maps.index = MapIndex{};
  EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);
  // No build message was printed the second time, so the stored file was accepted.
  EXPECT_EQ(t.Output().size(), built) << "an unchanged directory is not indexed again";

  // Touching a map file (another modification time) makes the next run rebuild.
  struct utimbuf times {
    1000000000, 1000000000
  };
  // A fixed modification time changes Map2's stamp, so its stored entry no longer matches.
  ASSERT_EQ(::utime("Map2.EGA", &times), 0);
  t.sys().maps.index = MapIndex{};
  EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);
  EXPECT_GT(t.Output().size(), built);
  EXPECT_NE(t.Output().find(kMessage, built), std::string::npos);

  // A garbage index file is rebuilt too.
  {
    std::ofstream junk("tvlindex.bin", std::ios::binary | std::ios::trunc);
    // Bytes of 0x41 give a class byte other than 0 and a usable count far above the two entries,
    // so the file is rejected.
    junk << std::string(3 + 62 * 2, '\x41');
  }
  const size_t before = t.Output().size();
  t.sys().maps.index = MapIndex{};
  EXPECT_EQ(LoadMapIndex(commands::MapListPartsOf(t.sys())), 2);
  EXPECT_NE(t.Output().find(kMessage, before), std::string::npos);
}

TEST(LoadMapIndex, UnreadableMapFileStopsWithTheReadError) {
  test::TestSystem t;
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  {
    std::ofstream short_file("Map2.EGA", std::ios::binary);
    // Four bytes are less than one record, so reading this map fails.
    short_file << "tiny";
  }
  try {
    LoadMapIndex(commands::MapListPartsOf(t.sys()));
    FAIL() << "expected the disk read error";
  } catch (const base::StopSignal& s) {
    // The failure surfaces as a StopSignal with code 100 rather than a skipped map.
    EXPECT_EQ(s.code, 100);
  }
}

}  // namespace
}  // namespace tvl::maps
