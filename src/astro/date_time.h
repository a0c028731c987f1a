#pragma once
// The one time value of the program, the day number, and the calendar record it is
// converted to and from (astro/calendar.h does the conversions).

#include <cstdint>

namespace tvl::astro {

// Days since Julian Date 1721409.5; the fraction is the time of day (0.5 = noon).
// DayNumber = Julian Date - 1721409.5, so 2000-01-01 00:00 is 730135.0.
using DayNumber = double;

// A calendar date and time of day, six 16-bit fields in this order.
struct DateTimeRecord {
  uint16_t second = 0;
  uint16_t minute = 0;
  uint16_t hour = 0;
  uint16_t day = 0;
  uint16_t month = 0;  // 1..12
  uint16_t year = 0;   // full year, e.g. 1994

  bool operator==(const DateTimeRecord&) const = default;
};

}  // namespace tvl::astro
