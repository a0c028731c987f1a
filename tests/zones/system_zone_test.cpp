#include "zones/system_zone.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "astro/calendar.h"
#include "core/system.h"
#include "support/day.h"
#include "support/scoped_tz.h"
#include "zones/pc_zone.h"
#include "zones/zone_fields.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace {

using test::Day;
using test::ExpectZoneFields;
using test::ScopedTz;
using test::ZoneFields;

TEST(SystemZone, UnixEpochDayNumber) {
  EXPECT_EQ(Day(1970, 1, 1), kUnixEpochDayNumber);
  EXPECT_EQ(DayNumberOfUnixTime(946684800), Day(2000, 1, 1));
}

// POSIX rule strings need no database files, so these run anywhere.
struct RuleCase {
  const char* tz;
  int year;
  ZoneFields want;
};

TEST(SystemZone, RecordsFromRuleStrings) {
  const RuleCase cases[] = {
      // US Eastern: 8 March 2026 02:00 EST = 07:00 UT; 1 November 02:00 EDT = 06:00 UT.
      {"EST5EDT,M3.2.0,M11.1.0",
       2026,
       {"EST", "EDT", -5, -4, Day(2026, 3, 8, 7), Day(2026, 11, 1, 6)}},
      // Central Europe: last Sundays of March and October, 01:00 UT.
      {"CET-1CEST,M3.5.0,M10.5.0/3",
       2026,
       {"CET ", "CEST", 1, 2, Day(2026, 3, 29, 1), Day(2026, 10, 25, 1)}},
      // Sydney: daylight ends 5 April 03:00 AEDT (16:00 UT on the 4th) and starts 4 October
      // 02:00 AEST (16:00 UT on the 3rd): start after end, the southern rule.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3",
       2026,
       {"AEST", "AEDT", 10, 11, Day(2026, 10, 3, 16), Day(2026, 4, 4, 16)}},
      {"JST-9", 2026, {"JST", "JST", 9, 9, 0, 0}},
      {"<+0530>-5:30", 2026, {"+0530", "+0530", 5.5, 5.5, 0, 0}},
  };
  for (const auto& c : cases) {
    ScopedTz tz(c.tz);
    bool exact = false;
    const ZoneRecord z = ZoneRecordOfYear(SurveyLocalZone(c.year), "T", &exact);
    EXPECT_TRUE(exact) << c.tz;
    ExpectZoneFields(z, c.want, c.tz);
  }
}

TEST(PcZone, BuiltFromTheSystemZoneAndSettlesNearAChange) {
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  System sys;
  sys.zones.pc_zone() = PcZoneFromSystem(2026);
  EXPECT_EQ(sys.zones.pc_zone().zone_name, "PC");
  EXPECT_EQ(sys.zones.pc_zone().daylight_name, "EDT");
  // Clock readings (local time) and the offset found after two rounds.
  const struct {
    double clock;
    double hours;
  } cases[] = {
      {Day(2026, 1, 15, 12), -5},
      {Day(2026, 7, 1, 12), -4},
      // 03:30 EDT on 8 March is 07:30 UT: the first round (at 03:30 UT) still says EST, the
      // second (at 08:30 UT) finds EDT.
      {Day(2026, 3, 8, 3, 30), -4},
      {Day(2026, 3, 8, 1, 30), -5},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(PcClockOffset(sys.zones, sys.astro, sys.overlay.place_longitudes, c.clock),
                     c.hours / 24)
        << c.clock;
}

TEST(PcZone, SetFromTheSystemForThisYear) {
  ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
  System sys;
  SetPcZoneFromSystem(sys.zones);
  const time_t now = time(nullptr);
  struct tm tm {};
  gmtime_r(&now, &tm);
  EXPECT_EQ(sys.zones.pc_zone().standard_offset, 1);
  EXPECT_EQ(sys.zones.pc_zone().daylight_offset, 2);
  EXPECT_EQ(astro::CalendarOf(sys.zones.pc_zone().daylight_start).year, tm.tm_year + 1900);
  // The offset agrees with the C library at this moment.
  struct tm local {};
  localtime_r(&now, &local);
  EXPECT_DOUBLE_EQ(ZoneOffset(sys.zones.pc_zone(), DayNumberOfUnixTime(now)) * 86400,
                   static_cast<double>(local.tm_gmtoff));
}

TEST(SystemZone, DatabaseZonesWithOneOrTwoChanges) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Dublin"))
    GTEST_SKIP() << "no time-zone database";
  // Dublin: the database marks winter as the "daylight" season; the record keeps the larger
  // offset as daylight time all the same.
  bool exact = false;
  ZoneRecord z = ZoneRecordOfYear(SurveyNamedZone("Europe/Dublin", 2026), "DUBLIN", &exact);
  EXPECT_TRUE(exact);
  EXPECT_EQ(z.standard_name, "GMT");
  EXPECT_EQ(z.daylight_name, "IST");
  EXPECT_EQ(z.daylight_start, Day(2026, 3, 29, 1));
  // Casablanca falls back an hour during Ramadan (+01 -> +00 -> +01): two changes.
  z = ZoneRecordOfYear(SurveyNamedZone("Africa/Casablanca", 2026), "CASA", &exact);
  EXPECT_TRUE(exact);
  EXPECT_EQ(z.standard_offset, 0);
  EXPECT_EQ(z.daylight_offset, 1);
  EXPECT_GT(z.daylight_start, z.daylight_end);
  EXPECT_EQ(ZoneOffset(z, Day(2026, 7, 1)), 1.0 / 24);
}

}  // namespace
}  // namespace tvl::zones

namespace tvl::zones {
namespace {

TEST(PcZone, StartUpOrderLetsPczoneOverrideTheSystemZone) {
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  char tmpl[] = "/tmp/tvl_startzones_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path dir = tmpl;
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    std::ofstream(dir / "tvlzones.dat")
        << "ZONE CET CET 1 CEST 2 1993/03/28/01:00 1993/09/26/01:00\r\n";
  }
  System sys;
  sys.zones.pc_zone().zone_name = "JUNK";
  StartZones(sys.zones);
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(sys.zones.table[0], ZoneRecord{});
  EXPECT_EQ(sys.zones.local_zone(), ZoneRecord{});
  EXPECT_EQ(sys.zones.pc_zone().standard_name, "EST");
  ASSERT_EQ(sys.zones.zone_count, 1);

  // A command file's PCZONE replaces the system's zone; then the dates move into the
  // clock's year and universal time follows.
  sys.zones.pc_zone() = sys.zones.table[1];
  const double clock = Day(2026, 7, 1, 14);
  SettleZonesAtStartup(sys.zones, sys.astro, sys.overlay.place_longitudes, clock);
  EXPECT_EQ(sys.astro.current_year, 2027);
  EXPECT_EQ(sys.zones.last_move_year, 2027);
  EXPECT_EQ(astro::CalendarOf(sys.zones.pc_zone().daylight_start).year, 2026);
  EXPECT_DOUBLE_EQ(sys.astro.pc_zone_offset, 2.0 / 24);
  EXPECT_DOUBLE_EQ(sys.astro.universal_time, clock - 2.0 / 24);
}

}  // namespace
}  // namespace tvl::zones
