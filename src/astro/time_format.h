#pragma once
// The clock text of the panels: "yy/mm/dd hh:mm:ss" and its variants with weekday,
// month name, century and without seconds.

#include <array>
#include <string>

#include "astro/date_time.h"

namespace tvl::settings {
struct DisplayExtras;
}

namespace tvl::astro {

struct State;

// The name tables the texts use (the display commands may replace their entries).
struct TimeNames {
  const std::array<std::string, 7>& day_names;     // index 0 = Sunday
  const std::array<std::string, 12>& month_names;  // index 0 = January
};

// Formats d. With sync_seconds the shown second is first brought into step with
// pc_second (0..59), the second of the last PC clock reading, by moving d one second at a
// time towards it.
std::string FormatTime(const TimeNames& names, DayNumber d, bool month_name, bool century,
                       bool weekday, bool seconds, bool sync_seconds, int pc_second);

// The same with the name tables of the display commands and the second of the last PC
// clock reading (astro seconds_of_day).
std::string FormatTime(const settings::DisplayExtras& x, const State& a, DayNumber d,
                       bool month_name, bool century, bool weekday, bool seconds,
                       bool sync_seconds);

}  // namespace tvl::astro
