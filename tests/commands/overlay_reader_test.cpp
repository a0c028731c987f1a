// The overlay file search, includes, the place cache and bad files.

#include "commands/overlay_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/stop.h"
#include "commands/parser.h"
#include "support/refresh_fixture.h"

namespace tvl::commands {
namespace {

using test::RefreshTest;

// The fixture supplies sys and the scratch directory t, in which each test writes its overlay
// files.
class ReaderTest : public RefreshTest {
 protected:
  // Every line the reader hands out, commands only classified.
  std::vector<std::string> ReadAll(OverlayReader& r) {
    std::vector<std::string> lines;
    std::string line;
    // The reader has finished once include_depth falls to 0. The 10000-line cap makes a reader
    // that never ends fail the test instead of hanging it.
    while (r.include_depth > 0 && lines.size() < 10000) {
      ReadOverlayLine(sys, r, line, {});
      lines.push_back(line);
    }
    return lines;
  }
  std::vector<std::string> ReadMap(int map, const std::string& ext = "DAT",
                                   const std::string& extra = "") {
    OverlayReader r;
    // "(none)" stands for the case in which no overlay file could be opened, so tests can compare
    // it like any other line.
    if (!OpenOverlayFiles(r, map, ext, extra)) return {"(none)"};
    // Every place line can be cached here, so no test is affected by the cache filling up part
    // way.
    r.cache_capacity = kFullCacheLines;
    return ReadAll(r);
  }
};

// The names are tried in order: tvl<map>.<ext>, then tvl<map>.dat, but only when the extension is
// not DAT, and then tervalin.dat.
TEST(OverlayFileNames, SearchOrder) {
  EXPECT_EQ(OverlayFileNames(7, "DAT"), (std::vector<std::string>{"tvl7.DAT", "tervalin.dat"}));
  EXPECT_EQ(OverlayFileNames(12, "XYZ"),
            (std::vector<std::string>{"tvl12.XYZ", "tvl12.dat", "tervalin.dat"}));
}

TEST_F(ReaderTest, TheFirstFileThatOpensIsTheOverlay) {
  struct Case {
    std::vector<const char*> files;  // each file holds one line: its own name
    const char* datof;               // DATAF argument; "" keeps DAT
    const char* read;
  };
  const Case cases[] = {
      {{"tvl7.DAT", "tervalin.dat"}, "", "tvl7.DAT"},
      {{"tervalin.dat"}, "", "tervalin.dat"},
      {{"tvl7.dat"}, "", "tvl7.dat"},  // names match without regard to case
      {{"tvl7.XYZ", "tvl7.dat", "tervalin.dat"}, "XYZ", "tvl7.XYZ"},
      {{"tvl7.dat", "tervalin.dat"}, "XYZ", "tvl7.dat"},
      {{"tervalin.dat"}, "XYZ", "tervalin.dat"},
      {{}, "", "(none)"},
  };
  for (const Case& c : cases) {
    // The directory is emptied for each case. Each file holds only its own name, so the first line
    // read shows which file was opened.
    for (auto& e : std::filesystem::directory_iterator(t.dir())) std::filesystem::remove(e);
    for (const char* f : c.files) t.WriteFile(f, {f});
    // The extension is reset before each case so that a DATAF from the previous case does not
    // carry over.
    sys.commands.program.overlay_extension = "DAT";
    if (*c.datof) commands::ExecuteLine(sys, std::string("DATAF ") + c.datof, true);
    const std::vector<std::string> lines = ReadMap(7, sys.commands.program.overlay_extension);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.read) << c.datof << " " << c.files.size();
  }
}

TEST_F(ReaderTest, IncludesNestAndTheExtraFileFollows) {
  t.WriteFile("tvl1.DAT", {"1 1 A", "I more.dat", "4 4 D"});
  t.WriteFile("more.dat", {"2 2 B", "I last.dat"});
  t.WriteFile("last.dat", {"3 3 C"});
  t.WriteFile("extra.dat", {"5 5 E"});
  EXPECT_EQ(ReadMap(1, "DAT", "extra.dat"),
            (std::vector<std::string>{"1 1 A", "2 2 B", "3 3 C", "4 4 D", "5 5 E"}));
}

TEST_F(ReaderTest, BadFilesEndAndStayBounded) {
  // A file including itself, a cycle of two, a line of 5000 characters, a binary file.
  t.WriteFile("tvl1.DAT", {"1 1 A", "I tvl1.DAT", "2 2 B"});
  // An include of a file that is already open is skipped. So is tvl2.DAT's reappearance in the
  // cycle below, which gives "2 2 B" and then "1 1 A".
  EXPECT_EQ(ReadMap(1), (std::vector<std::string>{"1 1 A", "2 2 B"}));

  t.WriteFile("tvl2.DAT", {"I b.dat", "1 1 A"});
  t.WriteFile("b.dat", {"I tvl2.DAT", "2 2 B"});
  EXPECT_EQ(ReadMap(2), (std::vector<std::string>{"2 2 B", "1 1 A"}));

  t.WriteFile("tvl3.DAT", {std::string(5000, '9'), "1 1 A"});
  const std::vector<std::string> long_line = ReadMap(3);
  ASSERT_EQ(long_line.size(), 2u);
  // The long line is cut to its first 80 characters, and the rest of it is dropped instead of
  // being handed out as further lines.
  EXPECT_EQ(long_line[0], std::string(80, '9'));

  {
    std::ofstream f(t.dir() / "tvl4.DAT", std::ios::binary);
    for (int i = 0; i < 200000; ++i) {
      // Because 7919 is odd, the bytes run through all 256 values every 256 bytes. Newlines are
      // replaced by 0, so the file holds no line break at all.
      const int byte = (i * 7919) % 256;
      f.put(static_cast<char>(byte == '\n' ? 0 : byte));
    }
  }
  for (const std::string& line : ReadMap(4)) EXPECT_LE(line.size(), kOverlayLineMax);

  // A device and a directory are no overlay files: the next name is tried.
  std::filesystem::create_symlink("/dev/zero", t.dir() / "tvl5.DAT");
  std::filesystem::create_directory(t.dir() / "tvl6.DAT");
  t.WriteFile("tervalin.dat", {"9 9 Fallback"});
  EXPECT_EQ(ReadMap(5), (std::vector<std::string>{"9 9 Fallback"}));
  EXPECT_EQ(ReadMap(6), (std::vector<std::string>{"9 9 Fallback"}));
}

// Files f0 to f11 form a chain: each one first includes the next and then holds its own place
// line.
TEST_F(ReaderTest, TenFilesAtMost) {
  for (int k = 0; k < 12; ++k)
    t.WriteFile("f" + std::to_string(k) + ".dat",
                {"I f" + std::to_string(k + 1) + ".dat", std::to_string(k) + " 0 P"});
  t.WriteFile("tvl1.DAT", {"I f0.dat"});
  const std::vector<std::string> lines = ReadMap(1);
  // tvl1.DAT and f0..f8 are open at once; the include of f9 is ignored (and, as an include
  // line, not handed out).
  ASSERT_FALSE(lines.empty());
  // The deepest file read is f8, so its line comes first; the lines of f7 down to f0 follow as
  // each file ends, nine in all.
  EXPECT_EQ(lines.front(), "8 0 P");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find(" 0 P") != std::string::npos; }),
            9);
}

