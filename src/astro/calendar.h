#pragma once
// Calendar dates and day numbers: the Gregorian calendar from 1582-10-15 on, the Julian
// calendar before it. After Meeus, Astronomical Formulae for Calculators, ch. 3 (Julian Day
// and calendar date), shifted so that day number 0 is Julian Date 1721409.5.

#include <cstdint>

#include "astro/date_time.h"

namespace tvl::astro {

// The day number of a calendar date and time.
DayNumber DayNumberOf(const DateTimeRecord& r);

// The calendar date and time of a day number, rounded to the nearest second.
DateTimeRecord CalendarOf(DayNumber d);

// Trunc((Int(d) + 365) / 365.25) + 1: the calendar year plus one for every date of
// 1900-2100. The zone code compares this "year index" with the daylight-saving years.
uint16_t YearIndex(DayNumber d);

// The same calendar position as d in year index y (a y below 100 means 1900 + y), moved
// to the nearest day with the same weekday as d.
DayNumber MoveToYear(DayNumber d, int y);

// Weekday of a day number: 0 = Sunday .. 6 = Saturday.
int WeekdayOf(DayNumber d);

}  // namespace tvl::astro
