// The map converter: the row plan and the colour priority of the merge, the trailer changes,
// the file name patterns, whole runs over directories of small maps (bad maps reported and
// left alone, a second run converting nothing) and a run killed while it writes.

#include "resdrop/resdrop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "maps/map_file.h"
#include "maps/map_reader.h"
#include "maps/map_writer.h"
#include "support/fake_maps.h"
#include "support/shell.h"

namespace tvl::resdrop {
namespace {

namespace fs = std::filesystem;

// Colour of pixel x on row y of four planes of 80-byte rows.
int PixelColour(const maps::PlaneImages& planes, int x, int y) {
  // Byte index of pixel x on row y: row times the row width plus x / 8. For example x = 123, y = 2
  // gives 2 * 80 + 15 = 175, and pixel 123 is bit 7 - 3 = 4 of that byte.
  const size_t at = static_cast<size_t>(y) * kRowBytes + static_cast<size_t>(x / 8);
  int c = 0;
  // Plane p supplies bit p of the colour. The leftmost pixel of a byte sits in its top bit.
  for (size_t p = 0; p < 4; ++p) c |= ((planes[p][at] >> (7 - x % 8)) & 1) << p;
  return c;
}

void SetPixel(maps::PlaneImages& planes, int x, int y, int colour) {
  const size_t at = static_cast<size_t>(y) * kRowBytes + static_cast<size_t>(x / 8);
  // Uses the same top-bit-first order as PixelColour, so a pixel written here reads back
  // unchanged.
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  for (size_t p = 0; p < 4; ++p) {
    // Each plane's bit is either set or cleared, so the earlier colour of the pixel is fully
    // replaced, not ORed into.
    if ((colour >> p) & 1)
      planes[p][at] |= bit;
    else
      planes[p][at] &= static_cast<uint8_t>(~bit);
  }
}

void FillRow(maps::PlaneImages& planes, int y, int colour) {
  // 640 pixels fill the 80 bytes of a row exactly.
  for (int x = 0; x < 640; ++x) SetPixel(planes, x, y, colour);
}

// The colour the priority list gives a pair.
int Preferred(int a, int b) {
  // Walks kColourPriority and returns the first entry equal to either colour. It returns -1 only
  // if neither colour is in the list.
  for (const uint8_t k : kColourPriority)
    if (k == a || k == b) return k;
  return -1;
}

TEST(ResdropRows, PairsOfRowsBecomeOneRow) {
  // The plan maps 480 source rows onto 350 target rows. first[t] is the first source row of target
  // row t, and merged[t] says whether the next source row is folded into it.
  const RowPlan plan = PlanRows();
  // Rows 0 and 1 form row 0; row 2 starts row 1 (a = 590 -> 110; 460; 810 -> 330).
  EXPECT_EQ(plan.first[0], 0);
  EXPECT_TRUE(plan.merged[0]);
  EXPECT_EQ(plan.first[1], 2);
  // The last target row starts at source row 479, the last VGA row, so it merges nothing.
  EXPECT_EQ(plan.first[349], 479);
  // Every source row is used once: 350 rows, 130 of them with a second row merged in.
  EXPECT_EQ(std::count(plan.merged.begin(), plan.merged.end(), true), 130);
  // Each target row starts right after the rows of the one before, so no source row is skipped or
  // used twice.
  for (size_t t = 1; t < plan.first.size(); ++t)
    EXPECT_EQ(plan.first[t], plan.first[t - 1] + (plan.merged[t - 1] ? 2 : 1)) << t;
}

TEST(ResdropRows, MergeTakesTheColourFirstInThePriorityList) {
  // Every pair of colours, eight pixels of a byte at a time.
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      // Two single-row buffers of four planes. Only byte 5 (pixels 40..47) is filled.
      std::array<std::array<uint8_t, kRowBytes>, 4> ra{}, rb{};
      for (size_t p = 0; p < 4; ++p) {
        ra[p][5] = (a >> p) & 1 ? 0xF0 : 0x00;  // pixels 40..43 colour a, 44..47 colour 0
        rb[p][5] = (b >> p) & 1 ? 0xFF : 0x00;  // pixels 40..47 colour b
      }
      // MergeRow writes the merged pixels back into its first argument, so the result is read from
      // ra.
      MergeRow(ra, rb);
      int left = 0, right = 0;
      for (size_t p = 0; p < 4; ++p) {
        // Bit 7 is pixel 40, which is colour a against b. Bit 0 is pixel 47, which is colour 0
        // against b.
        left |= ((ra[p][5] >> 7) & 1) << p;
        right |= (ra[p][5] & 1) << p;
      }
      EXPECT_EQ(left, Preferred(a, b)) << a << " with " << b;
      // Colour 0 on the first row also goes through the priority list; it is not treated as
      // transparent.
      EXPECT_EQ(right, Preferred(0, b)) << "0 with " << b;
    }
  }
}

