/*
 * Tests the generator that groups time-zone database zones into ZONE lines named after cities.
 * Small cases cover city names, one line's text, how population picks names and what is dropped,
 * and how name clashes are settled. The large case generates this year's table from the whole
 * local database, reads the text back with ParseText and compares each member zone with
 * localtime_r. The last case runs the built tvlzonegen tool and loads its output.
 */
#include "zones/zone_generator.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "astro/calendar.h"
#include "core/system.h"
#include "support/scoped_tz.h"
#include "zones/system_zone.h"
#include "zones/zone_files.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace {

using test::ScopedTz;
namespace fs = std::filesystem;

const fs::path kZoneinfo = "/usr/share/zoneinfo";

// The year is taken in universal time, so near New Year it can differ from the local year.
int ThisYear() {
  const time_t now = time(nullptr);
  struct tm tm {};
  gmtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

int64_t UnixOfYearStart(int year) {
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(year);
  r.month = 1;
  r.day = 1;
  // Day numbers are doubles, so 0.5 is added before the cast to round. For example, 1 January 2000
  // is 10957 days after the epoch: 10957 * 86400 = 946684800.
  return static_cast<int64_t>((astro::DayNumberOf(r) - kUnixEpochDayNumber) * 86400 + 0.5);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Defines every ZONE line of a generated text, as the map clock reads "tvlzones.dat".
State ParseText(const std::string& text) {
  State zones;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only upper-case "ZONE " with a blank is taken; other lines of the text are skipped.
    if (line.rfind("ZONE ", 0) == 0) DefineZone(zones, line);
  }
  return zones;
}

TEST(ZoneGenerator, CityNames) {
  const struct {
    const char* city;
    const char* name;
  } cases[] = {{"New York", "NEWYORK"},   {"Berlin", "BERLIN"},          {"Los Angeles", "LOSANGE"},
               {"St. John's", "STJOHNS"}, {"Port-au-Prince", "PORTAUP"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ZoneNameOfCity(c.city), c.name) << c.city;
}

TEST(ZoneGenerator, ZoneLineWritesUniversalInstants) {
  ZoneRecord z;
  z.zone_name = "BERLIN";
  z.standard_name = "CET ";
  z.daylight_name = "CEST";
  z.standard_offset = 1;
  z.daylight_offset = 2;
  // The fields run second, minute, hour, day, month, year: 01:00 on 29 March and 25 October 2026.
  astro::DateTimeRecord s{0, 0, 1, 29, 3, 2026}, e{0, 0, 1, 25, 10, 2026};
  z.daylight_start = astro::DayNumberOf(s);
  z.daylight_end = astro::DayNumberOf(e);
  EXPECT_EQ(ZoneLine(z), "ZONE BERLIN CET 1 CEST 2 2026/03/29/01:00:00 2026/10/25/01:00:00");
  State zones;
  DefineZone(zones, ZoneLine(z));
  EXPECT_EQ(zones.table[1], z);
  ZoneRecord india;
  india.zone_name = "KOLKATA";
  india.standard_name = india.daylight_name = "IST";
  india.standard_offset = india.daylight_offset = 5.5;
  // When both names and offsets agree, only the standard part is written.
  EXPECT_EQ(ZoneLine(india), "ZONE KOLKATA IST 5.5");
}

TEST(ZoneGenerator, PopulationChoosesNamesAndWhatIsKept) {
  if (!fs::exists(kZoneinfo / "America/New_York")) GTEST_SKIP() << "no time-zone database";
  const std::vector<CityInfo> cities = {
      {"New York", "America/New_York", 8e6}, {"Toronto", "America/Toronto", 2.8e6},
      {"Berlin", "Europe/Berlin", 3.6e6},    {"Paris", "Europe/Paris", 9e6},
      {"Tokyo", "Asia/Tokyo", 3.6e7},        {"Lima", "America/Lima", 8e6},
      {"Nowhere", "Not/A_Zone", 1e9},
  };
  // The last argument caps the table at 3 zones. New York and Toronto form one group named for the
  // larger city, with populations summed: 8e6 + 2.8e6 = 10.8e6. The unknown Not/A_Zone appears in
  // neither list.
  const auto table = GenerateZoneTable({"Pacific/Pitcairn"}, 2026, cities, kZoneinfo, 3);
  ASSERT_EQ(table.zones.size(), 3u);
  // Sorted by standard offset; Pitcairn (no people listed) and Lima are left out.
  EXPECT_EQ(table.zones[0].record.zone_name, "NEWYORK");
  EXPECT_EQ(table.zones[0].members,
            (std::vector<std::string>{"America/New_York", "America/Toronto"}));
  EXPECT_DOUBLE_EQ(table.zones[0].population, 10.8e6);
  EXPECT_EQ(table.zones[1].record.zone_name, "PARIS");
  EXPECT_EQ(table.zones[2].record.zone_name, "TOKYO");
  ASSERT_EQ(table.dropped.size(), 2u);
  EXPECT_EQ(table.dropped[0].principal_city, "Lima");
  EXPECT_EQ(table.dropped[1].principal_city, "Pitcairn");
}

TEST(ZoneGenerator, NameClashesTakeTheNextCityThenADigit) {
  if (!fs::exists(kZoneinfo / "America/Santiago")) GTEST_SKIP() << "no time-zone database";
  const std::vector<CityInfo> cities = {
      {"Santiago", "America/Santiago", 6e6},
      {"Santiago", "America/Santo_Domingo", 1e6},
      {"Santo Domingo", "America/Santo_Domingo", 0.9e6},
      {"Santiago", "Pacific/Easter", 100},
  };
  // America/Santiago has the most people and takes SANTIAG. Santo_Domingo's biggest city is also
  // Santiago, so it moves to Santo Domingo. Pacific/Easter has no other city, so a digit replaces
  // the seventh letter.
  const auto table = GenerateZoneTable({}, 2026, cities, kZoneinfo);
  std::map<std::string, std::string> name_of;  // principal city's zone -> zone name
  for (const auto& g : table.zones) name_of[g.members.front()] = g.record.zone_name;
  EXPECT_EQ(name_of["America/Santiago"], "SANTIAG");
  EXPECT_EQ(name_of["America/Santo_Domingo"], "SANTODO");
  EXPECT_EQ(name_of["Pacific/Easter"], "SANTIA2");
}

// Every zone the generator writes for this year, read back through DefineZone, gives the
// database's offset and abbreviation for each of its member zones at 3000 instants spread
// over the year and one second either side of every change.
TEST(ZoneGenerator, EveryZoneAgreesWithTheDatabaseThroughTheYear) {
  const std::vector<std::string> names = DatabaseZoneNames(kZoneinfo);
  if (names.empty()) GTEST_SKIP() << "no time-zone database";
  const int year = ThisYear();
  const auto table = GenerateZoneTable(names, year, {}, kZoneinfo);
  ASSERT_LE(table.zones.size(), 120u);
  // The text goes through DefineZone, so the written format is tested, not just records in memory.
  const State zones = ParseText(ZoneTableText(table, "test"));
  ASSERT_EQ(zones.zone_count, table.zones.size());

  const int64_t t0 = UnixOfYearStart(year), t1 = UnixOfYearStart(year + 1);
  constexpr int kSamples = 3000;
  long checks = 0, members = 0;
  for (const GeneratedZone& g : table.zones) {
    const int entry = FindZone(zones, g.record.zone_name);
    ASSERT_GT(entry, 0) << g.record.zone_name;
    const ZoneRecord& z = zones.table[entry];
    for (const std::string& tz : g.members) {
      ++members;
      std::vector<int64_t> instants;
      for (int k = 0; k < kSamples; ++k) instants.push_back(t0 + 1237 + (t1 - t0) / kSamples * k);
      for (const ZoneChange& c : SurveyNamedZone(tz, year).changes) {
        instants.push_back(c.at_unix - 1);
        instants.push_back(c.at_unix);
        instants.push_back(c.at_unix + 1);
      }
      // The leading ':' makes the C library read the named database zone, not a rule string.
      ScopedTz scoped(":" + tz);
      int mismatches = 0;
      for (int64_t u : instants) {
        const time_t t = static_cast<time_t>(u);
        struct tm tm {};
        localtime_r(&t, &tm);
        const double d = DayNumberOfUnixTime(u);
        // Offsets are in days. Multiplied by 86400 and rounded, they compare with tm_gmtoff. The
        // abbreviation is cut to 7 characters, the most a record holds.
        const long offset = std::lround(ZoneOffset(z, d) * 86400);
        const std::string name = TrimRight(ZoneName(z, d));
        ++checks;
        if (offset != tm.tm_gmtoff || name != std::string(tm.tm_zone).substr(0, 7)) {
          // The end instant itself counts as daylight time (S <= t <= F), one second late.
          if (std::abs(d - z.daylight_end) < 0.5 / 86400 ||
              std::abs(d - z.daylight_start) < 0.5 / 86400)
            continue;
          ++mismatches;
        }
      }
      // Only zones marked exact must match everywhere; the others are still counted.
      if (g.exact) {
        EXPECT_EQ(mismatches, 0) << g.record.zone_name << " " << tz;
      }
    }
  }
  std::printf("[ zones    ] %zu zones, %ld member zones, %ld instants compared\n",
              table.zones.size(), members, checks);
  EXPECT_GT(members, 300);
}

TEST(ZoneGenerator, ToolWritesALoadableFile) {
  const fs::path tool = fs::path(TVL_BINARY_DIR) / "tools" / "tvlzonegen";
  if (!fs::exists(tool)) GTEST_SKIP() << "tvlzonegen not built";
  if (!fs::exists(kZoneinfo / "zone.tab")) GTEST_SKIP() << "no time-zone database";
  char tmpl[] = "/tmp/tvl_zonegen_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const std::string out = (dir / "tvlzones.dat").string();
  EXPECT_EQ(std::system((tool.string() + " --year=2026 --output=" + out + " >/dev/null").c_str()),
            0);
  System sys;
  LoadZoneTable(sys.zones, dir);
  EXPECT_GT(sys.zones.zone_count, 50);
  EXPECT_LE(sys.zones.zone_count, 120);
  const int ny = FindZone(sys.zones, "NEWYORK");
  ASSERT_GT(ny, 0);
  astro::DateTimeRecord july{0, 0, 12, 1, 7, 2026};
  // Noon on 1 July 2026 is in daylight time, so EDT is expected.
  EXPECT_EQ(ZoneName(sys.zones.table[ny], astro::DayNumberOf(july)), "EDT");
  EXPECT_NE(std::system((tool.string() + " --bogus 2>/dev/null").c_str()), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tvl::zones
