#pragma once
// A clock line for a time zone: the formatted time in the zone and the zone's current name.

#include <string>

#include "astro/date_time.h"

namespace tvl {
struct System;
namespace zones {
struct ZoneRecord;
}
}  // namespace tvl

namespace tvl::sky {

// FormatTime of `time` (universal) plus the zone's offset, with the display switches and
// the given sync, then a blank and the zone's name in force; at most 255 characters. A
// solar-time zone takes the longitude of place number `place`.
std::string zone_time_line(const System& sys, astro::DayNumber time, const zones::ZoneRecord& zone,
                           bool sync, int place);

// The clock beside label `label_number` of the label table at universal time `ut`: "hh:mm"
// in the label's zone, the ":" replaced by 0x18 or 0x19 when `date character` is set and
// the label's date is ahead of or behind the local date, and for time mode 2 a blank and
// the zone's name in force.
std::string label_clock_text(const System& sys, int label_number, astro::DayNumber ut);

}  // namespace tvl::sky