TEST(ResdropRows, AWhiteLineSurvivesAndColourFourOnlyWhereBothRowsHoldIt) {
  const RowPlan plan = PlanRows();
  // These cover the first rows of several pairs, a middle row and the two last source rows.
  for (const int line_row : {0, 1, 2, 3, 5, 200, 478, 479}) {
    maps::PlaneImages planes = maps::BlankPlanes(1);
    for (int y = 0; y < kVgaRows; ++y) FillRow(planes, y, 4);  // a colour-4 background
    FillRow(planes, line_row, 15);
    ReduceRows(planes);
    // 28000 bytes is 350 rows of 80 bytes, the EGA plane size.
    ASSERT_EQ(planes[0].size(), 28000u);
    int target = 0;
    // The target is the last EGA row whose first source row is at or before the line. For example,
    // line_row 1 stays in row 0 because first[1] = 2, and line_row 2 lands in row 1.
    while (target + 1 < kEgaRows && plan.first[static_cast<size_t>(target) + 1] <= line_row)
      ++target;
    // The white line must win its merged row and must not leak into any neighbouring target row.
    for (int y = 0; y < kEgaRows; ++y)
      EXPECT_EQ(PixelColour(planes, 123, y), y == target ? 15 : 4)
          << "line on row " << line_row << ", target row " << y;
  }
  // Colour 4 over colour 2 on the other row of a pair gives way.
  maps::PlaneImages planes = maps::BlankPlanes(1);
  // Source rows 0 and 1 form target row 0. Target row 1 begins at source row 2, so its colour 4 is
  // checked separately.
  FillRow(planes, 0, 4);
  FillRow(planes, 1, 2);
  FillRow(planes, 2, 4);
  ReduceRows(planes);
  EXPECT_EQ(PixelColour(planes, 7, 0), 2);
  EXPECT_EQ(PixelColour(planes, 7, 1), 4);
}

TEST(ResdropTrailer, TitleTagAndAzimuthalFields) {
  // In the cases, the first "VGA" in the title becomes "CVT", and the tag's "!0"/"!2" becomes
  // "!1". The y of each EQAZ point scales by 350/480: 240 -> 175, 479 -> 349, 1 -> 0 (the division
  // truncates). "EQAZX" is a different projection name, so its points are left alone.
  struct Case {
    const char* projection;
    const char* title;
    const char* tag;
    const char* p56;
    const char* p64;
    const char* want_title;
    const char* want_tag;
    const char* want_56;
    const char* want_64;
  } cases[] = {
      {"", "WORLD VGA", "!2", "", "", "WORLD CVT", "!1", "", ""},
      {"", "Europe", "!0N", "", "", "Europe", "!1", "", ""},
      {"", "VGA Asia VGA", "!2E", "", "", "CVT Asia VGA", "!1E", "", ""},
      {"EQAZ", "Berlin", "!2", "320,240", "310,240", "Berlin", "!1", "320,175", "310,175"},
      {"EQAZ", "Tokyo", "!2", "7,479", "0,1", "Tokyo", "!1", "7,349", "0,0"},
      {"EQAZX", "Lima", "!2", "320,240", "310,240", "Lima", "!1", "320,240", "310,240"},
  };
  for (const Case& c : cases) {
    maps::MapTrailer t;
    t.projection_name.set(c.projection);
    maps::SetTitle(t, c.title);
    t.resolution_tag.set(c.tag);
    t.third_projection_parameter.set(c.p56);
    t.fourth_projection_parameter.set(c.p64);
    // ConvertTrailer both returns the new title and stores it in the trailer; the next line checks
    // the stored copy.
    EXPECT_EQ(ConvertTrailer(t), c.want_title) << c.title;
    EXPECT_EQ(maps::JoinedTitle(t), c.want_title);
    EXPECT_EQ(t.resolution_tag.text(), c.want_tag) << c.tag;
    EXPECT_EQ(t.third_projection_parameter.text(), c.want_56) << c.title;
    EXPECT_EQ(t.fourth_projection_parameter.text(), c.want_64) << c.title;
  }
  // A globe's centre "xxx yyy" follows the rows; a globe without one keeps the default.
  for (const auto& [centre, want] : {std::pair<const char*, const char*>{"320 240", "320 175"},
                                     {"300 479", "300 349"},
                                     {"", ""}}) {
    // Globe centres are written as space-separated "x y". Only y is scaled, and an empty centre
    // stays empty. The tag "T2" becomes "T1", so only its digit changes.
    maps::MapTrailer g;
    g.projection_name.set("ORTHO");
    g.globe_centre.set(centre);
    g.resolution_tag.set("T2");
    ConvertTrailer(g);
    EXPECT_EQ(g.globe_centre.text(), want) << centre;
    EXPECT_EQ(g.resolution_tag.text(), "T1");
  }
  // The title fields: 7 characters each, unused ones empty with blanks.
  maps::MapTrailer t;
  maps::SetTitle(t, "North Atlantic VGA");
  t.resolution_tag.set("!2");
  ConvertTrailer(t);
  // The joined title is cut into 7-character slices, so " VGA" falls into the third field and
  // becomes " CVT" with its leading blank.
  EXPECT_EQ(t.title_1.text(), "North A");
  EXPECT_EQ(t.title_2.text(), "tlantic");
  EXPECT_EQ(t.title_3.text(), " CVT");
}

