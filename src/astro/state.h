#pragma once
// Run-time state of the astro subsystem, owned by the System record (core/system.h):
// the clock state that the time commands (T, F, R, U, DST) set and that ComposeClock
// turns into the displayed times, and the last sun and moon positions.

#include <cstdint>

#include "astro/date_time.h"

namespace tvl::astro {

// Results of the last SunAndMoon / AzElOf computation (degrees).
struct SunMoon {
  double sun_declination = 0;      // latitude of the sub-solar point
  double sun_longitude = 0;        // longitude of the sub-solar point, [-180, 180], east positive
  double sun_time_correction = 0;  // equation of time with the sign reversed (-E, degrees)
  double moon_declination = 0;     // latitude of the sub-lunar point
  double moon_longitude = 0;       // longitude of the sub-lunar point, [-180, 180]
  double moon_illuminated = 0;     // illuminated fraction of the disc, 0..1
  double sun_azimuth = 0;          // from the Here location, 0..360 from north through east
  double sun_elevation = 0;        // from the Here location, -90..90
};

struct State {
  // --- clock state set by the time commands ---
  double time_offset = 0;  // (days) added to the PC clock
  double fast_step = 0;    // (hours) added to fast_accumulation every main-loop pass; 0 = real time
  double fast_accumulation = 0;   // (hours) accumulated accelerated hours
  DayNumber fast_base = 0;        // frozen starting point while fast_step != 0
  double update_interval = 0;     // (seconds) between display updates; below 1 = no waiting
  uint8_t time_changed = 0;       // a time setting moved by more than 0.000001
  int16_t first_dst_year = 1980;  // daylight-saving dates are moved between these years
  int16_t last_dst_year = 31999;
  DateTimeRecord date_time_fields;  // the fields the T command fills
  // A time entered by `T` (local time of the local zone record), taken into `time_offset` by
  // the next ComposeClock, once the zone it is shown in is known.
  bool time_entered = false;
  DayNumber entered_time = 0;

  // --- computed by ReadPcClock and ComposeClock ---
  DayNumber pc_clock_reading = 0;  // last reading of the PC clock (the PC's own zone)
  uint32_t seconds_of_day = 0;     // that reading as hour*3600 + minute*60 + second
  DayNumber simulated_time = 0;    // the program's clock in the PC's own zone
  DayNumber universal_time = 0;    // simulated_time converted to UTC
  DayNumber local_time = 0;        // universal_time in the zone of the local zone record
  double pc_zone_offset = 0;       // (days) offset of the PC clock from universal time
  uint16_t current_year = 0;       // YearIndex of universal_time at the last display update

  // --- sun and moon ---
  bool moon_wanted = false;  // the moon series runs only when set (moon mode > 0)
  SunMoon sun_moon;
};

}  // namespace tvl::astro
