#pragma once
// Where the stand-in PC takes its time from: a monotonic clock for the 18.2 Hz BIOS tick
// count, a way to sleep, and the wall clock for the PC's local date and time. Tests put a
// ManualClock in place of the system's clocks.

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tvl::platform {

struct ClockSource {
  std::function<uint64_t()> monotonic_us;                       // microseconds, never going back
  std::function<void(uint64_t us)> sleep_us;                    // block for about this long
  std::function<std::chrono::system_clock::time_point()> wall;  // the system's time
};

// The steady clock, a real sleep and the system clock.
ClockSource SystemClockSource();

// A clock that only moves when told to; sleeping advances it by the time slept.
class ManualClock {
 public:
  explicit ManualClock(std::chrono::system_clock::time_point wall_start = {}) : wall_(wall_start) {}
  void Advance(uint64_t us) { now_us_ += us; }
  void AdvanceTicks(uint32_t ticks);  // by enough time for `ticks` more BIOS ticks
  uint64_t NowUs() const { return now_us_; }
  ClockSource Source();  // bound to this object, which must outlive it

 private:
  uint64_t now_us_ = 0;
  std::chrono::system_clock::time_point wall_;
};

// The BIOS tick count after `elapsed_us` (the timer runs at 1193182 / 65536 Hz).
uint32_t TicksFromMicros(uint64_t elapsed_us);
// The first time (microseconds) at which the count reaches `ticks`.
uint64_t MicrosForTicks(uint32_t ticks);

// The local date and time of `t` in the system's time zone, as DOS reports it.
ClockReading ToClockReading(std::chrono::system_clock::time_point t);

}  // namespace tvl::platform
