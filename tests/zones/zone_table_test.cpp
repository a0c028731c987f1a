#include "zones/zone_table.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "core/system.h"
#include "support/day.h"
#include "zones/pc_zone.h"
#include "zones/zone_fields.h"

namespace tvl::zones {
namespace {

using test::Day;
using test::ExpectZoneFields;
using test::ZoneFields;

struct DefineCase {
  const char* line;
  const char* zone;
  ZoneFields want;
};

TEST(DefineZone, ReadsWordsAndDateGroups) {
  const DefineCase cases[] = {
      {"ZONE EST EST -5 EDT -4 93/04/04/02:00 93/10/31/02:00",
       "EST",
       {"EST", "EDT", -5, -4, Day(1993, 4, 4, 2), Day(1993, 10, 31, 2)}},
      {"ZONE est EST -5", "EST", {"EST", "   ", -5, -5, 0, 0}},
      {"ZONE AUS AEST 10 AEDT 11 93/10/31/02:00 94/03/06/03:00",
       "AUS",
       {"AEST", "AEDT", 10, 11, Day(1993, 10, 31, 2), Day(1994, 3, 6, 3)}},
      // A blank between date and time ends the group after the day: the start is midnight,
      // and the time begins the end group as its year (2002) and month (0).
      {"ZONE X EST -5 EDT -4 93/04/04 02:00 93/10/31/02:00",
       "X",
       {"EST", "EDT", -5, -4, Day(1993, 4, 4), Day(2002, 0, 0)}},
      // Two-digit years: 45 is 2045, 46 is 1946.
      {"ZONE Y A 1 B 2 45/06/01 46/06/01", "Y", {"A", "B", 1, 2, Day(2045, 6, 1), Day(1946, 6, 1)}},
      // Seconds, and every field of both groups.
      {"ZONE S STD 1.5 DAYL 2.75 2026/3/29/1:2:3 2026:10:25:4:5:6",
       "S",
       {"STD ", "DAYL", 1.5, 2.75, Day(2026, 3, 29, 1, 2, 3), Day(2026, 10, 25, 4, 5, 6)}},
      // Malformed numbers count as 0; names are cut to 7 characters.
      {"ZONE LONGNAMEZONE STANDARDNAME x5 D 4a 93/xx/04 93/10/31",
       "LONGNAM",
       {"STANDAR", "D      ", 0, 0, Day(1993, 0, 4), Day(1993, 10, 31)}},
      // A longer daylight name pads the standard name.
      {"ZONE Z GMT 0 BST 1 26/3/29/1 26/10/25/1",
       "Z",
       {"GMT", "BST", 0, 1, Day(2026, 3, 29, 1), Day(2026, 10, 25, 1)}},
      {"ZONE W W 0 WINTER 1 26/3/29 26/10/25",
       "W",
       {"W     ", "WINTER", 0, 1, Day(2026, 3, 29), Day(2026, 10, 25)}},
  };
  for (const auto& c : cases) {
    State zones;
    DefineZone(zones, c.line);
    ASSERT_EQ(zones.zone_count, 1) << c.line;
    const ZoneRecord& z = zones.table[1];
    EXPECT_EQ(z.zone_name, c.zone) << c.line;
    ExpectZoneFields(z, c.want, c.line);
  }
}

TEST(DefineZone, SameNameReplacesAndFullTableReplacesTheLastEntry) {
  State zones;
  DefineZone(zones, "ZONE est EST -5");
  DefineZone(zones, "ZONE CET CET 1");
  DefineZone(zones, "ZONE EST EST -5 EDT -4 93/04/04/02:00 93/10/31/02:00");
  EXPECT_EQ(zones.zone_count, 2);
  EXPECT_EQ(zones.table[1].daylight_name, "EDT");

  for (int i = zones.zone_count; i < kMaxZones; ++i)
    DefineZone(zones, "ZONE Z" + std::to_string(i) + " A 1");
  ASSERT_EQ(zones.zone_count, 120);
  DefineZone(zones, "ZONE EXTRA1 A 2");
  DefineZone(zones, "ZONE EXTRA2 A 3");
  EXPECT_EQ(zones.zone_count, 120);
  EXPECT_EQ(zones.table[120].zone_name, "EXTRA2");
  EXPECT_EQ(zones.table[120].standard_offset, 3);
  EXPECT_EQ(zones.table[119].zone_name, "Z118");
  // The PC and local zone records are untouched.
  EXPECT_EQ(zones.pc_zone(), ZoneRecord{});
  EXPECT_EQ(zones.local_zone(), ZoneRecord{});
}

TEST(FindZone, PrefixAndExactCase) {
  State zones;
  DefineZone(zones, "ZONE EST EST -5");
  DefineZone(zones, "ZONE CET CET 1");
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"PCZONE EST", 1},  {"PCZONECET", 2}, {"pczone EST", 0}, {"EST", 1},
      {"  CET  junk", 2}, {"est", 0},       {"ESTX", 0},       {"", 0},
      {"PCZONE", 0},      {"GMT", 0},       {"ESTESTEST", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindZone(zones, c.text), c.expected) << c.text;
}

TEST(ZoneOffset, NorthernSouthernAndSolarRules) {
  State zones;
  DefineZone(zones, "ZONE EST EST -5 EDT -4 93/04/04/07:00 93/10/31/06:00");
  // Start after end within the year: the southern rule.
  DefineZone(zones, "ZONE AUS AEST 10 AEDT 11 93/10/30/16:00 93/03/06/16:00");
  DefineZone(zones, "ZONE JST JST 9");
  DefineZone(zones, "ZONE SUN SOLAR 99.9");
  const ZoneRecord& est = zones.table[1];
  const ZoneRecord& aus = zones.table[2];
  const struct {
    const ZoneRecord* zone;
    double t;
    double hours;
    const char* name;
  } cases[] = {
      {&est, Day(1993, 1, 15), -5, "EST"},
      {&est, Day(1993, 4, 4, 6, 59, 59), -5, "EST"},
      {&est, Day(1993, 4, 4, 7), -4, "EDT"},
      {&est, Day(1993, 7, 1), -4, "EDT"},
      {&est, Day(1993, 10, 31, 6), -4, "EDT"},
      {&est, Day(1993, 10, 31, 6, 0, 1), -5, "EST"},
      {&aus, Day(1993, 1, 15), 11, "AEDT"},
      {&aus, Day(1993, 7, 1), 10, "AEST"},
      {&aus, Day(1993, 10, 30, 16), 10, "AEST"},
      {&aus, Day(1993, 10, 30, 16, 0, 1), 11, "AEDT"},
      {&aus, Day(1993, 3, 6, 15, 59, 59), 11, "AEDT"},
      {&aus, Day(1993, 3, 6, 16, 0, 1), 10, "AEST"},
      {&aus, Day(1993, 12, 31), 11, "AEDT"},
      {&zones.table[3], Day(1993, 7, 1), 9, "JST"},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ZoneOffset(*c.zone, c.t), c.hours / 24) << c.zone->zone_name << " " << c.t;
    EXPECT_EQ(ZoneName(*c.zone, c.t), c.name) << c.zone->zone_name << " " << c.t;
  }
  // Solar time: (longitude - sun time correction) / 360, whatever the instant.
  EXPECT_DOUBLE_EQ(ZoneOffset(zones.table[4], Day(1993, 7, 1), SolarTime{90, 1.5}), 88.5 / 360);
  EXPECT_DOUBLE_EQ(ZoneOffset(zones.table[4], Day(1993, 7, 1)), 0);
  // The built-in entry: GMT, offset 0.
  EXPECT_EQ(ZoneOffset(zones.table[0], Day(2026, 7, 1)), 0);
  EXPECT_EQ(ZoneName(zones.table[0], Day(2026, 7, 1)), "GMT");
}

