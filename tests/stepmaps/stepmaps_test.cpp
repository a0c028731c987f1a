// The zoom-sequence builder: the containment rules that choose each map's parent, the text
// file and its conversion, and the whole program on a directory of small map files.

#include "stepmaps/stepmaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "maps/map_file.h"
#include "support/fake_maps.h"

namespace tvl::stepmaps {
namespace {

// Builds a rectangular ('R') map titled "Map N" from its north, south, west and east bounds.
ZoomMap R(int number, float n, float s, float w, float e) {
  ZoomMap m;
  m.number = number;
  m.type = 'R';
  m.title = "Map " + std::to_string(number);
  m.north = n;
  m.south = s;
  m.west = w;
  m.east = e;
  return m;
}
// South, west and east default to -90, 0 and 0. For 'O' maps the test comments read these fields
// as the view centre, not as a box.
ZoomMap Typed(int number, char type, float n, float s = -90, float w = 0, float e = 0) {
  ZoomMap m = R(number, n, s, w, e);
  m.type = type;
  return m;
}

// Parent map numbers for a table whose position 0 is the top map.
std::vector<int> ParentNumbers(const std::vector<ZoomMap>& t) {
  // ChooseParents returns table positions, and this maps them to map numbers so that the
  // expectations read as map numbers.
  std::vector<int> numbers;
  for (size_t p : ChooseParents(t, 1)) numbers.push_back(t[p].number);
  return numbers;
}

// Covers the whole globe and sits at position 0. It is its own parent and is the fallback for any
// map with no container.
const ZoomMap kWorld = Typed(1, 'W', 90, -90, -180, 180);

TEST(ChooseParents, SmallestStrictlyContainingRectangularMap) {
  // Map 4 (60..40 N, 0..20 E) lies inside both 2 (75..25, -30..60) and 3 (72..30, -20..50), and 3
  // is the smaller box. Map 5 at 100..120 E is outside both.
  const std::vector<ZoomMap> t = {kWorld, R(2, 75, 25, -30, 60), R(3, 72, 30, -20, 50),
                                  R(4, 60, 40, 0, 20), R(5, 10, -10, 100, 120)};
  // 4 lies in both 2 and 3 and takes the smaller; 3 lies in 2; 5 in none.
  EXPECT_EQ(ParentNumbers(t), (std::vector<int>{1, 1, 2, 3, 1}));
}

TEST(ChooseParents, SharedEdgesDoNotContainButMarginsShrinkTheCoreBox) {
  ZoomMap child = R(4, 60, 40, 0, 20);
  const ZoomMap same_north = R(2, 60, 30, -10, 30);
  const ZoomMap same_west = R(3, 70, 30, 0, 30);
  // The child's north 60 equals same_north's north, and its west 0 equals same_west's west. Strict
  // containment fails for both, so the world is chosen.
  EXPECT_EQ(ParentNumbers({kWorld, same_north, same_west, child})[3], 1);
  // A north margin of 26/255 of 20 degrees and a west margin of 26/255 of 20 degrees move the
  // core box off the shared edges.
  child.north_margin = 26;
  child.west_margin = 26;
  EXPECT_EQ(ParentNumbers({kWorld, same_north, child})[2], 2);
  EXPECT_EQ(ParentNumbers({kWorld, same_west, child})[2], 3);
  // Margins on the longitudes count only for maps inside -180..180.
  ZoomMap wide = R(5, 60, 40, -180, 20);
  // West -180 is not inside -180..180, so this margin is ignored. Applied, 100/255 of 200 degrees
  // would move the west to about -101.6, inside map 6. Unapplied, -180 is west of map 6's -170, so
  // the world is chosen.
  wide.west_margin = 100;
  EXPECT_EQ(ParentNumbers({kWorld, R(6, 70, 30, -170, 30), wide})[2], 1);
}

TEST(ChooseParents, DateLineMapThroughTheShiftedCandidate) {
  // A candidate written with longitudes past 180 contains a map written west of -180 only
  // with both of its bounds shifted by -360.
  const ZoomMap pacific = R(2, 60, -20, 120, 240);
  const ZoomMap samoa = R(3, 30, 10, -175, -165);
  // Map 2 shifted by -360 spans -240..-120, which holds -175..-165 but not the Atlantic map's
  // -40..-20.
  EXPECT_EQ(ParentNumbers({kWorld, pacific, samoa})[2], 2);
  const ZoomMap atlantic = R(4, 30, 10, -40, -20);
  EXPECT_EQ(ParentNumbers({kWorld, pacific, atlantic})[2], 1);
}

TEST(ChooseParents, PolarAndOrthographicRules) {
  ZoomMap north_globe = Typed(7, 'O', 89, 0, 10);  // view centre latitude 89
  // Map 7 (89) sits over the north pole and map 8 (-88) over the south pole. Polar map 5 (north
  // 90) goes to 7, and map 6 (south -90) goes to 8.
  ZoomMap south_globe = Typed(8, 'O', -88, 0, 10);
  ZoomMap europe_globe = Typed(9, 'O', 50, 0, 10);  // view centre 50N 10E
  const std::vector<ZoomMap> t = {kWorld,
                                  north_globe,
                                  south_globe,
                                  europe_globe,
                                  Typed(5, 'P', 90, 0),
                                  Typed(6, 'P', -10, -90),
                                  Typed(10, 'E', 90),
                                  R(11, 55, 45, 5, 15),
                                  R(12, 10, 0, -60, -50)};
  // Polar maps go to the globe over their pole; the equi-azimuthal and globes to the top;
  // rectangular maps without a container to the globe nearest their centre.
  EXPECT_EQ(ParentNumbers(t), (std::vector<int>{1, 1, 1, 1, 7, 8, 1, 9, 9}));
  const std::vector<ZoomMap> no_globe = {kWorld, Typed(5, 'P', 90, 0)};
  // With no globe over its pole, a polar map falls back to the top map.
  EXPECT_EQ(ParentNumbers(no_globe)[1], 1);
}

TEST(OrthoViewCentre, ATurnOfNinetyDegreesLooksAtTheTiltCentre) {
  // With a turn of 90 the view centre equals the tilt centre (lat 50, lon 15). The huge inputs
  // below must still give a longitude no less than -180.
  const GeoPoint g = OrthoViewCentre(15, 50, 90);
  EXPECT_NEAR(g.latitude, 50, 1e-9);
  EXPECT_NEAR(g.longitude, 15, 1e-9);
  const GeoPoint wrapped = OrthoViewCentre(170, 0, 90);
  EXPECT_NEAR(wrapped.longitude, 170, 1e-9);
  EXPECT_GE(OrthoViewCentre(1e9, 1e9, 1e9).longitude, -180);
}

TEST(ZoomText, LinesEndLineAndHandEditing) {
  const std::vector<ZoomMap> t = {kWorld, R(22, 60, 40, 0, 20)};
  // Parents {0, 0} put both maps under the top map. The two map lines are followed by the "-1  -1
  // " end marker and two empty lines, five lines in all.
  const auto lines = ZoomTextLines(t, {0, 0});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "1      1        " + kWorld.title + " -> " + kWorld.title);
  EXPECT_EQ(lines[1], "22     1        Map 22 -> Map 1");
  EXPECT_EQ(lines[2], "-1  -1 ");

