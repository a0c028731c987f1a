/*
 * Sets up the zone table at start-up and derives the PC clock's offset from universal time.
 * StartZones resets entry 0 and copies it into the PC and local records, then replaces the PC
 * record with a survey of the system zone for the local year before the table file is loaded.
 * After the command files, SettleZonesAtStartup stores the year, the offset and universal time in
 * the clock state. PcClockOffset starts from offset 0 and runs two passes, each taking the PC
 * zone's offset at the reading minus the previous pass's offset.
 */
#include "zones/pc_zone.h"

#include <time.h>

#include "astro/calendar.h"
#include "astro/state.h"
#include "zones/state.h"
#include "zones/system_zone.h"
#include "zones/zone_files.h"
#include "zones/zone_table.h"

namespace tvl::zones {

ZoneRecord PcZoneFromSystem(int year) {
  ZoneRecord z = ZoneRecordOfYear(SurveyLocalZone(year), kPcZoneName);
  z.system_zone = true;
  return z;
}

void SetPcZoneFromSystem(State& zones) {
  // localtime_r is not required to read TZ itself, so tzset runs first to pick up the current
  // setting.
  tzset();
  const time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  zones.pc_zone() = PcZoneFromSystem(tm.tm_year + 1900);
}

void StartZones(State& zones) {
  zones.table[0] = ZoneRecord{};  // "GMT", "GMT", "GMT", all numbers 0
  zones.pc_zone() = zones.table[0];
  zones.local_zone() = zones.table[0];
  SetPcZoneFromSystem(zones);
  LoadZoneTable(zones);
}

void SettleZonesAtStartup(State& zones, astro::State& astro,
                          std::span<const double> place_longitudes, double clock_reading) {
  const int year = astro::YearIndex(clock_reading);
  astro.current_year = static_cast<uint16_t>(year);
  MoveDaylightDates(zones, year, astro.first_dst_year, astro.last_dst_year);
  const double o = PcClockOffset(zones, astro, place_longitudes, clock_reading);
  astro.pc_zone_offset = o;
  astro.universal_time = clock_reading - o;
}

double ZoneOffsetInItsYear(const astro::State& astro, std::span<const double> place_longitudes,
                           const ZoneRecord& z, double t, int place) {
  return ZoneOffsetInItsYear(z, t, astro.first_dst_year, astro.last_dst_year, place_longitudes,
                             place, astro.sun_moon.sun_time_correction);
}

double PcClockOffset(const State& zones, const astro::State& astro,
                     std::span<const double> place_longitudes, double clock_reading) {
  double o = 0;
  for (int i = 0; i < 2; ++i)
    o = ZoneOffsetInItsYear(astro, place_longitudes, zones.pc_zone(), clock_reading - o, 0);
  return o;
}

}  // namespace tvl::zones
