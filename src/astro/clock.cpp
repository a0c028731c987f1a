// The clock. read_pc_clock turns the platform's local date and time into a day number;
// compose_clock adds the time offset and the fast-mode hours and converts through the PC
// zone to universal time and through the local zone record to local time; pace_update
// holds a display update back until the next multiple of the update interval.

#include "astro/clock.h"

#include <algorithm>

#include "astro/calendar.h"
#include "astro/real.h"
#include "core/event_poll.h"
#include "core/system.h"
#include "zones/pc_zone.h"
#include "zones/zone_table.h"

namespace tvl::astro {

namespace {

constexpr int kMaxWaitMs = 1000;

// Reads the clock; also returns the hundredths, which only the update wait uses.
DayNumber ReadClock(System& sys, int& hundredths) {
  const platform::ClockReading c = sys.pc->ReadClock();
  DateTimeRecord r;
  r.year = static_cast<uint16_t>(c.year);
  r.month = static_cast<uint16_t>(c.month);
  r.day = static_cast<uint16_t>(c.day);
  r.hour = static_cast<uint16_t>(c.hour);
  r.minute = static_cast<uint16_t>(c.minute);
  r.second = static_cast<uint16_t>(c.second);
  hundredths = std::clamp(c.hundredths, 0, 99);
  sys.astro.seconds_of_day = static_cast<uint32_t>(c.hour * 3600 + c.minute * 60 + c.second);
  sys.astro.pc_clock_reading = day_number_of(r);
  return sys.astro.pc_clock_reading;
}

}  // namespace

DayNumber read_pc_clock(System& sys) {
  int hundredths = 0;
  return ReadClock(sys, hundredths);
}

void compose_clock(System& sys,
                   const std::function<double(DayNumber universal_time)>& local_zone_offset) {
  State& a = sys.astro;
  const DayNumber pc = read_pc_clock(sys);
  const DayNumber base = a.fast_accumulation / 24.0 + (a.fast_step != 0 ? a.fast_base : pc);
  if (a.time_entered) {
    // The entered local time is the universal time u with u + offset(u) = entered.
    a.time_entered = false;
    double u = a.entered_time;
    for (int i = 0; i < 2 && local_zone_offset; ++i) u = a.entered_time - local_zone_offset(u);
    a.time_offset = u + a.pc_zone_offset - base;
  }
  a.simulated_time = base + a.time_offset;
  a.universal_time = a.simulated_time - a.pc_zone_offset;
  a.local_time = a.universal_time + (local_zone_offset ? local_zone_offset(a.universal_time) : 0.0);
}

void compose_clock(System& sys) {
  // The PC clock here is the system's local time, which moves by itself at a daylight-saving
  // change: its offset is found again at every update, for the real instant it shows (the
  // daylight dates of the records stand in the simulated year).
  sys.astro.pc_zone_offset = zones::PcClockOffset(sys, read_pc_clock(sys));
  compose_clock(sys, [&sys](DayNumber ut) {
    return zones::ZoneOffsetInItsYear(sys, sys.zones.local_zone(), ut, 1);
  });
}

uint32_t next_update_second(uint32_t seconds_of_day, double interval_s) {
  const Real n = static_cast<Real>(Trunc(seconds_of_day / static_cast<Real>(interval_s))) + 1;
  return static_cast<uint32_t>(Trunc(n * interval_s));
}

bool pace_update(System& sys) {
  const double interval = sys.astro.update_interval;
  if (interval < 1 || sys.core.refreshed_this_pass) return true;
  const uint32_t next = next_update_second(sys.astro.seconds_of_day, interval);
  for (;;) {
    int hundredths = 0;
    ReadClock(sys, hundredths);
    const uint32_t now = sys.astro.seconds_of_day;
    if (now >= next || now <= interval) break;
    if (core::EventPending(sys)) break;
    // Sleep until the due second, a second at most at a time, waking early on any input.
    const int64_t due_ms = static_cast<int64_t>(next - now) * 1000 - hundredths * 10;
    sys.pc->WaitEvents(static_cast<int>(std::clamp<int64_t>(due_ms, 1, kMaxWaitMs)));
  }
  return !core::EventPending(sys);
}

}  // namespace tvl::astro