TEST_F(ReaderTest, AFileThatFailsWhileReadEndsTheProgram) {
  // /proc/self/mem opens but cannot be read at its start.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
  std::filesystem::create_symlink("/proc/self/mem", t.dir() / "mem.dat");
  t.WriteFile("tvl1.DAT", {"1 1 A", "I mem.dat", "2 2 B"});
  try {
    ReadMap(1);
    ADD_FAILURE() << "no stop";
  } catch (const base::StopSignal& stop) {
    // A read failure is raised as base::StopSignal, which this test catches to check the stop
    // code.
    EXPECT_EQ(stop.code, 100);  // "Disk read error"
  }
}

// The cases fit the free bytes divided by 81 and truncated, so 8100 gives 100 and 2000 gives 24.
// The result is capped at 802 lines, and anything below 2000 bytes gives 0.
TEST(PlaceCache, CapacityFromFreeMemory) {
  const std::pair<long, int> cases[] = {{1000000, 802}, {65001, 802}, {65000, 802}, {8100, 100},
                                        {2000, 24},     {1999, 0},    {0, 0}};
  for (auto [bytes, lines] : cases) EXPECT_EQ(PlaceCacheCapacity(bytes), lines) << bytes;
}

TEST_F(ReaderTest, SecondPassFromTheCacheOrTheFiles) {
  t.WriteFile("tvl1.DAT", {"CITY", "1 1 A", "DRAWL 0 0 1 1", "I more.dat", "3 3 C"});
  t.WriteFile("more.dat", {"2 2 B"});
  for (int capacity : {kFullCacheLines, 2, 0}) {
    OverlayReader r;
    ASSERT_TRUE(OpenOverlayFiles(r, 1, "DAT", ""));
    r.cache_capacity = capacity;
    ReadAll(r);
    // The file holds three place lines, so a capacity of 3 or more keeps recording, while 2 and 0
    // leave the cache full. After rewinding, the same places must come back, either from the cache
    // or by reading the files again.
    EXPECT_EQ(r.cache_state, capacity >= 3 ? kRecording : kCacheFull) << capacity;
    ASSERT_TRUE(RewindOverlayReader(r));
    std::vector<std::string> places;
    for (const std::string& l : ReadAll(r))
      if (!l.empty() && l[0] < ':') places.push_back(l);
    EXPECT_EQ(places, (std::vector<std::string>{"1 1 A", "2 2 B", "3 3 C"})) << capacity;
  }
}

}  // namespace
}  // namespace tvl::commands
