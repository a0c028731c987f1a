// Day numbers, calendar dates, year index, moving dates between years, weekdays.

#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/day.h"

namespace tvl::astro {
namespace {

using test::Date;

struct DayNumberCase {
  DateTimeRecord date;
  double day_number;
};

TEST(DayNumberOf, ReferenceDates) {
  const DayNumberCase cases[] = {
      {Date(2000, 1, 1), 730135.0},
      {Date(1582, 10, 15), 577751.0},
      {Date(1582, 10, 4), 577750.0},  // the Julian day before the reform
      {Date(2000, 1, 1, 12), 730135.5},
      {Date(2000, 1, 1, 18), 730135.75},
      {Date(1990, 1, 1), 726483.0},
      {Date(1899, 12, 31, 12), 693610.5},  // 1900 January 0.5
      {Date(2000, 3, 1), 730195.0},        // 2000 is a leap year: 31 + 29 days after 1 January
      {Date(2100, 3, 1), 766719.0},        // 2100 is not
      {Date(1, 1, 1), 14.0},               // Julian calendar: JD 1721423.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.date.year << "-" << c.date.month << "-" << c.date.day << " " << c.date.hour);
    EXPECT_NEAR(DayNumberOf(c.date), c.day_number, 1e-9);
  }
}

struct CalendarCase {
  double day_number;
  DateTimeRecord date;
};

TEST(CalendarOf, RoundsToTheNearestSecond) {
  const CalendarCase cases[] = {
      {730135.0, Date(2000, 1, 1)},
      {730135.99999, Date(2000, 1, 1, 23, 59, 59)},
      {730136.0 - 0.5 / 86400.0, Date(2000, 1, 2, 0, 0, 0)},     // half a second before midnight
      {730136.0 - 0.6 / 86400.0, Date(2000, 1, 1, 23, 59, 59)},  // a little more than half a second
      {730135.5, Date(2000, 1, 1, 12)},
      {730135.0 + 48461.0 / 86400.0, Date(2000, 1, 1, 13, 27, 41)},
      {577751.0, Date(1582, 10, 15)},
      {577750.0, Date(1582, 10, 4)},
      {14.0, Date(1, 1, 1)},
      {766718.0, Date(2100, 2, 28)},  // not 29: 2100 is no leap year
      {766719.0, Date(2100, 3, 1)},
      {730194.0, Date(2000, 2, 29)},  // 2000 is one
      {693610.5, Date(1899, 12, 31, 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "day number " << c.day_number);
    EXPECT_EQ(CalendarOf(c.day_number), c.date);
  }
}

// Every day from 1583 to 2400 at a few times of day survives the round trip.
TEST(CalendarOf, RoundTripsEveryDayFrom1583To2400) {
  const double first = DayNumberOf(Date(1583, 1, 1));
  const double last = DayNumberOf(Date(2400, 12, 31));
  const int seconds[] = {0, 1, 43199, 43200, 86399};
  int failures = 0;
  for (double d = first; d <= last; d += 1.0) {
    for (int s : seconds) {
      const double t = d + s / 86400.0;
      const DateTimeRecord r = CalendarOf(t);
      const double back = DayNumberOf(r);
      if (std::fabs(back - t) > 1e-7 && ++failures < 5)
        ADD_FAILURE() << "day number " << t << " came back as " << back;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Walking forward one day at a time steps through the calendar without gaps or repeats.
TEST(CalendarOf, ConsecutiveDaysAreConsecutiveDates) {
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  DateTimeRecord expected = Date(1583, 1, 1);
  for (double d = DayNumberOf(expected); expected.year <= 2400; d += 1.0) {
    ASSERT_EQ(CalendarOf(d), expected) << "day number " << d;
    const int y = expected.year;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int days = kDaysInMonth[expected.month - 1] + (expected.month == 2 && leap ? 1 : 0);
    if (++expected.day > days) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(YearIndex, IsTheYearPlusOneFrom1900To2100) {
  EXPECT_EQ(YearIndex(DayNumberOf(Date(2000, 1, 1))), 2001);
  EXPECT_EQ(YearIndex(DayNumberOf(Date(2000, 12, 31, 23, 59, 59))), 2001);
  for (int y = 1900; y <= 2100; ++y) {
    for (const auto& r : {Date(y, 1, 1), Date(y, 6, 30, 12), Date(y, 12, 31, 23, 59, 59)}) {
      ASSERT_EQ(YearIndex(DayNumberOf(r)), y + 1) << y << "-" << r.month << "-" << r.day;
    }
  }
}

TEST(Weekday, KnownDays) {
  struct {
    DateTimeRecord date;
    int weekday;
  } const cases[] = {
      {Date(2000, 1, 1), 6},           // Saturday
      {Date(2000, 1, 2, 23, 59), 0},   // Sunday
      {Date(1582, 10, 15), 5},         // Friday, first Gregorian day
      {Date(1582, 10, 4), 4},          // Thursday, last Julian day
      {Date(1993, 8, 15, 12, 30), 0},  // Sunday
      {Date(2026, 12, 12), 6},         // Saturday
  };
  for (const auto& c : cases) EXPECT_EQ(WeekdayOf(DayNumberOf(c.date)), c.weekday) << c.date.year;
}

struct MoveCase {
  DateTimeRecord from;
  int to_year_index;
  DateTimeRecord expected;
};

TEST(MoveToYear, KeepsWeekdayAndTimeOfDay) {
  const MoveCase cases[] = {
      // First Sunday of April 1993, 02:00 -> first Sunday of April 1994 / 2000.
      {Date(1993, 4, 4, 2), 1995, Date(1994, 4, 3, 2)},
      {Date(1993, 4, 4, 2), 2001, Date(2000, 4, 2, 2)},
      // Last Sunday of October 1993 -> last Sunday of October 2000.
      {Date(1993, 10, 31, 2), 2001, Date(2000, 10, 29, 2)},
      // A year index below 100 counts from 1900: 95 is 1995, i.e. the year 1994.
      {Date(1993, 4, 4, 2), 95, Date(1994, 4, 3, 2)},
      // Same year: unchanged.
      {Date(2000, 3, 26, 1), 2001, Date(2000, 3, 26, 1)},
  };
  for (const auto& c : cases) {
    const double moved = MoveToYear(DayNumberOf(c.from), c.to_year_index);
    EXPECT_EQ(CalendarOf(moved), c.expected)
        << c.from.year << "-" << c.from.month << "-" << c.from.day << " to " << c.to_year_index;
    EXPECT_EQ(WeekdayOf(moved), WeekdayOf(DayNumberOf(c.from)));
  }
}

// The moved date always lies within three days of the same calendar date.
TEST(MoveToYear, StaysWithinThreeDays) {
  for (int y = 1990; y <= 2060; ++y) {
    const double from = DayNumberOf(Date(1993, 6, 15, 3, 30));
    const double moved = MoveToYear(from, y + 1);
    const double same_date = DayNumberOf(Date(y, 6, 15, 3, 30));
    EXPECT_LE(std::fabs(moved - same_date), 3.0 + 1e-9) << y;
    EXPECT_EQ(WeekdayOf(moved), WeekdayOf(from)) << y;
  }
}

}  // namespace
}  // namespace tvl::astro
