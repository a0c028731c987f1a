// The programs end to end: tvlmaps on the tiny outlines (a map list, a station map, --missing,
// bad arguments and their exit codes) and scripts/datakit on a fresh data directory (the
// command files installed with CR LF, kept once the user changed them, updated while not).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "maps/maker/fixture.h"
#include "maps/map_file.h"
#include "maps/map_reader.h"
#include "support/shell.h"

namespace tvl::maps::maker {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;
using RunResult = test::ShellResult;

// Standard output and standard error together.
RunResult RunCommand(const std::string& command) {
  // Standard error is folded into the output because the tests match error messages and the quiet
  // runs' empty output against one string.
  return test::RunShell(command + " 2>&1");
}

void WriteAll(const fs::path& p, const std::string& text) {
  // Binary mode writes the CR LF command files byte for byte.
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Each test works in its own temporary directory holding an atlas folder of fixture outlines, and
// the directory is removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins gtest's random seed and the test name, so tests do not share a directory.
    dir_ = fs::temp_directory_path() /
           ("tvlmaps_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an earlier run with the same seed are removed before the atlas folder is
    // made.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "atlas");
    // The tiny outlines stand in for both scales.
    for (const char* name :
         {"land-50m.json", "countries-50m.json", "land-10m.json", "countries-10m.json"}) {
      // One fixture is copied under all four outline names, so either detail level tvlmaps picks
      // reads the same tiny data.
      fs::copy_file(test::FixturePath("tiny.json"), dir_ / "atlas" / name);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Tvlmaps(const std::string& args) const {
    // The binary comes from the build directory and is always pointed at this test's atlas copy.
    return std::string(TVL_BINARY_DIR) + "/tools/tvlmaps/tvlmaps --atlas " +
           (dir_ / "atlas").string() + " " + args;
  }

  fs::path dir_;
};

// The list holds a comment line, a whole-world VGA map 1 and an EGA map 9 of a window with 5-pixel
// margins.
TEST_F(ProgramTest, MakesTheMapsOfAList) {
  WriteAll(dir_ / "maps.txt",
           "# two maps\n"
           "1 VGA RECT title=\"World\"\n"
           "9 EGA RECT north=60 south=0 west=-70 east=-10 margins=5,5,5,5 title=\"Continent\"\n");
  RunResult r = RunCommand(Tvlmaps("--quiet --list " + (dir_ / "maps.txt").string() + " --out " +
                                   (dir_ / "out").string() + " --png " + (dir_ / "png").string()));
  ASSERT_EQ(r.code, 0) << r.output;
  // With --quiet a successful run prints nothing at all.
  EXPECT_EQ(r.output, "");
  for (unsigned n : {1u, 9u}) {
    const fs::path map = dir_ / "out" / MapFileName(n);
    ASSERT_TRUE(fs::exists(map)) << map;
    const auto bytes = ReadFileBytes(map.string());
    ASSERT_TRUE(bytes.has_value());
    const MapFileContents c = ReadMapFile(*bytes, TrailerSource::kLastRecord);
    EXPECT_EQ(c.status, MapStatus::kOk);
    // A VGA map is expected to record native resolution 1, and an EGA map resolution 0.
    EXPECT_EQ(c.native_resolution, n == 1 ? 1 : 0);
    EXPECT_EQ(JoinedTitle(c.trailer), n == 1 ? "World" : "Continent");
    EXPECT_TRUE(fs::exists(dir_ / "png" / ("Map" + std::to_string(n) + ".png")));
  }
  EXPECT_TRUE(
      ReadMargins(ReadMapFile(*ReadFileBytes((dir_ / "out" / "Map9.EGA").string())).trailer).west >
      0);

  // --missing leaves existing maps alone, whatever the case of their names.
  fs::rename(dir_ / "out" / "Map9.EGA", dir_ / "out" / "MAP9.ega");
  // Map 1 is overwritten with the text "mine", and map 9 is renamed in other letter case.
  // --missing must treat both as present.
  WriteAll(dir_ / "out" / "Map1.EGA", "mine");
  r = RunCommand(Tvlmaps("--missing --list " + (dir_ / "maps.txt").string() + " --out " +
                         (dir_ / "out").string()));
  ASSERT_EQ(r.code, 0) << r.output;
  // With every listed map present, the run says "nothing to make" and still exits 0.
  EXPECT_EQ(r.output, "tvlmaps: nothing to make\n");
  EXPECT_EQ(ReadAll(dir_ / "out" / "Map1.EGA"), "mine");

  // Naming maps makes just those.
  r = RunCommand(Tvlmaps("--quiet --list " + (dir_ / "maps.txt").string() + " --out " +
                         (dir_ / "out").string() + " 1"));
  // Naming map 1 makes it even though a file already exists, so "mine" is replaced.
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(ReadAll(dir_ / "out" / "Map1.EGA"), "mine");
}

TEST_F(ProgramTest, MakesAStationMap) {
  // Both N/S/E/W suffixes are accepted; 74.01W becomes the longitude -74.01.
  RunResult r = RunCommand(
      Tvlmaps("--eqaz 40.71N 74.01W --number 50 --res SVGA --out " + (dir_ / "out").string()));
  ASSERT_EQ(r.code, 0) << r.output;
  // The summary line gives the file name, the resolution and the default title built from the
  // coordinates.
  EXPECT_NE(r.output.find("Map50.EGA  SVGA  \"Az 40.71,-74.01\""), std::string::npos) << r.output;
  const auto bytes = ReadFileBytes((dir_ / "out" / "Map50.EGA").string());
  ASSERT_TRUE(bytes.has_value());
  const MapFileContents c = ReadMapFile(*bytes);
  EXPECT_EQ(c.trailer.projection_name.text(), "EQAZ");
  EXPECT_EQ(c.trailer.first_projection_parameter.text(), "40.71");
  EXPECT_EQ(c.trailer.second_projection_parameter.text(), "-74.01");
  // SVGA is recorded as the resolution tag "T3".
  EXPECT_EQ(ResolutionTag(c.trailer), "T3");

  // This run has no --number, yet its map is read back from Map50.EGA, replacing the EQAZ map
  // written there before.
  r = RunCommand(Tvlmaps("--ortho -33.9 151.2 --title Sydney --out " + (dir_ / "out").string()));
  ASSERT_EQ(r.code, 0) << r.output;
  const MapFileContents g = ReadMapFile(*ReadFileBytes((dir_ / "out" / "Map50.EGA").string()));
  EXPECT_EQ(g.trailer.projection_name.text(), "ORTHO");
  EXPECT_EQ(JoinedTitle(g.trailer), "Sydney");
}

// Usage mistakes exit 2, failures to read a list or make a map exit 1, and --help exits 0.
TEST_F(ProgramTest, HelpAndBadArguments) {
  RunResult r = RunCommand(Tvlmaps("--help"));
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.output.find("tvlmaps --eqaz 40.71 -74.01 --number 50"), std::string::npos);
  EXPECT_NE(r.output.find("--ortho"), std::string::npos);

  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"--bogus", 2, "tvlmaps: unknown argument \"--bogus\"\n"},
      {"--eqaz 91 0", 2, "tvlmaps: --eqaz: cannot read \"91 0\" as latitude and longitude\n"},
      {"--eqaz 10", 2, "tvlmaps: --eqaz needs a latitude and a longitude\n"},
      {"--eqaz 10 20 --res CGA", 2, "tvlmaps: --res needs EGA, VGA or SVGA\n"},
      {"--eqaz 10 20 --number 0", 2, "tvlmaps: map numbers run from 1 to 65500\n"},
      {"--number 5", 2,
       "tvlmaps: --number, --res and --title belong to an --eqaz or --ortho map\n"},
      {"--list /nonexistent/maps.txt", 1,
       "tvlmaps: cannot read the map list /nonexistent/maps.txt\n"},
  };
  for (const Case& c : cases) {
    r = RunCommand(Tvlmaps(c.args));
    EXPECT_EQ(r.code, c.code) << c.args;
    // Only the start of the output is compared, so further text after the message is allowed.
    EXPECT_EQ(r.output.substr(0, c.message.size()), c.message) << c.args;
  }