  std::vector<int> bad;
  const auto pairs = ParseZoomText(
      "5   1   9 extra numbers\r\n\r\nnot a number\r\n7\r\n70000 3\r\n+4 4\r\n-1 -1\r\n8 8\r\n",
      [&bad](int line) { bad.push_back(line); });
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].map, 5);
  EXPECT_EQ(pairs[0].parent, 1);
  EXPECT_EQ(pairs[1].map, static_cast<uint16_t>(70000));
  EXPECT_EQ(pairs[2].map, 4);
  EXPECT_EQ(bad, (std::vector<int>{3, 4}));
  // Each pair is two 16-bit low-byte-first words, map then parent: 3 pairs × 4 bytes = 12, with
  // byte 0 the map 5 and byte 2 its parent 1.
  const auto bytes = SerializeZoomPairs(pairs);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[2], 1);
}

TEST(Resolution, ArgumentsAndConfig) {
  // Arguments match case-insensitively, and an abbreviation such as "E" is accepted. An
  // unrecognised word like "go" gives 0.
  EXPECT_EQ(ResolutionFromArgument("svga"), 3);
  EXPECT_EQ(ResolutionFromArgument("E"), 1);
  EXPECT_EQ(ResolutionFromArgument("vga"), 2);
  EXPECT_EQ(ResolutionFromArgument("go"), 0);
  // Config lines are read in order and a later recognised line overrides an earlier one: EGA then
  // svga gives 3, VGA then ega gives 1. "VG", "SV" and "rem" leave the value unchanged.
  EXPECT_EQ(ResolutionFromConfig({"EGA", "svga 12", "VG"}), 3);
  EXPECT_EQ(ResolutionFromConfig({"VGA", "ega"}), 1);
  EXPECT_EQ(ResolutionFromConfig({"rem", "SV"}), 0);
}

// A scratch working directory for the program.
class StepmapsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // The pid and test name keep concurrent runs from sharing a directory. remove_all clears
    // anything left by an earlier crash.
    dir_ = std::filesystem::temp_directory_path() /
           ("stepmaps_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // RunStepmaps and WriteFakeMap both work on relative paths, so the test changes into the
    // scratch directory.
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // The old directory is restored first, so the scratch directory is no longer the working
    // directory when it is removed.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    // Clearing the captured output lets each Run's checks see only that run's output.
    out_.str("");
    return RunStepmaps(args, in, out_);
  }
  std::string Text() {
    // An unreadable file and an empty one both give "", so tests that need the file to exist check
    // that separately.
    const auto bytes = maps::ReadFileBytes("tvlzoomu.txt");
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }
  std::filesystem::path old_, dir_;
  std::ostringstream out_;
};

