#include "zones/pc_zone.h"

#include <time.h>

#include "astro/calendar.h"
#include "core/system.h"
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

void SetPcZoneFromSystem(System& sys) {
  tzset();
  const time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  sys.zones.pc_zone() = PcZoneFromSystem(tm.tm_year + 1900);
}

void StartZones(System& sys) {
  State& zones = sys.zones;
  zones.table[0] = ZoneRecord{};  // "GMT", "GMT", "GMT", all numbers 0
  zones.pc_zone() = zones.table[0];
  zones.local_zone() = zones.table[0];
  SetPcZoneFromSystem(sys);
  LoadZoneTable(sys.zones);
}

void SettleZonesAtStartup(System& sys, double clock_reading) {
  const int year = astro::YearIndex(clock_reading);
  sys.astro.current_year = static_cast<uint16_t>(year);
  MoveDaylightDates(sys.zones, year, sys.astro.first_dst_year, sys.astro.last_dst_year);
  const double o = PcClockOffset(sys, clock_reading);
  sys.astro.pc_zone_offset = o;
  sys.astro.universal_time = clock_reading - o;
}

double ZoneOffsetInItsYear(const System& sys, const ZoneRecord& z, double t, int place) {
  return ZoneOffsetInItsYear(z, t, sys.astro.first_dst_year, sys.astro.last_dst_year,
                             sys.overlay.place_longitudes, place,
                             sys.astro.sun_moon.sun_time_correction);
}

double PcClockOffset(const System& sys, double clock_reading) {
  double o = 0;
  for (int i = 0; i < 2; ++i)
    o = ZoneOffsetInItsYear(sys, sys.zones.pc_zone(), clock_reading - o, 0);
  return o;
}

}  // namespace tvl::zones