  // A projection name outside the four known ones is reported with the list's path and line
  // number.
  WriteAll(dir_ / "bad.txt", "1 VGA RECT\n2 VGA SQUARE\n");
  r = RunCommand(Tvlmaps("--list " + (dir_ / "bad.txt").string()));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.output, "tvlmaps: " + (dir_ / "bad.txt").string() +
                          ", line 2: projection \"SQUARE\" is not RECT, POLAR, EQAZ or ORTHO\n");
  // Asking for map 7, which the list does not have, exits 1 as well.
  r = RunCommand(Tvlmaps("--list " + (dir_ / "bad.txt").string() + " 7"));
  EXPECT_EQ(r.code, 1);

  // Outlines that cannot be read: the map fails, the program says why.
  WriteAll(dir_ / "atlas" / "land-50m.json", "{ broken");
  WriteAll(dir_ / "one.txt", "1 VGA RECT\n");
  r = RunCommand(
      Tvlmaps("--list " + (dir_ / "one.txt").string() + " --out " + (dir_ / "o").string()));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("tvlmaps: map 1: " + (dir_ / "atlas").string() +
                          "/land-50m.json: not valid JSON"),
            std::string::npos)
      << r.output;
  // A map that fails leaves no file behind.
  EXPECT_FALSE(fs::exists(dir_ / "o" / "Map1.EGA"));
}

