#pragma once
// The program's clock: reading the PC clock, composing the simulated, universal and local
// times from it and the clock state of the time commands, and pacing the display updates.

#include <cstdint>
#include <functional>

#include "astro/date_time.h"

namespace tvl {
struct System;
}

namespace tvl::astro {

// Reads the PC's local date and time (hundredths ignored); sets `pc_clock_reading` and
// `seconds_of_day` and returns the reading as a day number.
DayNumber read_pc_clock(System& sys);

// `simulated_time`, `universal_time` and `local_time` from a fresh PC clock reading, the
// time offset, fast mode, the PC zone offset (found again for the reading) and the local
// zone record (for a solar-time zone, at the longitude of place 1).
void compose_clock(System& sys);

// The same with the `pc_zone_offset` in force and the local zone's offset (days) at a
// universal time given by the caller. A time entered by `T` since the last call is taken
// into `time_offset` first: the local time shown becomes the entered one.
void compose_clock(System& sys,
                   const std::function<double(DayNumber universal_time)>& local_zone_offset);

// The second of the day at which the next update falls due: the next whole multiple of
// interval_s after seconds_of_day.
uint32_t next_update_second(uint32_t seconds_of_day, double interval_s);

// Waits before a display update until the next multiple of `update_interval` within the day,
// when the interval is at least 1 s and the screen was not refreshed this pass. The wait
// blocks on the platform's event queue, re-reads the PC clock, and ends at the due second,
// at a day roll-over, or on input (the event poll). Returns false when input is pending:
// the update is then abandoned.
bool pace_update(System& sys);

}  // namespace tvl::astro
