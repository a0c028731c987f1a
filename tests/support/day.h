#pragma once
// A calendar date and time of day as a record, and its day number, for writing cases and
// expected values in tables.

#include <cstdint>

#include "astro/calendar.h"

namespace tvl::test {

inline astro::DateTimeRecord Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(y);
  r.month = static_cast<uint16_t>(mo);
  r.day = static_cast<uint16_t>(d);
  r.hour = static_cast<uint16_t>(h);
  r.minute = static_cast<uint16_t>(mi);
  r.second = static_cast<uint16_t>(s);
  return r;
}

inline double Day(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return astro::DayNumberOf(Date(y, mo, d, h, mi, s));
}

}  // namespace tvl::test
