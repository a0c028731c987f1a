/*
 * Checks how LoadZoneTable fills the zone table from a directory holding the text "tvlzones.dat",
 * its binary copy "tvlzones.bin", both or neither. Each test gets a fresh temporary directory,
 * writes files with Write, sets their stamps with Touch and loads through Load, which builds a new
 * System each time so nothing carries over between loads. The binary copy is compared byte for
 * byte with EncodeZoneTable.
 */
#include "zones/zone_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "base/stop.h"
#include "core/system.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace {
namespace fs = std::filesystem;

class ZoneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tvl_zones_XXXXXX";
    // mkdtemp fills in the X's of tmpl itself, so the directory's name is taken from tmpl.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read or stamped.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sets a file's modification time to `seconds` after an arbitrary base.
  void Touch(const std::string& name, int seconds) {
    // The base lies a day in the past, so every stamp set here is older than a file the loader
    // writes now; StampsDecideWhichFileIsRead relies on that.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(dir_ / name, base + std::chrono::seconds(seconds));
  }
  System Load() {
    System sys;
    LoadZoneTable(sys.zones, dir_);
    return sys;
  }

  fs::path dir_;
};

const char kText[] =
    "Zones of the world\r\n"  // "ZONES": ignored
    "ZONE EST EST -5 EDT -4 93/04/04/07:00 93/10/31/06:00\r\n"
    "zone cet CET 1\n"
    "ZONE X\r\n"            // too short: ignored
    "Zone table\r\n"        // any case: a zone named TABLE
    "ZONEAUS AEST 10\r\n"   // no blank after ZONE: ignored
    " ZONE JST JST 9\r\n";  // does not begin with ZONE: ignored

TEST_F(ZoneFilesTest, TextIsParsedAndTheBinaryCopyWritten) {
  Write("tvlzones.dat", kText);
  const System sys = Load();
  ASSERT_EQ(sys.zones.zone_count, 3);
  EXPECT_EQ(sys.zones.table[1].zone_name, "EST");
  EXPECT_EQ(sys.zones.table[2].zone_name, "CET");
  EXPECT_EQ(sys.zones.table[3].zone_name, "TABLE");
  const std::string bin = Read("tvlzones.bin");
  // 6778 = 2 + 121 * 56: a two-byte count, then 56-byte entries 0 through 120 however many zones
  // are defined. Entry n starts at 2 + 56 * n, hence 58 and 114.
  ASSERT_EQ(bin.size(), 6778u);
  EXPECT_EQ(bin[0], 3);
  EXPECT_EQ(bin[1], 0);
  EXPECT_EQ(bin.substr(2, 4), std::string("\x03GMT", 4));  // entry 0
  EXPECT_EQ(bin.substr(58, 4), std::string("\x03"
                                           "EST",
                                           4));  // entry 1
  EXPECT_EQ(bin.substr(114, 4), std::string("\x03"
                                            "CET",
                                            4));  // entry 2
  EXPECT_FALSE(fs::exists(dir_ / "tvlzones.bin.new"));
  // The file holds exactly the bytes the loaded table encodes to.
  EXPECT_EQ(EncodeZoneTable(sys.zones), bin);
}

TEST_F(ZoneFilesTest, StampsDecideWhichFileIsRead) {
  Write("tvlzones.dat", "ZONE EST EST -5\r\n");
  {
    System first = Load();  // writes the binary copy
    ASSERT_EQ(first.zones.zone_count, 1);
  }
  // Make the binary copy recognisable: it now holds a zone the text does not.
  {
    System sys;
    DefineZone(sys.zones, "ZONE EST EST -5");
    DefineZone(sys.zones, "ZONE BINONLY B 3");
    Write("tvlzones.bin", EncodeZoneTable(sys.zones));
  }
  const struct {
    int dat_time, bin_time;
    bool bin_used;
  } cases[] = {{100, 100, true}, {100, 200, true}, {200, 100, false}};
  for (const auto& c : cases) {
    // The copy is rewritten each round because a round that re-parses the text replaces it. Two
    // zones loaded means the binary was read; one means the text was.
    System sys;
    DefineZone(sys.zones, "ZONE EST EST -5");
    DefineZone(sys.zones, "ZONE BINONLY B 3");
    Write("tvlzones.bin", EncodeZoneTable(sys.zones));
    Touch("tvlzones.dat", c.dat_time);
    Touch("tvlzones.bin", c.bin_time);
    const System loaded = Load();
    EXPECT_EQ(loaded.zones.zone_count, c.bin_used ? 2 : 1) << c.dat_time << " " << c.bin_time;
    if (!c.bin_used) {
      // Re-parsed: the binary copy is rewritten and now newer than the text.
      EXPECT_EQ(Read("tvlzones.bin")[0], 1);
      EXPECT_GE(FileStamp(dir_ / "tvlzones.bin"), FileStamp(dir_ / "tvlzones.dat"));
    }
  }
}