TEST(ResdropFiles, PatternsIgnoreCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {{"Map12.EGA", "map*.ega", true},
               {"map3.ega", "MAP*.EGA", true},
               {"Map12.EGA.new", "map*.ega", false},
               {"tvlindex.bin", "map*.ega", false},
               {"Map7.EGA", "map?.ega", true},
               {"Map17.EGA", "map?.ega", false},
               {"Map17.EGA", "*", true},
               {"ab", "a*b*", true},
               {"Map1.EGA", "Map1.EGA", true}};
  // In the cases, '*' matches any run (even an empty one) and '?' matches exactly one character.
  // The match covers the whole name, so "Map12.EGA.new" does not match.
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;
}

// A scratch directory for whole runs.
class ResdropRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so tmpl then holds the created directory's path.
    char tmpl[] = "/tmp/tvlresdrop.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first so that remove_all can empty a directory a test made read-only.
    // Errors are collected in ec and ignored.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  // A VGA map with a white line on row 101 and a colour-3 block, as the map maker writes it.
  void WriteVgaMap(const std::string& name, const std::string& projection = "") {
    // Colour 1 is the background. The line and the block give the tests known pixels to find after
    // the rows are merged.
    maps::PlaneImages planes = maps::BlankPlanes(1);
    for (int y = 0; y < kVgaRows; ++y) FillRow(planes, y, 1);
    FillRow(planes, 101, 15);
    for (int y = 200; y < 260; ++y)
      for (int x = 100; x < 180; ++x) SetPixel(planes, x, y, 3);
    test::FakeMap m{1, projection, 90, -90, -180, 180, "WORLD VGA", "!2"};
    // EQAZ maps get both points in VGA rows, so the conversion has y values to rescale.
    if (projection == "EQAZ") m.p3 = "320,240";
    maps::MapTrailer t = test::FakeTrailer(m);
    if (projection == "EQAZ") t.fourth_projection_parameter.set("310,240");
    ASSERT_EQ(maps::WriteMapFile((dir_ / name).string(), planes, t), maps::MapStatus::kOk);
  }

  // answer is given as standard input for the proceed question. The exit code is returned, and
  // everything printed is handed back in output.
  int Run(std::vector<std::string> args, const std::string& answer, std::string& output) {
    std::istringstream in(answer);
    std::ostringstream out;
    const int code = RunResdrop(args, in, out);
    output = out.str();
    return code;
  }

  fs::path dir_;
};

