/*
 * Formats the zone table for the text screen. ZoneListLine builds one fixed-width line per record.
 * ListZones first copies the PC and local zone records into the two entries after the defined
 * ones, then writes entries 0 through those two. The copy happens even without a console.
 */
#include "zones/zone_list.h"

#include <cstdio>

#include "astro/time_format.h"
#include "platform/text_console.h"
#include "settings/display_settings.h"
#include "zones/state.h"

namespace tvl::zones {

std::string ZoneListLine(const settings::DisplayExtras& x, const astro::State& a, int index,
                         const ZoneRecord& z) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%4d%8s%8s%8s%7.2f%7.2f", index, z.zone_name.c_str(),
                z.standard_name.c_str(), z.daylight_name.c_str(), z.standard_offset,
                z.daylight_offset);
  std::string line = buf;
  // A zero start date means no daylight saving, so the line then ends after the offsets.
  if (z.daylight_start != 0) {
    const auto date = [&x, &a](double d) {
      return astro::FormatTime(x, a, d, x.month_names_shown, x.four_digit_year, x.day_names_shown,
                               x.seconds_shown, false);
    };
    line += "  " + date(z.daylight_start) + "-" + date(z.daylight_end);
  }
  return line;
}

void ListZones(State& zones, const settings::DisplayExtras& x, const astro::State& a,
               platform::TextConsole* console) {
  const int n = zones.zone_count;
  // These two entries are overwritten on every call, so whatever they held before is replaced.
  zones.table[n + 1] = zones.pc_zone();
  zones.table[n + 2] = zones.local_zone();
  if (console == nullptr) return;
  for (int i = 0; i <= n + 2; ++i) console->WriteLn(ZoneListLine(x, a, i, zones.table[i]));
}

}  // namespace tvl::zones