TEST(MoveDaylightDates, MovesIntoTheYearKeepingWeekdayAndTime) {
  State zones;
  // 1993: second Sunday of March (the 14th) 07:00 to first Sunday of November (the 7th) 06:00.
  DefineZone(zones, "ZONE EST EST -5 EDT -4 93/03/14/07:00 93/11/07/06:00");
  DefineZone(zones, "ZONE JST JST 9");
  zones.pc_zone() = zones.table[1];
  zones.local_zone() = zones.table[1];
  const int y2026 = astro::YearIndex(Day(2026, 6, 1));
  ASSERT_EQ(y2026, 2027);
  MoveDaylightDates(zones, y2026, 1980, 31999);
  // 2026: Sunday 8 March and Sunday 1 November keep their weekday and time of day.
  for (const ZoneRecord* z : {&zones.table[1], &zones.pc_zone(), &zones.local_zone()}) {
    EXPECT_NEAR(z->daylight_start, Day(2026, 3, 15, 7), 1e-6);
    EXPECT_NEAR(z->daylight_end, Day(2026, 11, 8, 6), 1e-6);
  }
  EXPECT_EQ(zones.table[2].daylight_start, 0);
  EXPECT_EQ(zones.last_move_year, y2026);
}

TEST(MoveDaylightDates, ASeasonAcrossTheNewYearBecomesSouthern) {
  State zones;
  DefineZone(zones, "ZONE AUS AEST 10 AEDT 11 93/10/31/02:00 94/03/06/03:00");
  const ZoneRecord& aus = zones.table[1];
  // As written the season runs from October 1993 to March 1994.
  EXPECT_EQ(ZoneName(aus, Day(1993, 12, 1)), "AEDT");
  EXPECT_EQ(ZoneName(aus, Day(1994, 7, 1)), "AEST");
  // Moved into 1994 the start lies after the end: daylight at both ends of the year.
  MoveDaylightDates(zones, astro::YearIndex(Day(1994, 6, 1)), 1980, 31999);
  ASSERT_GT(aus.daylight_start, aus.daylight_end);
  EXPECT_EQ(ZoneName(aus, Day(1994, 1, 15)), "AEDT");
  EXPECT_EQ(ZoneName(aus, Day(1994, 7, 1)), "AEST");
  EXPECT_EQ(ZoneName(aus, Day(1994, 12, 1)), "AEDT");
}

