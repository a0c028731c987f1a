#pragma once
// The zone table's operations: defining a zone from a `ZONE` line, finding a zone by name,
// the offset and name in force at an instant, and moving the daylight-saving dates into the
// current year.

#include <span>
#include <string_view>

#include "zones/state.h"
#include "zones/zone_record.h"

namespace tvl::zones {

// Parses a `ZONE` line ("ZONE EST EST -5 EDT -4 93/04/04/02:00 93/10/31/02:00") and stores
// the zone into the table: it replaces the last entry of the same name, or takes the next
// free entry, or (table full) replaces entry 120.
void DefineZone(State& zones, std::string_view line);

// The last entry 1..zone_count whose name equals the first word of `text` exactly (after an
// upper-case "PCZONE" prefix, when the text begins with one), or 0.
int FindZone(const State& zones, std::string_view text);

// Whether daylight time is in force at universal time t (day number). For the system's zone
// (ZoneRecord::system_zone) this, the offset and the name come from the system's time-zone
// database at t, in any year.
bool DaylightInForce(const ZoneRecord& z, double t);

// Inputs of a solar-time zone: the place's longitude (degrees east) and the sun's time
// correction, the equation of time with its sign reversed (degrees).
struct SolarTime {
  double longitude_deg = 0;
  double sun_time_correction_deg = 0;
};

// The offset in force at universal time t (day number), as a fraction of a day.
double ZoneOffset(const ZoneRecord& z, double t, const SolarTime& solar = {});
// The same for the program: a solar-time zone takes the longitude stored for place number
// `place` in `place_longitudes` by the last refresh (0 for the display update, a label's
// number for its clock) and the sun's time correction of the last sun position (degrees).
double ZoneOffset(const ZoneRecord& z, double t, std::span<const double> place_longitudes,
                  int place, double sun_time_correction_deg);

// The offset at universal time t with the record's daylight dates moved into t's year, as
// MoveDaylightDates would move them once the clock reaches that year (within the `DST` year
// range): for an instant other than the displayed one, such as the real time of the PC clock
// while the simulated clock stands in another year, or a time being entered.
double ZoneOffsetInItsYear(const ZoneRecord& z, double t, int first_dst_year, int last_dst_year,
                           std::span<const double> place_longitudes, int place,
                           double sun_time_correction_deg);

// The standard or daylight name in force at universal time t.
std::string ZoneName(const ZoneRecord& z, double t);

// Moves every non-zero daylight date of entries 1..zone_count, the local zone record and the
// PC zone record into year index y (calendar year + 1), keeping time of day and weekday;
// nothing happens when y equals the year of the last move or lies outside
// (first_dst_year, last_dst_year].
void MoveDaylightDates(State& zones, int year_index, int first_dst_year, int last_dst_year);

}  // namespace tvl::zones
