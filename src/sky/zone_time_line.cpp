// Zone clock texts: the panel's local-time line (and the station panel's time lines), and
// the small clocks beside place labels.

#include "sky/zone_time_line.h"

#include <cmath>

#include "astro/clock.h"
#include "astro/state.h"
#include "astro/time_format.h"
#include "settings/display_settings.h"
#include "zones/state.h"
#include "zones/zone_table.h"

namespace tvl::sky {

namespace {

constexpr size_t kLineLimit = 255;

const zones::ZoneRecord& ZoneEntry(const zones::State& zones, int index) {
  // A zone index outside the table falls back to the built-in entry 0.
  if (index < 0 || index >= static_cast<int>(zones.table.size())) index = 0;
  return zones.table[index];
}

}  // namespace

std::string zone_time_line(const ZoneClockParts& parts, astro::DayNumber time,
                           const zones::ZoneRecord& zone, bool sync, int place) {
  const settings::DisplayExtras& x = parts.extras;
  const double offset = zones::ZoneOffset(zone, time, parts.place_longitudes, place,
                                          parts.astro.sun_moon.sun_time_correction);
  std::string line =
      astro::FormatTime(x, parts.astro, time + offset, x.month_names_shown, x.four_digit_year,
                         x.day_names_shown, x.seconds_shown, sync) +
      " " + zones::ZoneName(zone, time);
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  return line;
}

std::string label_clock_text(const ZoneClockParts& parts, int label_number, uint8_t zone_index,
                             uint8_t time_mode, astro::DayNumber ut) {
  const int n = label_number < 0 || label_number >= static_cast<int>(parts.place_longitudes.size())
                    ? 0
                    : label_number;
  const zones::ZoneRecord& zone = ZoneEntry(parts.zones, zone_index);

  const astro::DayNumber t = ut + zones::ZoneOffset(zone, ut, parts.place_longitudes, n,
                                                    parts.astro.sun_moon.sun_time_correction);
  std::string text =
      astro::FormatTime(parts.extras, parts.astro, t, false, false, false, false, false)
          .substr(9, 5);
  if (parts.date_character != 0) {
    const double day = std::trunc(t), local_day = std::trunc(parts.astro.local_time);
    if (day > local_day) text[2] = 0x18;
    if (day < local_day) text[2] = 0x19;
  }
  if (time_mode == 2) {
    // Appended piece by piece: GCC 12 at -O3 takes " " + name for overlapping copies.
    text += ' ';
    text += zones::ZoneName(zone, ut);
  }
  return text;
}

}  // namespace tvl::sky