// A zone's offset at an instant of another year than the one its daylight dates were moved
// into: the dates count in the instant's own year. The PC clock, which shows the real time,
// keeps its offset while the simulated clock stands in another year.
TEST(ZoneOffsetInItsYear, TakesTheDatesIntoTheInstantsYear) {
  System sys;
  DefineZone(sys.zones, "ZONE LON GMT 0 BST 1 26/03/29/01:00 26/10/25/01:00");
  ZoneRecord& lon = sys.zones.table[1];
  sys.zones.pc_zone() = lon;
  // The simulated clock went to 1993: every record's dates are there now.
  MoveDaylightDates(sys.zones, astro::YearIndex(Day(1993, 8, 15)), 1980, 31999);
  const struct {
    double t;
    double hours;
  } cases[] = {
      {Day(2026, 6, 21, 11), 1}, {Day(2026, 1, 15, 12), 0}, {Day(1993, 8, 15, 11), 1},
      {Day(1993, 12, 1, 12), 0}, {Day(2045, 7, 1, 12), 1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ZoneOffsetInItsYear(sys.astro, sys.overlay.place_longitudes, lon, c.t, 0),
                     c.hours / 24)
        << c.t;
  EXPECT_DOUBLE_EQ(ZoneOffset(lon, Day(2026, 6, 21, 11)), 0);  // the moved record alone
  // The PC clock reading June 2026, 12:00 summer time.
  EXPECT_DOUBLE_EQ(
      PcClockOffset(sys.zones, sys.astro, sys.overlay.place_longitudes, Day(2026, 6, 21, 12)),
      1.0 / 24);
  // Outside the DST year range the dates stay where they are.
  sys.astro.last_dst_year = 2000;
  EXPECT_DOUBLE_EQ(
      ZoneOffsetInItsYear(sys.astro, sys.overlay.place_longitudes, lon, Day(2026, 6, 21, 11), 0),
      0);
}

TEST(MoveDaylightDates, RespectsTheYearRangeAndTheLastMove) {
  const struct {
    int first, last, year_index;
    bool moved;
  } cases[] = {
      {1980, 31999, 2027, true}, {2027, 31999, 2027, false}, {2026, 31999, 2027, true},
      {1980, 2026, 2027, false}, {1980, 2027, 2027, true},
  };
  for (const auto& c : cases) {
    State zones;
    DefineZone(zones, "ZONE EST EST -5 EDT -4 93/03/14/07:00 93/11/07/06:00");
    const double before = zones.table[1].daylight_start;
    MoveDaylightDates(zones, c.year_index, c.first, c.last);
    EXPECT_EQ(zones.table[1].daylight_start != before, c.moved) << c.first << "/" << c.last;
  }
  State zones;
  DefineZone(zones, "ZONE EST EST -5 EDT -4 93/03/14/07:00 93/11/07/06:00");
  zones.last_move_year = 2027;
  MoveDaylightDates(zones, 2027, 1980, 31999);
  EXPECT_EQ(zones.table[1].daylight_start, Day(1993, 3, 14, 7));
}

}  // namespace
}  // namespace tvl::zones
