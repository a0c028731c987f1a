// The local-time line and the label clocks.

#include "sky/zone_time_line.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "core/system.h"
#include "sky/display_update.h"
#include "zones/zone_table.h"

namespace tvl::sky {
namespace {

// 2000-07-01 13:27:41 UT.
const double kUt = astro::DayNumberOf(astro::DateTimeRecord{41, 27, 13, 1, 7, 2000});

// The fixture's table already holds entry 0 before these four are added, and the tests show it
// printing as GMT. The trailing numbers are the table positions that the tests pass to
// zone_time_line.
struct ZoneLineFixture : ::testing::Test {
  System sys;
  ZoneLineFixture() {
    // On 2000-07-01 the instant lies between the two switch dates, so the daylight offset -4
    // applies: 13:27 - 4 h = 09:27 EDT.
    zones::DefineZone(sys.zones, "ZONE EST EST -5 EDT -4 00/04/02/07:00 00/10/29/06:00");   // 1
    zones::DefineZone(sys.zones, "ZONE JST JST 9");                                         // 2
    // July is outside the October-to-March summer span, so the standard offset 12 applies: 13:27 +
    // 12 h = 25:27, which prints as 01:27 on July 2.
    zones::DefineZone(sys.zones, "ZONE NZ NZST 12 NZDT 13 00/10/01/14:00 00/03/18/14:00");  // 3
    zones::DefineZone(sys.zones, "ZONE SOL SOLAR 99.9");                                    // 4
  }
};

TEST_F(ZoneLineFixture, ZoneTimeLineWithTheDisplaySwitches) {
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[0], false, 0),
            "00/07/01 13:27:41 GMT");
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[1], false, 0),
            "00/07/01 09:27:41 EDT");
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[2], false, 0),
            "00/07/01 22:27:41 JST");
  // These extras switch the line from the short numeric date to a four-digit year with month and
  // day names, and the following call drops the seconds.
  auto& x = sys.commands.extras;
  x.month_names_shown = x.day_names_shown = x.four_digit_year = true;
  x.seconds_shown = false;
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[3], false, 0),
            "2000 Jul 02 Sun 01:27 NZST");
  x.seconds_shown = true;
  // With the fourth argument true, the seconds come from seconds_of_day (13*3600 + 27*60 + 50 =
  // 48470, so :50), while the hour and minute still come from kUt in JST.
  sys.astro.seconds_of_day = 13 * 3600 + 27 * 60 + 50;  // the PC's second is 50
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[2], true, 0),
            "2000 Jul 01 Sat 22:27:50 JST");
}

TEST_F(ZoneLineFixture, SolarZoneUsesThePlaceLongitude) {
  sys.overlay.place_longitudes[0] = 0;
  sys.overlay.place_longitudes[7] = -90;
  // The correction is zeroed so that only the place longitude moves the solar clock.
  sys.astro.sun_moon.sun_time_correction = 0;
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[4], false, 0),
            "00/07/01 13:27:41 SOLAR");
  // Place 7 at -90 degrees is 90/15 = 6 hours behind, so 13:27 becomes 07:27.
  EXPECT_EQ(zone_time_line(ZoneClockPartsOf(sys), kUt, sys.zones.table[4], false, 7),
            "00/07/01 07:27:41 SOLAR");
}

struct ClockCase {
  uint8_t zone, time_mode, date_character;
  const char* text;
};

TEST_F(ZoneLineFixture, LabelClocks) {
  // label_clock_text compares the label zone's date with the local date. When date_character is
  // set and the two differ, the colon becomes \x18 for a zone ahead and \x19 for a zone behind.
  sys.astro.local_time = kUt;  // local zone UT: 2000-07-01
  const ClockCase cases[] = {
      {0, 1, 0, "13:27"},
      {2, 1, 0, "22:27"},
      {1, 2, 0, "09:27 EDT"},
      {3, 1, 0, "01:27"},  // the next day in New Zealand
      {3, 1, 1,
       "01\x18"
       "27"},  // ... marked when the date character is set
      {3, 2, 1,
       "01\x18"
       "27 NZST"},
      {2, 1, 1, "22:27"},    // same date
      {200, 1, 0, "13:27"},  // an index outside the table reads entry 0
  };
  // Labels are filled from index 1, and n also tags any failure with its case.
  int n = 1;
  for (const auto& c : cases) {
    overlay::Label& l = sys.overlay.label_table.labels[n];
    l.zone = c.zone;
    l.time_mode = c.time_mode;
    sys.commands.working.date_character = c.date_character;
    EXPECT_EQ(label_clock_text(ZoneClockPartsOf(sys), n, l.zone, l.time_mode, kUt), c.text) << n;
    ++n;
  }
}

TEST_F(ZoneLineFixture, LabelClockBehindTheLocalDate) {
  // kUt + 12 h is 01:27 on July 2 in local time, while EDT is still at 09:27 on July 1. The zone
  // is a day behind, so the colon is replaced by \x19.
  sys.astro.local_time = kUt + 12.0 / 24;  // local date 2000-07-02 (01:27)
  sys.commands.working.date_character = 1;
  overlay::Label& l = sys.overlay.label_table.labels[1];
  l.zone = 1;  // EDT: 2000-07-01 09:27
  l.time_mode = 1;
  EXPECT_EQ(label_clock_text(ZoneClockPartsOf(sys), 1, l.zone, l.time_mode, kUt),
            "09\x19"
            "27");
}

}  // namespace
}  // namespace tvl::sky
