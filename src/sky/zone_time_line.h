#pragma once
// A clock line for a time zone: the formatted time in the zone and the zone's current name.

#include <cstdint>
#include <span>
#include <string>

#include "astro/date_time.h"

namespace tvl {
namespace astro {
struct State;
}
namespace settings {
struct DisplayExtras;
}
namespace zones {
struct State;
struct ZoneRecord;
}  // namespace zones
}  // namespace tvl

namespace tvl::sky {

// What the zone clocks read: the display switches (names, year digits, seconds) and the
// `date character` setting, the clock (the PC's second, the local time, the sun's time
// correction), the zone table, and the longitudes of the places of the last refresh (by
// label number), which solar-time zones take.
struct ZoneClockParts {
  const settings::DisplayExtras& extras;
  uint8_t date_character = 0;
  const astro::State& astro;
  const zones::State& zones;
  std::span<const double> place_longitudes;
};

// FormatTime of `time` (universal) plus the zone's offset, with the display switches and
// the given sync, then a blank and the zone's name in force; at most 255 characters. A
// solar-time zone takes the longitude of place number `place`.
std::string zone_time_line(const ZoneClockParts& parts, astro::DayNumber time,
                           const zones::ZoneRecord& zone, bool sync, int place);

// The clock beside label `label_number` (whose zone table index and time mode are given) at
// universal time `ut`: "hh:mm" in the label's zone, the ":" replaced by 0x18 or 0x19 when
// `date character` is set and the label's date is ahead of or behind the local date, and for
// time mode 2 a blank and the zone's name in force. A zone index outside the table reads
// entry 0.
std::string label_clock_text(const ZoneClockParts& parts, int label_number, uint8_t zone_index,
                             uint8_t time_mode, astro::DayNumber ut);

}  // namespace tvl::sky
