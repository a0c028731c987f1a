/*
 * Converts between elapsed microseconds and the BIOS tick count, which the 8253 timer's 1193182 Hz
 * input clock divided by 65536 produces (about 18.2 ticks a second), and supplies the clock
 * sources behind that count. SystemClockSource wraps the steady clock, a real sleep and the system
 * clock. ManualClock::Source binds lambdas to the object, so its time moves only through Advance,
 * AdvanceTicks or a sleep. ToClockReading splits a wall-clock time point into the local date and
 * time fields.
 */
#include "platform/clock_source.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace tvl::platform {
namespace {
constexpr uint64_t kTimerHz = 1193182;  // the 8253's input clock
constexpr uint64_t kTimerDivisor = 65536;
}  // namespace

uint32_t TicksFromMicros(uint64_t elapsed_us) {
  // Split the product so it cannot overflow: seconds and the microseconds left over.
  const uint64_t s = elapsed_us / 1000000, rest = elapsed_us % 1000000;
  // Both steps round down. Example: 1000000 us gives s = 1, rest = 0, so 1193182 timer counts, and
  // 1193182 / 65536 leaves 18 ticks.
  const uint64_t timer_counts = s * kTimerHz + rest * kTimerHz / 1000000;
  return static_cast<uint32_t>(timer_counts / kTimerDivisor);
}

uint64_t MicrosForTicks(uint32_t ticks) {
  const uint64_t counts = uint64_t{ticks} * kTimerDivisor;
  // This is the ceiling of counts * 1000000 / kTimerHz, split into whole timer seconds and the
  // rest to avoid overflow. Example: ticks = 1 gives counts = 65536 and us = 54926.
  // TicksFromMicros(54925) is 0 and TicksFromMicros(54926) is 1, so neither loop moves it.
  uint64_t us =
      counts / kTimerHz * 1000000 + (counts % kTimerHz * 1000000 + kTimerHz - 1) / kTimerHz;
  // Rounding above can land a microsecond early or late; settle on the first instant.
  while (us > 0 && TicksFromMicros(us - 1) >= ticks) --us;
  while (TicksFromMicros(us) < ticks) ++us;
  // TicksFromMicros never decreases, so after the two loops this is the smallest time whose count
  // is at least `ticks`.
  return us;
}

ClockSource SystemClockSource() {
  ClockSource c;
  c.monotonic_us = [] {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
  c.sleep_us = [](uint64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); };
  c.wall = [] { return std::chrono::system_clock::now(); };
  return c;
}

void ManualClock::AdvanceTicks(uint32_t ticks) {
  // The target is counted from the current tick, and the clock moves to that tick's first
  // microsecond. Example: at 30000 us (tick 0), AdvanceTicks(1) sets 54926. The max keeps the
  // clock from going back when ticks is 0.
  const uint32_t target = TicksFromMicros(now_us_) + ticks;
  now_us_ = std::max(now_us_, MicrosForTicks(target));
}

ClockSource ManualClock::Source() {
  ClockSource c;
  c.monotonic_us = [this] { return now_us_; };
  c.sleep_us = [this](uint64_t us) { now_us_ += us; };
  // The wall time is the start point plus the manual elapsed time, so the wall and monotonic
  // clocks move together.
  c.wall = [this] { return wall_ + std::chrono::microseconds(now_us_); };
  return c;
}

ClockReading ToClockReading(std::chrono::system_clock::time_point t) {
  const auto since = t.time_since_epoch();
  // floor instead of truncation keeps the fraction non-negative for times before the epoch.
  const auto secs = std::chrono::floor<std::chrono::seconds>(since);
  const std::time_t tt = static_cast<std::time_t>(secs.count());
  std::tm tm{};
  localtime_r(&tt, &tm);
  ClockReading r;
  r.year = tm.tm_year + 1900;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  r.second = tm.tm_sec;
  // The hundredths come from the whole milliseconds of the fraction, 0..99.
  r.hundredths = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since - secs).count() / 10);
  r.weekday = tm.tm_wday;
  return r;
}

}  // namespace tvl::platform