TEST_F(StepmapsRun, GoPicksMapOneAsTopAndWritesBothFiles) {
  test::WriteFakeMap({5, "", 90, -90, -180, 180, "World five"});
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World one"});
  test::WriteFakeMap({3, "", 70, 30, -10, 40, "Europe"});
  test::WriteFakeMap({4, "", 70, 30, -10, 40, "Europe VGA", "!2"});
  test::WriteFakeMap({6, "", 70, 30, -10, 40, "Europe SVGA", "!3"});
  // "V" admits EGA (!0) and VGA (!2) maps but not SVGA map 6. "go" suppresses the prompt and makes
  // map 1 the top map, even though map 5 is also a world map.
  ASSERT_EQ(Run({"go", "V"}), 0);
  EXPECT_EQ(out_.str().find("Do you want"), std::string::npos);
  EXPECT_NE(out_.str().find("Highest map resolution = VGA"), std::string::npos);
  const std::string text = Text();
  EXPECT_EQ(text.rfind("1      1        World one -> World one\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("5      1      "), std::string::npos);
  EXPECT_NE(text.find("3      1      "), std::string::npos);
  EXPECT_NE(text.find("4      1      "), std::string::npos);
  EXPECT_EQ(text.find("6      "), std::string::npos) << "SVGA maps are above VGA";
  EXPECT_NE(text.find("-1  -1 \r\n\r\n\r\n"), std::string::npos);
  const auto bin = maps::ReadFileBytes("tvlzoomu.bin");
  ASSERT_TRUE(bin);
  // Four pairs (maps 1, 5, 3 and 4) of 4 bytes each, led by map 1 as its own parent.
  ASSERT_EQ(bin->size(), 16u);
  EXPECT_EQ((*bin)[0], 1);
  EXPECT_EQ((*bin)[2], 1);

  // Each run rewrites both files: "E" drops VGA map 4, and "SVGA" admits map 6.
  ASSERT_EQ(Run({"go", "E"}), 0);
  EXPECT_EQ(Text().find("4      "), std::string::npos) << "EGA only";
  ASSERT_EQ(Run({"go", "SVGA"}), 0);
  EXPECT_NE(Text().find("6      1"), std::string::npos);
}

TEST_F(StepmapsRun, InteractiveAsksForTheTopAndConvertsAHandEditedText) {
  test::WriteFakeMap({5, "", 90, -90, -180, 180, "World five"});
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World one"});
  // The first answer names a map that does not exist and gets the error. The second makes map 5
  // the top, so the text starts with map 5 as its own parent.
  ASSERT_EQ(Run({}, "9\nmap 5\n"), 0);
  EXPECT_NE(out_.str().find("Error - map not found"), std::string::npos);
  EXPECT_NE(out_.str().find("World Map centered at    0,        5  EGA  World five"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(Text().rfind("5      5      ", 0), 0u);
  EXPECT_NE(out_.str().find("STEPMAPS [go] [<resolution>]"), std::string::npos);

  // Declining the rebuild converts the edited text as it stands.
  {
    std::ofstream edited("tvlzoomu.txt", std::ios::binary | std::ios::trunc);
    edited << "7 8 9\r\njunk\r\n-1 -1\r\n3 3\r\n";
  }
  ASSERT_EQ(Run({}, "n\n"), 0);
  EXPECT_NE(out_.str().find("tvlzoomu.txt line 2"), std::string::npos);
  const auto bin = maps::ReadFileBytes("tvlzoomu.bin");
  ASSERT_TRUE(bin);
  EXPECT_EQ(*bin, (std::vector<uint8_t>{7, 0, 8, 0}));
}

TEST_F(StepmapsRun, NoWorldMapEndsWithErrorTwo) {
  test::WriteFakeMap({3, "", 70, 30, -10, 40, "Europe"});
  { std::ofstream("tlconfig.dat") << "EGA\r\n"; }
  // With no world map the run returns 2 but still leaves an empty tvlzoomu.txt. The resolution
  // printed comes from tlconfig.dat.
  EXPECT_EQ(Run({"go"}), 2);
  EXPECT_NE(out_.str().find("Highest map resolution = EGA"), std::string::npos);
  EXPECT_NE(out_.str().find("No world map found"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("tvlzoomu.txt"));
  EXPECT_EQ(Text(), "");
}

TEST_F(StepmapsRun, AnUnreadableMapFileStopsWithTheReadError) {
  test::WriteFakeMap({1, "", 90, -90, -180, 180, "World"});
  { std::ofstream("Map2.EGA") << "short"; }
  // A five-byte map file cannot be read, so the run stops with 100 before tvlzoomu.bin is written.
  EXPECT_EQ(Run({"go"}), 100);
  EXPECT_FALSE(std::filesystem::exists("tvlzoomu.bin"));
}

}  // namespace
}  // namespace tvl::stepmaps
