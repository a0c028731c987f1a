#pragma once
// INTERIM: the calendar functions the zone code needs (day numbers, year index, moving a date
// into another year, date formatting). They are replaced by the astro subsystem's versions
// as soon as those are available; until then these follow the same definitions.

#include <cstdint>
#include <string>

namespace tvl::zones::cal {

struct DateTime {
  int16_t second = 0, minute = 0, hour = 0, day = 0, month = 0, year = 0;
};

double day_number_of(const DateTime& r);
DateTime calendar_of(double d);
int year_index(double d);
double move_to_year(double d, int y);
std::string format_time(double d, bool month_name, bool century, bool weekday, bool seconds);

}  // namespace tvl::zones::cal