// datakit is run three times against a fresh data folder. It must install, then do nothing, then
// update only files the user has not changed.
TEST_F(ProgramTest, DataKitInstallsCommandFilesAndKeepsTheUsersChanges) {
  const fs::path data = dir_ / "data";
  // An empty build folder: no tools, so only the command files are installed.
  const std::string kit = "TVL_BUILD_DIR=" + (dir_ / "nobuild").string() + " " +
                          std::string(TVL_SOURCE_DIR) + "/scripts/datakit " + data.string();
  RunResult r = RunCommand(kit);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("datakit: installed tervalin.dat"), std::string::npos) << r.output;
  const std::string installed = ReadAll(data / "tervalin.dat");
  ASSERT_FALSE(installed.empty());
  EXPECT_NE(installed.find("\r\n"), std::string::npos);
  size_t longest = 0, start = 0;
  // Each CR LF-terminated line is measured, and text after the last CR LF is not.
  for (size_t nl; (nl = installed.find("\r\n", start)) != std::string::npos; start = nl + 2) {
    longest = std::max(longest, nl - start);
  }
  EXPECT_LE(longest, 100u);  // command files are read in lines of at most 100 characters
  EXPECT_TRUE(fs::exists(data / "tlconfig.dat"));

  // A second run changes nothing.
  r = RunCommand(kit);
  ASSERT_EQ(r.code, 0) << r.output;
  // On the second run the kit must report nothing installed.
  EXPECT_EQ(r.output.find("installed"), std::string::npos) << r.output;

  // A file still as installed is brought up to date; one the user changed is kept.
  WriteAll(data / "tlconfig.dat", "SVGA\r\n");
  {
    // Pretend the kit's tervalin.dat was an older version: edit the record to match it.
    WriteAll(data / "tervalin.dat", "OLD\r\n");
    // sha256sum prints 64 hex digits first, and these are spliced into the kit's record.
    const RunResult sum = RunCommand("cd " + data.string() + " && sha256sum tervalin.dat");
    std::string sums = ReadAll(data / ".tvl-datakit.sums");
    // This relies on tervalin.dat's record being the first line of the sums file, which the
    // assertion below checks.
    const std::string old_line = sums.substr(0, sums.find('\n') + 1);
    ASSERT_NE(old_line.find("tervalin.dat"), std::string::npos);
    // The record now matches "OLD", so the kit sees the file as untouched since install and
    // replaces it. tlconfig.dat's record does not match "SVGA", so that file is kept.
    sums.replace(0, old_line.size(), sum.output.substr(0, 64) + " tervalin.dat\n");
    WriteAll(data / ".tvl-datakit.sums", sums);
  }
  r = RunCommand(kit);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(ReadAll(data / "tervalin.dat"), installed);
  EXPECT_EQ(ReadAll(data / "tlconfig.dat"), "SVGA\r\n");

  // A file of the same name in other letter case is the user's.
  fs::remove(data / "tervalin.dat");
  // Only an upper-case copy remains, and the kit must neither install a lower-case one beside it
  // nor touch it.
  WriteAll(data / "TERVALIN.DAT", "MAP 2\r\n");
  r = RunCommand(kit);
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(data / "tervalin.dat"));
  EXPECT_EQ(ReadAll(data / "TERVALIN.DAT"), "MAP 2\r\n");
}

}  // namespace
}  // namespace tvl::maps::maker