TEST_F(ResdropRun, ConvertsVgaMapsOnceAndLeavesTheRestAlone) {
  WriteVgaMap("Map1.EGA");
  WriteVgaMap("map2.ega", "EQAZ");
  // A map tagged "!0" is counted as examined but is not converted.
  test::WriteFakeMap({3, "", 90, -90, -180, 180, "EGA map", "!0"}, dir_.string());
  // The upper-case pattern must still find "Map1.EGA" and "map2.ega".
  const std::string spec = (dir_ / "MAP*.EGA").string();
  std::string output;
  // With "go" after the file specification the question is skipped, which the next check confirms.
  ASSERT_EQ(Run({spec, "go"}, "", output), 0) << output;
  EXPECT_EQ(output.find("Proceed"), std::string::npos);
  EXPECT_NE(output.find(dir_.string() + "/Map1.EGA R.......W " + dir_.string() +
                        "/Map1.EGA  WORLD CVT\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("3 maps examined, 2 VGA maps found and converted"), std::string::npos)
      << output;

  const auto bytes = maps::ReadFileBytes((dir_ / "Map1.EGA").string());
  ASSERT_TRUE(bytes);
  const maps::MapFileContents map = maps::ReadMapFile(*bytes);
  ASSERT_EQ(map.status, maps::MapStatus::kOk);
  EXPECT_EQ(map.native_resolution, 0);
  EXPECT_EQ(map.plane_sizes[3], 28000);
  EXPECT_EQ(maps::ResolutionTag(map.trailer), "!1");
  const RowPlan plan = PlanRows();
  // upper_bound minus one gives the target row whose first source row is the last one at or before
  // row 101, the row that holds the white line.
  const int line = static_cast<int>(std::upper_bound(plan.first.begin(), plan.first.end(), 101) -
                                    plan.first.begin()) -
                   1;
  EXPECT_EQ(PixelColour(map.planes, 300, line), 15);
  EXPECT_EQ(PixelColour(map.planes, 300, line + 2), 1);
  // The block's first VGA row 200 maps to about 200 * 350 / 480 = 145. One row further down is
  // safely inside the block.
  EXPECT_EQ(PixelColour(map.planes, 120, 200 * 350 / 480 + 1), 3);
  const auto eqaz = maps::ReadMapFile(*maps::ReadFileBytes((dir_ / "map2.ega").string()));
  EXPECT_EQ(eqaz.trailer.third_projection_parameter.text(), "320,175");
  EXPECT_EQ(eqaz.trailer.fourth_projection_parameter.text(), "310,175");
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  // Three entries means the three maps and nothing else, so no leftover file.
  EXPECT_EQ(files, 3);

  // The converted maps now carry "!1", so a second run finds nothing to do.
  ASSERT_EQ(Run({spec, "go"}, "", output), 0);
  EXPECT_NE(output.find("3 maps examined, 0 VGA maps found and converted"), std::string::npos)
      << output;
}

TEST_F(ResdropRun, BadMapsAreReportedAndLeftAsTheyWere) {
  WriteVgaMap("Map1.EGA");
  WriteVgaMap("Map2.EGA");
  WriteVgaMap("Map4.EGA");
  // Map2: cut in the middle of its planes, trailer kept as the last record.
  auto cut = *maps::ReadFileBytes((dir_ / "Map2.EGA").string());
  // Keeps the first 256 bytes and the last 128, so the file ends in a trailer but its planes are
  // cut short.
  std::vector<uint8_t> truncated(cut.begin(), cut.begin() + 256);
  truncated.insert(truncated.end(), cut.end() - 128, cut.end());
  // Map4: its second plane claims another plane size.
  auto corrupt = *maps::ReadFileBytes((dir_ / "Map4.EGA").string());
  // The second plane block starts right after the first: its record count times the record size.
  const size_t second = maps::ReadPlaneBlock(corrupt, 0).block.records * maps::kRecordSize;
  corrupt[second] = 0x60;
  corrupt[second + 1] = 0x6D;  // 28000
  ASSERT_TRUE(maps::WriteFileReplacing((dir_ / "Map2.EGA").string(), truncated));
  ASSERT_TRUE(maps::WriteFileReplacing((dir_ / "Map4.EGA").string(), corrupt));
  { std::ofstream empty(dir_ / "Map3.EGA"); }

  std::string output;
  // Exit code 1 reports that at least one map failed, even though Map1 was converted.
  EXPECT_EQ(Run({(dir_ / "map*.ega").string(), "go"}, "", output), 1);
  EXPECT_NE(output.find("Map2.EGA R - left as it was: "), std::string::npos) << output;
  EXPECT_NE(output.find("Map3.EGA cannot be read"), std::string::npos) << output;
  EXPECT_NE(output.find("Map4.EGA R - left as it was: Not a VGA file"), std::string::npos)
      << output;
  EXPECT_NE(output.find("4 maps examined, 1 VGA maps found and converted"), std::string::npos)
      << output;
  EXPECT_EQ(*maps::ReadFileBytes((dir_ / "Map2.EGA").string()), truncated);
  EXPECT_EQ(*maps::ReadFileBytes((dir_ / "Map4.EGA").string()), corrupt);
  EXPECT_TRUE(maps::ReadFileBytes((dir_ / "Map3.EGA").string())->empty());
  // A first word of 28000 shows Map1's first plane now has the EGA size.
  EXPECT_EQ(maps::FirstWord(*maps::ReadFileBytes((dir_ / "Map1.EGA").string())), 28000);
}

TEST_F(ResdropRun, TheQuestionDecides) {
  WriteVgaMap("Map1.EGA");
  const auto before = *maps::ReadFileBytes((dir_ / "Map1.EGA").string());
  const std::string spec = (dir_ / "map1.*").string();
  struct Case {
    std::vector<std::string> args;
    const char* answer;
    const char* question;
    bool converted;
  } cases[] = {
      {{spec}, "n\n", "Proceed to convert all ", false},
      {{spec}, "\n", "Proceed to convert all ", false},
      // "go" alone is the file specification: nothing matches it, and the question is asked.
      {{"go"}, "y\n", "Proceed to convert all go files (Y/N) - ", false},
      {{spec}, "yes\n", "Proceed to convert all ", true},
  };
  // The file is converted only after "yes". An empty line or "n" leaves it alone, and a lone "go"
  // matches no file, so even "y" converts nothing.
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(Run(c.args, c.answer, output), 0);
    EXPECT_NE(output.find(c.question), std::string::npos) << output;
    // The warning about replacing the original maps is printed whenever the question is asked.
    EXPECT_NE(output.find("  It replaces the original maps\n"), std::string::npos);
    const auto now = *maps::ReadFileBytes((dir_ / "Map1.EGA").string());
    EXPECT_EQ(now != before, c.converted) << c.answer;
  }
}

TEST_F(ResdropRun, AnUnwritableDirectoryIsReported) {
  // A directory that cannot take the new file (for root too: /proc takes no files).
  EXPECT_NE(ReplaceFile("/proc/tvl-resdrop-test/Map1.EGA", std::vector<uint8_t>(10)), "");
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  WriteVgaMap("Map1.EGA");
  const auto before = *maps::ReadFileBytes((dir_ / "Map1.EGA").string());
  // With read and search rights only, the maps can be listed and read, but no new file can be
  // created beside them.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string output;
  EXPECT_EQ(Run({(dir_ / "map*.ega").string(), "go"}, "", output), 1);
  EXPECT_NE(output.find("left as it was: cannot write in"), std::string::npos) << output;
  EXPECT_EQ(*maps::ReadFileBytes((dir_ / "Map1.EGA").string()), before);
}

TEST_F(ResdropRun, AKilledConversionLeavesTheSourceWhole) {
  WriteVgaMap("Map1.EGA");
  const auto before = *maps::ReadFileBytes((dir_ / "Map1.EGA").string());
  // Setting kAbortHalfwayVariable to 1 makes the program abort partway through writing. Standard
  // error is merged so the progress line can be checked.
  const test::ShellResult r =
      test::RunShell("cd '" + dir_.string() + "' && " + std::string(kAbortHalfwayVariable) +
                     "=1 '" + TVL_BINARY_DIR "/src/resdrop' map*.ega go 2>&1");
  // Killed by the abort signal: seen directly, or as the shell's 128 + 6.
  EXPECT_TRUE(r.code == -1 || r.code == 134)
      << "the program was to die while writing: " << r.code << r.output;
  EXPECT_NE(r.output.find("Map1.EGA R......."), std::string::npos) << r.output;
  const auto after = maps::ReadFileBytes((dir_ / "Map1.EGA").string());
  ASSERT_TRUE(after);
  EXPECT_EQ(*after, before);
  const maps::MapFileContents map = maps::ReadMapFile(*after);
  EXPECT_EQ(map.status, maps::MapStatus::kOk);
  // native_resolution is still 1, the VGA value; a converted map reads 0.
  EXPECT_EQ(map.native_resolution, 1);
  // The half-written file is the only other one, and the next run does not take it for a map.
  int others = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (e.path().filename() == "Map1.EGA") continue;
    ++others;
    // The leftover partial file is smaller than the map it was replacing.
    EXPECT_LT(fs::file_size(e.path()), before.size());
  }
  EXPECT_EQ(others, 1);
  std::string output;
  EXPECT_EQ(Run({(dir_ / "map*.ega").string(), "go"}, "", output), 0);
  // Only one map is examined because the leftover's name does not match map*.ega, and Map1 is then
  // converted normally.
  EXPECT_NE(output.find("1 maps examined, 1 VGA maps found and converted"), std::string::npos)
      << output;
}

}  // namespace
}  // namespace tvl::resdrop