TEST_F(ZoneFilesTest, BinaryCopyAloneIsUsedAndWrongSizeIsIgnored) {
  System src;
  DefineZone(src.zones, "ZONE ONLYBIN B 3");
  const std::string good = EncodeZoneTable(src.zones);
  Write("tvlzones.bin", good);
  EXPECT_EQ(Load().zones.zone_count, 1);

  // Only the exact size is accepted: one byte short here, one over below.
  Write("tvlzones.bin", good.substr(0, 6777));
  EXPECT_EQ(Load().zones.zone_count, 0);  // ignored, no text to rebuild from

  Write("tvlzones.bin", good + "x");
  Write("tvlzones.dat", "ZONE EST EST -5\r\nZONE CET CET 1\r\n");
  // The copy is newer, yet its wrong size makes the loader read the text and rewrite the copy at
  // the proper size.
  Touch("tvlzones.dat", 0);
  Touch("tvlzones.bin", 500);
  EXPECT_EQ(Load().zones.zone_count, 2);  // rebuilt from the text
  EXPECT_EQ(Read("tvlzones.bin").size(), 6778u);
}

TEST_F(ZoneFilesTest, NeitherFileLeavesOnlyGmt) {
  const System sys = Load();
  EXPECT_EQ(sys.zones.zone_count, 0);
  EXPECT_EQ(sys.zones.table[0].zone_name, "GMT");
  EXPECT_FALSE(fs::exists(dir_ / "tvlzones.bin"));
}

TEST_F(ZoneFilesTest, NamesMatchWithoutRegardToCase) {
  Write("TvlZones.DAT", "ZONE EST EST -5\r\n");
  EXPECT_EQ(Load().zones.zone_count, 1);
  // The binary copy is written under the plain name and found again in any case.
  ASSERT_TRUE(fs::exists(dir_ / "tvlzones.bin"));
  fs::rename(dir_ / "tvlzones.bin", dir_ / "TVLZONES.BIN");
  Touch("TvlZones.DAT", 0);
  Touch("TVLZONES.BIN", 10);
  EXPECT_EQ(Load().zones.zone_count, 1);
  // Rewriting keeps the name the copy already has.
  Touch("TvlZones.DAT", 20);
  EXPECT_EQ(Load().zones.zone_count, 1);
  EXPECT_TRUE(fs::exists(dir_ / "TVLZONES.BIN"));
  EXPECT_FALSE(fs::exists(dir_ / "tvlzones.bin"));
}

TEST_F(ZoneFilesTest, CorruptBinaryCountIsClamped) {
  // The count bytes 0xFFFF are cut to 120 and entry 0's name length of 50 is cut to 7. An unknown
  // name still gives 0.
  std::string bytes(6778, '\0');
  bytes[0] = static_cast<char>(0xFF);
  bytes[1] = static_cast<char>(0xFF);
  bytes[2] = 50;  // an overlong name length
  Write("tvlzones.bin", bytes);
  const System sys = Load();
  EXPECT_EQ(sys.zones.zone_count, 120);
  EXPECT_EQ(sys.zones.table[0].zone_name.size(), 7u);
  EXPECT_EQ(FindZone(sys.zones, "NOSUCH"), 0);
}

TEST_F(ZoneFilesTest, LongLinesAreCutAndBadNumbersCountAsZero) {
  // The text after 300 characters is cut, but the offsets at the line's start still read 2. On the
  // second line, x and y read as 0.
  std::string text = "ZONE LONG L 2 D 3 26/03/29/01:00 26/10/25/01:00 " + std::string(300, 'x');
  text += "\r\nZONE BAD B x D y zz\r\n";
  Write("tvlzones.dat", text);
  const System sys = Load();
  ASSERT_EQ(sys.zones.zone_count, 2);
  EXPECT_EQ(sys.zones.table[1].standard_offset, 2);
  EXPECT_EQ(sys.zones.table[2].standard_offset, 0);
  EXPECT_EQ(sys.zones.table[2].daylight_offset, 0);
}

TEST_F(ZoneFilesTest, FailedRewriteStopsWithAWriteError) {
  Write("tvlzones.dat", "ZONE EST EST -5\r\n");
  // Writing the copy fails, and the loader stops with code 101 instead of returning.
  fs::create_directory(dir_ / "tvlzones.bin");  // the copy cannot replace a directory
  System sys;
  try {
    LoadZoneTable(sys.zones, dir_);
    ADD_FAILURE() << "no stop";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 101);
  }
  EXPECT_FALSE(fs::exists(dir_ / "tvlzones.bin.new"));
}

}  // namespace
}  // namespace tvl::zones
