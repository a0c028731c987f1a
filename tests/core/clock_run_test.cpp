// The clock end to end on a headless PC: fast mode moves the terminator on the snapshot by
// half an hour per main-loop pass, `T` sets the shown time and `R` returns to the PC clock,
// and the universal time is right when the PC clock runs in the system's own time zone (TZ)
// without a PCZONE command, also across daylight-saving changes.

#include "support/clock_run.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "commands/parser.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/startup.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "video/state.h"

namespace tvl::core {
namespace {

using tvl::test::ClockRun;
using tvl::test::DayNumberOf;
using tvl::test::ScopedTz;
using tvl::test::UtcInstant;

constexpr double kSecond = 1.0 / 86400;

// The wall clock of a run's manual clock now.
std::chrono::system_clock::time_point WallNow(ClockRun& run,
                                              std::chrono::system_clock::time_point start) {
  return start + std::chrono::microseconds(run.clock().NowUs());
}

// The longitude (degrees) at the middle of the lit part of a row of a snapshot of a plain
// world map (ocean everywhere, 360 degrees across): the circular mean of the lit columns.
// Pixels in other colours than the ocean's (the sun symbol, the frame) are left out.
double LitCentreLongitude(const platform::Image& image, int row) {
  const uint32_t day = platform::PaletteCodeToRgb(video::kDefaultPalette[9]);
  const uint32_t night = platform::PaletteCodeToRgb(video::kDefaultPalette[1]);
  double s = 0, c = 0;
  int lit = 0, dark = 0;
  for (int x = 1; x < image.w - 1; ++x) {
    const uint32_t p = image.At(x, row);
    if (p == night) ++dark;
    if (p != day) continue;
    ++lit;
    const double a = (x + 0.5) * 2 * std::numbers::pi / image.w;
    s += std::sin(a);
    c += std::cos(a);
  }
  EXPECT_GT(lit, image.w / 3) << "row " << row;
  EXPECT_GT(dark, image.w / 3) << "row " << row;
  const double turned = std::atan2(s, c) * 180 / std::numbers::pi;  // (-180, 180]
  return (turned < 0 ? turned + 360 : turned) - 180;
}

// Degrees from `from` eastward to `to`, in [0, 360).
double EastwardDegrees(double from, double to) {
  const double d = std::fmod(to - from, 360.0);
  return d < 0 ? d + 360 : d;
}

// Runs the program as `tervalin --headless <commands> --passes=N --snapshot=FILE` would, at
// the March equinox, on a plain world map; returns the snapshot.
platform::Image RunWithSnapshot(const std::vector<std::string>& commands, long passes) {
  const auto start = UtcInstant(2026, 3, 20, 12, 0);
  ClockRun run(start);
  run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
  RunOptions options;
  options.commands = commands;
  options.passes = passes;
  options.snapshot = (run.dir() / "s.png").string();
  char* no_environment[] = {nullptr};
  EXPECT_EQ(RunProgram(run.pc(), options, no_environment), 0);
  platform::Image image;
  std::string error;
  EXPECT_TRUE(platform::ReadPng(options.snapshot, image, &error)) << error;
  return image;
}

TEST(FastClock, FortyPassesAtHalfAnHourMoveTheTerminatorByNineteenAndAHalfHours) {
  ScopedTz utc("UTC");
  const platform::Image real = RunWithSnapshot({}, 40);
  const platform::Image fast = RunWithSnapshot({"F0.5"}, 40);
  ASSERT_EQ(real.w, 640);
  ASSERT_EQ(fast.w, 640);
  // Rows at 45 N and 30 S, clear of the sun symbol (on the equator) and of the panel.
  for (int row : {120, 320}) {
    const double real_centre = LitCentreLongitude(real, row);
    const double fast_centre = LitCentreLongitude(fast, row);
    // At noon universal time the sun stands over Greenwich (the equation of time: 1.9 E).
    EXPECT_NEAR(real_centre, 1.9, 1.0) << "row " << row;
    // The last of the 40 passes shows 39 steps of half an hour: the sun has moved west by
    // 19.5 hours of turning, 292.5 degrees, which is 67.5 degrees east.
    const double hours = (360 - EastwardDegrees(real_centre, fast_centre)) / 15;
    EXPECT_NEAR(hours, 19.5, 0.1) << "row " << row << ": " << real_centre << " -> " << fast_centre;
  }
}

TEST(TimeCommands, TSetsTheShownTimeFastRunsOnAndRReturnsToTheClock) {
  ScopedTz utc("UTC");
  const auto start = UtcInstant(2026, 3, 20, 12, 0);
  ClockRun run(start);
  run.WriteMap(1, tvl::test::PlainMapBytes(tvl::test::WorldSpec(1)));
  run.Start({"T930815123000"});
  run.Passes(1);
  System& sys = run.sys();
  const double set = astro::DayNumberOf({0, 30, 12, 15, 8, 1993});
  EXPECT_NEAR(sys.astro.local_time, set, 1 * kSecond);
  EXPECT_NEAR(sys.astro.universal_time, set, 1 * kSecond);
  EXPECT_EQ(sys.sky.update.local_time_line.substr(0, 17), "93/08/15 12:30:00");
  // Mid-August at half past noon: the sun is 14 degrees north and, with the sundial four
  // and a half minutes slow, 6.4 degrees west.
  EXPECT_NEAR(sys.astro.sun_moon.sun_declination, 14.1, 0.3);
  EXPECT_NEAR(sys.astro.sun_moon.sun_longitude, -6.4, 0.3);

  // The set time runs on with the PC clock.
  run.Passes(20);
  const double elapsed = std::chrono::duration<double>(WallNow(run, start) - start).count();
  EXPECT_GT(elapsed, 1.0);
  EXPECT_NEAR(sys.astro.universal_time, set + elapsed * kSecond, 1 * kSecond);

  // T with a blank after the keyword is refused and changes nothing.
  const double offset = sys.astro.time_offset;
  commands::ExecuteLine(sys, "T 930815", true);
  EXPECT_EQ(sys.astro.time_offset, offset);

  // Fast mode: two hours a pass from where the time stands, without a jump.
  commands::ExecuteLine(sys, "F2", true);
  run.Passes(1);
  const double fast_start = sys.astro.universal_time;
  EXPECT_NEAR(fast_start, set + elapsed * kSecond, 2 * kSecond);
  run.Passes(3);
  EXPECT_NEAR(sys.astro.universal_time, fast_start + 3 * 2.0 / 24, 1e-7);
  // F0 reads the clock again, the offset and the accumulated hours still added.
  commands::ExecuteLine(sys, "F0", true);
  run.Passes(1);
  const double hours = sys.astro.fast_accumulation;
  EXPECT_EQ(hours, 8.0);
  EXPECT_NEAR(sys.astro.universal_time,
              DayNumberOf(WallNow(run, start)) + sys.astro.time_offset + hours / 24, 1 * kSecond);

  // R: back to the PC clock.
  commands::ExecuteLine(sys, "R", true);
  run.Passes(1);
  EXPECT_EQ(sys.astro.time_offset, 0);
  EXPECT_EQ(sys.astro.fast_step, 0);
  EXPECT_EQ(sys.astro.fast_accumulation, 0);
  EXPECT_NEAR(sys.astro.universal_time, DayNumberOf(WallNow(run, start)), 1 * kSecond);
  EXPECT_EQ(sys.sky.update.local_time_line.substr(0, 14), "26/03/20 12:00");
}

// The instants of a year at which the zone's offset from universal time changes, found hour
// by hour with the C library (then to the second), in the process's current zone.
struct ZoneChangeAt {
  time_t at;     // the first second of the new offset
  bool forward;  // the clock jumps forward (a local hour is skipped)
};

std::vector<ZoneChangeAt> OffsetChanges(int year) {
  std::vector<ZoneChangeAt> changes;
  const auto first = std::chrono::system_clock::to_time_t(UtcInstant(year, 1, 1, 0, 0));
  auto offset = [](time_t t) {
    tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  };
  for (time_t t = first; t < first + 366 * 86400; t += 3600) {
    if (offset(t) == offset(t + 3600)) continue;
    time_t lo = t, hi = t + 3600;  // offset(lo) differs from offset(hi)
    while (hi - lo > 1) {
      const time_t mid = lo + (hi - lo) / 2;
      (offset(mid) == offset(lo) ? lo : hi) = mid;
    }
    changes.push_back({hi, offset(hi) > offset(lo)});
  }
  return changes;
}

int CurrentYear() {
  const time_t now = time(nullptr);
  tm utc{};
  gmtime_r(&now, &utc);
  return utc.tm_year + 1900;
}

bool ZoneInstalled(const std::string& tz) {
  return std::filesystem::exists("/usr/share/zoneinfo/" + tz);
}

class SystemZone : public ::testing::TestWithParam<const char*> {};

// The PC clock shows the zone's local time; with no PCZONE the program must still find the
// universal time: in winter and summer, just before and after the clock jumps forward, and
// clear of the hour that a fall-back repeats (which a local reading cannot tell apart).
TEST_P(SystemZone, UniversalTimeFollowsFromTheLocalClock) {
  const std::string tz = GetParam();
  if (!ZoneInstalled(tz)) GTEST_SKIP() << tz << " is not installed";
  ScopedTz zone(tz);
  const int year = CurrentYear();
  std::vector<std::chrono::system_clock::time_point> instants = {
      UtcInstant(year, 1, 15, 12, 0), UtcInstant(year, 7, 15, 12, 0),
      UtcInstant(year, 4, 30, 23, 59, 30)};
  for (const ZoneChangeAt& c : OffsetChanges(year)) {
    const auto at = std::chrono::system_clock::from_time_t(c.at);
    if (c.forward) {
      instants.push_back(at - std::chrono::seconds(90));
      instants.push_back(at + std::chrono::seconds(90));
    } else {
      instants.push_back(at - std::chrono::hours(2));
      instants.push_back(at + std::chrono::hours(2));
    }
  }
  for (const auto& wall : instants) {
    ClockRun run(wall);
    run.Start({});
    run.Passes(1);
    const double want = DayNumberOf(WallNow(run, wall));
    const time_t t = std::chrono::system_clock::to_time_t(wall);
    EXPECT_NEAR(run.sys().astro.universal_time, want, 2 * kSecond)
        << tz << " at " << asctime(gmtime(&t)) << "universal time off by "
        << (run.sys().astro.universal_time - want) * 24 << " hours";
  }
}

// A clock left running across a daylight-saving change keeps the right universal time
// (the PC clock jumps by itself, so its offset must follow); after a fall-back, once the
// repeated hour is over, which a local reading cannot tell apart.
TEST_P(SystemZone, UniversalTimeStaysRightAcrossAChangeWhileRunning) {
  const std::string tz = GetParam();
  if (!ZoneInstalled(tz)) GTEST_SKIP() << tz << " is not installed";
  ScopedTz zone(tz);
  for (const ZoneChangeAt& c : OffsetChanges(CurrentYear())) {
    const auto start = std::chrono::system_clock::from_time_t(c.at) - std::chrono::minutes(20);
    ClockRun run(start);
    run.Start({});
    run.Passes(1);
    const uint64_t minutes = c.forward ? 40 : 160;  // past the change and any repeated hour
    run.clock().Advance(minutes * 60 * 1000000);
    run.Passes(1);
    const double want = DayNumberOf(WallNow(run, start));
    EXPECT_NEAR(run.sys().astro.universal_time, want, 2 * kSecond)
        << tz << (c.forward ? " spring" : " autumn") << " change: off by "
        << (run.sys().astro.universal_time - want) * 24 << " hours";
  }
}

// The same with the system's own clock: the universal time is the system's UTC now.
TEST_P(SystemZone, UniversalTimeIsTheSystemsUtcNow) {
  const std::string tz = GetParam();
  if (!ZoneInstalled(tz)) GTEST_SKIP() << tz << " is not installed";
  ScopedTz zone(tz);
  ClockRun scratch(std::chrono::system_clock::now());  // for its working directory
  platform::HeadlessPlatform pc(platform::SystemClockSource(), {}, nullptr);
  auto sys = std::make_unique<System>(pc);
  char* no_environment[] = {nullptr};
  Startup(*sys, {}, no_environment);
  RunMainLoop(*sys, 1);
  const double now = DayNumberOf(std::chrono::system_clock::now());
  EXPECT_NEAR(sys->astro.universal_time, now, 3 * kSecond)
      << tz << ": off by " << (sys->astro.universal_time - now) * 24 << " hours";
}

INSTANTIATE_TEST_SUITE_P(Zones, SystemZone,
                         ::testing::Values("America/New_York", "Australia/Sydney", "Asia/Kolkata",
                                           "Europe/Berlin"),
                         [](const auto& zone) {
                           std::string n = zone.param;
                           for (char& ch : n)
                             if (ch == '/') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace tvl::core
