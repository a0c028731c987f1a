// FormatTime: every switch, the sync-seconds step, and the System overload.

#include "astro/time_format.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "core/system.h"
#include "settings/display_settings.h"

namespace tvl::astro {
namespace {

// A default DisplayExtras supplies the day and month name tables. The tests below expect Saturday
// at index 6 of the day names and January at index 0 of the month names.
const settings::DisplayExtras kExtras;
const TimeNames kNames{kExtras.day_names, kExtras.month_names};

// 2000-01-01 13:27:41, a Saturday.
const double kT = 730135.0 + (13 * 3600 + 27 * 60 + 41) / 86400.0;

// The four flags are passed to FormatTime in this order, after the names and the time.
struct SwitchCase {
  bool month_name, century, weekday, seconds;
  const char* text;
};

// month_name swaps "01/01" with slashes for "Jan 01" with spaces. century prints 2000 instead of
// 00. weekday puts the day name before the time. seconds appends ":41".
TEST(FormatTime, EverySwitchCombination) {
  const SwitchCase cases[] = {
      {false, false, false, false, "00/01/01 13:27"},
      {false, false, false, true, "00/01/01 13:27:41"},
      {false, false, true, false, "00/01/01 Sat 13:27"},
      {false, false, true, true, "00/01/01 Sat 13:27:41"},
      {false, true, false, false, "2000/01/01 13:27"},
      {false, true, false, true, "2000/01/01 13:27:41"},
      {false, true, true, true, "2000/01/01 Sat 13:27:41"},
      {true, false, false, false, "00 Jan 01 13:27"},
      {true, false, false, true, "00 Jan 01 13:27:41"},
      {true, false, true, true, "00 Jan 01 Sat 13:27:41"},
      {true, true, false, true, "2000 Jan 01 13:27:41"},
      {true, true, true, false, "2000 Jan 01 Sat 13:27"},
      {true, true, true, true, "2000 Jan 01 Sat 13:27:41"},
  };
  for (const auto& c : cases) {
    // The seventh argument, false, turns sync-seconds off, so the trailing 0 for the PC second has
    // no effect here.
    EXPECT_EQ(FormatTime(kNames, kT, c.month_name, c.century, c.weekday, c.seconds, false, 0),
              c.text);
  }
}

TEST(FormatTime, FieldsAreTheLastTwoDigitsZeroPadded) {
  // DateTimeRecord lists seconds, minutes, hours, day, month, year, so {5, 4, 3, 2, 11, 1994} is
  // 1994-11-02 03:04:05.
  DateTimeRecord r{5, 4, 3, 2, 11, 1994};
  EXPECT_EQ(FormatTime(kNames, DayNumberOf(r), true, true, true, true, false, 0),
            "1994 Nov 02 Wed 03:04:05");
  r = {0, 0, 0, 9, 9, 2105};
  EXPECT_EQ(FormatTime(kNames, DayNumberOf(r), false, true, false, true, false, 0),
            "2105/09/09 00:00:00");
  r = {59, 59, 23, 31, 12, 1899};
  // Without century only the last two digits of the year show, so 1899 prints as 99.
  EXPECT_EQ(FormatTime(kNames, DayNumberOf(r), false, false, false, true, false, 0),
            "99/12/31 23:59:59");
}

TEST(FormatTime, NamesComeFromTheTables) {
  settings::DisplayExtras x;
  x.day_names[6] = "Samstag";
  x.month_names[0] = "Januar";
  const TimeNames names{x.day_names, x.month_names};
  EXPECT_EQ(FormatTime(names, kT, true, true, true, true, false, 0),
            "2000 Januar 01 Samstag 13:27:41");
  // An entry holds 8 characters, so "Sonnabend-lang" shows as "Sonnaben". This expectation also
  // relies on names reflecting the table as it is when FormatTime runs.
  x.day_names[6] = "Sonnabend-lang";  // longer than the 8 characters an entry holds
  EXPECT_EQ(FormatTime(names, kT, false, false, true, false, false, 0), "00/01/01 Sonnaben 13:27");
}

struct SyncCase {
  // The PC clock's seconds of day. Only its value modulo 60 is compared with the shown second.
  int pc_second;
  const char* text;
};

// The shown second follows the PC clock's second by moving at most 30 seconds either way.
TEST(FormatTime, SyncSecondsStepsTowardsThePcSecond) {
  // The shown second is 41. For PC second 10, going back would take 31 seconds, which exceeds 30,
  // so the shown time goes forward 29 into the next minute, giving 13:28:10. For 0, it goes
  // forward 19 seconds to 13:28:00.
  const SyncCase cases[] = {
      {41, "00/01/01 13:27:41"},                              // already in step
      {40, "00/01/01 13:27:40"},                              // one back
      {45, "00/01/01 13:27:45"},                              // four forward
      {11, "00/01/01 13:27:11"},                              // 30 back
      {10, "00/01/01 13:28:10"},                              // 31 back is 29 forward
      {0, "00/01/01 13:28:00"},   {59, "00/01/01 13:27:59"},  // 18 forward
      {119, "00/01/01 13:27:59"},                             // seconds of day modulo 60
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTime(kNames, kT, false, false, false, true, true, c.pc_second), c.text)
        << c.pc_second;
  }
}

// Syncing across midnight also moves the date and the weekday.
TEST(FormatTime, SyncAcrossMidnightMovesTheDate) {
  // 730136.0 is 2000-01-02 00:00, so subtracting two seconds gives 23:59:58. Syncing to PC second
  // 3 moves it forward 5 seconds, across midnight, so the date and weekday change with it.
  const double just_before = 730136.0 - 2.0 / 86400.0;  // 2000-01-01 23:59:58
  EXPECT_EQ(FormatTime(kNames, just_before, true, true, true, true, true, 3),
            "2000 Jan 02 Sun 00:00:03");
  EXPECT_EQ(FormatTime(kNames, just_before, true, true, true, true, false, 3),
            "2000 Jan 01 Sat 23:59:58");
}

// Half a second before midnight rounds to the next day, weekday included.
TEST(FormatTime, RoundedMidnightShowsTheNextDaysWeekday) {
  // 0.4 seconds before midnight rounds up to 00:00:00. The date and weekday follow the rounded
  // value, not the unrounded one.
  EXPECT_EQ(FormatTime(kNames, 730136.0 - 0.4 / 86400.0, false, false, true, true, false, 0),
            "00/01/02 Sun 00:00:00");
}

// This overload takes the names from extras and the PC second from astro.seconds_of_day. Here that
// is 13:27:44, so with sync on (the last flag) the shown second becomes 44, and with sync off it
// stays 41.
TEST(FormatTime, SystemOverloadReadsNamesAndPcSecond) {
  System sys;
  sys.commands.extras.month_names[0] = "JAN";
  sys.astro.seconds_of_day = 13 * 3600 + 27 * 60 + 44;
  EXPECT_EQ(FormatTime(sys.commands.extras, sys.astro, kT, true, false, false, true, true),
            "00 JAN 01 13:27:44");
  EXPECT_EQ(FormatTime(sys.commands.extras, sys.astro, kT, true, false, false, true, false),
            "00 JAN 01 13:27:41");
}

}  // namespace
}  // namespace tvl::astro
