// The clock. ReadPcClock turns the platform's local date and time into a day number;
// ComposeClock adds the time offset and the fast-mode hours and converts through the PC
// zone to universal time and through the local zone record to local time; PaceUpdate
// holds a display update back until the next multiple of the update interval.

#include "astro/clock.h"

#include <algorithm>

#include "astro/calendar.h"
#include "astro/real.h"
#include "astro/state.h"
#include "platform/platform.h"

namespace tvl::astro {

namespace {

constexpr int kMaxWaitMs = 1000;

// Reads the clock; also returns the hundredths, which only the update wait uses.
DayNumber ReadClock(State& a, platform::Platform& pc, int& hundredths) {
  const platform::ClockReading c = pc.ReadClock();
  DateTimeRecord r;
  r.year = static_cast<uint16_t>(c.year);
  r.month = static_cast<uint16_t>(c.month);
  r.day = static_cast<uint16_t>(c.day);
  r.hour = static_cast<uint16_t>(c.hour);
  r.minute = static_cast<uint16_t>(c.minute);
  r.second = static_cast<uint16_t>(c.second);
  hundredths = std::clamp(c.hundredths, 0, 99);
  a.seconds_of_day = static_cast<uint32_t>(c.hour * 3600 + c.minute * 60 + c.second);
  a.pc_clock_reading = DayNumberOf(r);
  return a.pc_clock_reading;
}

}  // namespace

DayNumber ReadPcClock(State& a, platform::Platform& pc) {
  int hundredths = 0;
  return ReadClock(a, pc, hundredths);
}

void ComposeClock(State& a, platform::Platform& pc, const ZoneOffsetAt& local_zone_offset) {
  const DayNumber reading = ReadPcClock(a, pc);
  const DayNumber base = a.fast_accumulation / 24.0 + (a.fast_step != 0 ? a.fast_base : reading);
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

void ComposeClock(State& a, platform::Platform& pc, const ClockOffsetOf& pc_clock_offset,
                  const ZoneOffsetAt& local_zone_offset) {
  // The PC clock here is the system's local time, which moves by itself at a daylight-saving
  // change: its offset is found again at every update, for the real instant it shows (the
  // daylight dates of the records stand in the simulated year).
  a.pc_zone_offset = pc_clock_offset(ReadPcClock(a, pc));
  ComposeClock(a, pc, local_zone_offset);
}

uint32_t NextUpdateSecond(uint32_t seconds_of_day, double interval_s) {
  const Real n = static_cast<Real>(Trunc(seconds_of_day / static_cast<Real>(interval_s))) + 1;
  return static_cast<uint32_t>(Trunc(n * interval_s));
}

bool PaceUpdate(State& a, platform::Platform& pc, bool refreshed_this_pass,
                const std::function<bool()>& event_pending) {
  const double interval = a.update_interval;
  if (interval < 1 || refreshed_this_pass) return true;
  const uint32_t next = NextUpdateSecond(a.seconds_of_day, interval);
  for (;;) {
    int hundredths = 0;
    ReadClock(a, pc, hundredths);
    const uint32_t now = a.seconds_of_day;
    if (now >= next || now <= interval) break;
    if (event_pending()) break;
    // Sleep until the due second, a second at most at a time, waking early on any input.
    const int64_t due_ms = static_cast<int64_t>(next - now) * 1000 - hundredths * 10;
    pc.WaitEvents(static_cast<int>(std::clamp<int64_t>(due_ms, 1, kMaxWaitMs)));
  }
  return !event_pending();
}

}  // namespace tvl::astro
