#include "zones/pc_zone.h"

#include <time.h>

#include "core/system.h"
#include "zones/state.h"
#include "zones/system_zone.h"
#include "zones/zone_table.h"

namespace tvl::zones {

ZoneRecord PcZoneFromSystem(int year) {
  return ZoneRecordOfYear(SurveyLocalZone(year), kPcZoneName);
}

void SetPcZoneFromSystem(System& sys) {
  tzset();
  const time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  sys.zones.pc_zone() = PcZoneFromSystem(tm.tm_year + 1900);
}

double PcZoneOffsetAtStartup(const State& zones, double clock_reading) {
  double o = 0;
  for (int i = 0; i < 2; ++i) o = ZoneOffset(zones.pc_zone(), clock_reading - o);
  return o;
}

}  // namespace tvl::zones
