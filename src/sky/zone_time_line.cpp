// Zone clock texts: the panel's local-time line (and the station panel's time lines), and
// the small clocks beside place labels.

#include "sky/zone_time_line.h"

#include <cmath>

#include "astro/clock.h"
#include "astro/time_format.h"
#include "core/system.h"
#include "zones/zone_table.h"

namespace tvl::sky {

namespace {

constexpr size_t kLineLimit = 255;

const zones::ZoneRecord& ZoneEntry(const System& sys, int index) {
  // A zone index outside the table falls back to the built-in entry 0.
  if (index < 0 || index >= static_cast<int>(sys.zones.table.size())) index = 0;
  return sys.zones.table[index];
}

}  // namespace

std::string zone_time_line(const System& sys, astro::DayNumber time, const zones::ZoneRecord& zone,
                           bool sync, int place) {
  const auto& x = sys.commands.extras;
  const double offset = zones::ZoneOffset(zone, time, sys.overlay.place_longitudes, place,
                                          sys.astro.sun_moon.sun_time_correction);
  std::string line =
      astro::FormatTime(sys.commands.extras, sys.astro, time + offset, x.month_names_shown,
                        x.four_digit_year, x.day_names_shown, x.seconds_shown, sync) +
      " " + zones::ZoneName(zone, time);
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  return line;
}

std::string label_clock_text(const System& sys, int label_number, astro::DayNumber ut) {
  const auto& table = sys.overlay.label_table;
  const int n =
      label_number < 0 || label_number >= static_cast<int>(table.labels.size()) ? 0 : label_number;
  const overlay::Label& label = table.labels[n];
  const zones::ZoneRecord& zone = ZoneEntry(sys, label.zone);

  const astro::DayNumber t = ut + zones::ZoneOffset(zone, ut, sys.overlay.place_longitudes, n,
                                                    sys.astro.sun_moon.sun_time_correction);
  std::string text =
      astro::FormatTime(sys.commands.extras, sys.astro, t, false, false, false, false, false)
          .substr(9, 5);
  if (sys.commands.working.date_character != 0) {
    const double day = std::trunc(t), local_day = std::trunc(sys.astro.local_time);
    if (day > local_day) text[2] = 0x18;
    if (day < local_day) text[2] = 0x19;
  }
  if (label.time_mode == 2) {
    // Appended piece by piece: GCC 12 at -O3 takes " " + name for overlapping copies.
    text += ' ';
    text += zones::ZoneName(zone, ut);
  }
  return text;
}

}  // namespace tvl::sky
