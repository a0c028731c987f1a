#pragma once
// The program's clock: reading the PC clock, composing the simulated, universal and local
// times from it and the clock state of the time commands, and pacing the display updates.

#include <cstdint>
#include <functional>

#include "astro/date_time.h"

namespace tvl::platform {
class Platform;
}

namespace tvl::astro {

struct State;

// A zone's offset from universal time (days) at a universal time: the zone table answers it,
// the clock only asks.
using ZoneOffsetAt = std::function<double(DayNumber universal_time)>;

// The PC clock's offset from universal time (days) for a reading of the PC clock.
using ClockOffsetOf = std::function<double(DayNumber clock_reading)>;

// Reads the PC's local date and time (hundredths ignored); sets `pc_clock_reading` and
// `seconds_of_day` and returns the reading as a day number.
DayNumber ReadPcClock(State& a, platform::Platform& pc);

// `simulated_time`, `universal_time` and `local_time` from a fresh PC clock reading, the
// time offset, fast mode, the PC clock's offset (found again for the reading: the PC clock
// shows the real local time, whatever year the simulated clock stands in) and the local
// zone's offset.
void ComposeClock(State& a, platform::Platform& pc, const ClockOffsetOf& pc_clock_offset,
                  const ZoneOffsetAt& local_zone_offset);

// The same with the `pc_zone_offset` in force. A time entered by `T` since the last call is
// taken into `time_offset` first: the local time shown becomes the entered one, and universal
// time is that instant less the local zone's offset at that instant.
void ComposeClock(State& a, platform::Platform& pc, const ZoneOffsetAt& local_zone_offset);

// The second of the day at which the next update falls due: the next whole multiple of
// interval_s after seconds_of_day.
uint32_t NextUpdateSecond(uint32_t seconds_of_day, double interval_s);

// Waits before a display update until the next multiple of `update_interval` within the day,
// when the interval is at least 1 s and the screen was not refreshed this pass. The wait
// blocks on the platform's event queue, re-reads the PC clock, and ends at the due second,
// at a day roll-over, or on input (`event_pending`, the event poll). Returns false when input
// is pending: the update is then abandoned.
bool PaceUpdate(State& a, platform::Platform& pc, bool refreshed_this_pass,
                const std::function<bool()>& event_pending);

}  // namespace tvl::astro
