#pragma once
// The PC zone: the zone of the machine's own clock. At start-up it is built from the system's
// time-zone setting (its names, standard and daylight offsets and this year's changes); a
// `PCZONE` command in a command file replaces it afterwards.

#include <span>

namespace tvl::astro {
struct State;
}

namespace tvl::zones {

struct State;
struct ZoneRecord;

// The zone name the PC zone record gets when it is built from the system's zone.
inline constexpr const char* kPcZoneName = "PC";

// The PC zone record for `year` from the process's time-zone setting (TZ, /etc/localtime),
// marked as the system's zone.
ZoneRecord PcZoneFromSystem(int year);

// Start-up: sets the PC zone record from the system's zone for the current year (the year of
// the system's local clock now).
void SetPcZoneFromSystem(State& zones);

// Start-up, before the command files: entry 0 becomes the built-in "GMT" zone and is copied
// into the PC and local zone records; the PC zone record is then built from the system's
// zone (so that a `PCZONE` command can still replace it); the zone table is loaded from
// "tvlzones.bin" or "tvlzones.dat" in the working directory.
void StartZones(State& zones);

// Start-up, after the command files: the daylight-saving dates are moved into the year of the
// clock reading (a day number in the PC's own zone), the PC zone offset is found
// (PcClockOffset) and universal time follows from it; the year, the offset and universal time
// are written to the clock's state.
void SettleZonesAtStartup(State& zones, astro::State& astro,
                          std::span<const double> place_longitudes, double clock_reading);

// The offset (days) of a PC clock reading from universal time: the PC zone's offset at the
// instant the reading shows, found twice in a row as at start-up. The PC clock always shows
// the real time, so the offset is that of the reading's own year (ZoneOffsetInItsYear),
// whatever year the simulated clock stands in; for the system's zone it comes from the
// system's time-zone database.
// Each round takes the offset at the reading minus the offset found before, so that a reading
// close to a daylight-saving change settles.
double PcClockOffset(const State& zones, const astro::State& astro,
                     std::span<const double> place_longitudes, double clock_reading);

// ZoneOffsetInItsYear with the `DST` year range and the sun's time correction of the clock's
// state, and the longitudes of the places of the last refresh (for solar-time zones).
double ZoneOffsetInItsYear(const astro::State& astro, std::span<const double> place_longitudes,
                           const ZoneRecord& z, double t, int place);

}  // namespace tvl::zones
