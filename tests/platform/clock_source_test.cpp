/*
 * Checks three things: the conversion between microseconds and the 18.2-per-second tick count, the
 * manual clock that tests move by hand, and the conversion of a system time point into calendar
 * fields under a chosen TZ zone. The tick cases fix rounding down and show no overflow across a
 * thousand days. The LocalTime fixture saves TZ before each test and restores it afterwards, so
 * the zones its cases set do not leak into later tests.
 */
#include "platform/clock_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tvl::platform {
namespace {

TEST(Ticks, EighteenPointTwoPerSecond) {
  struct Case {
    uint64_t us;
    uint32_t ticks;
  } cases[] = {
      {0, 0},
      {54924, 0},  // one tick is 54925.4 us
      {54926, 1},
      {1000000, 18},
      {3600000000ull, 65543},                  // an hour: 65543.3 ticks
      {86400000000ull, 1573042},               // a day: 86400 * 1193182 / 65536 = 1573042.4
      {1000ull * 86400000000ull, 1573042675},  // a thousand days, no overflow
  };
  for (const Case& k : cases) EXPECT_EQ(TicksFromMicros(k.us), k.ticks) << k.us;
}

// Each tick t must begin exactly at MicrosForTicks(t). That instant already reads t and the
// microsecond before it reads less, so MicrosForTicks rounds up where TicksFromMicros rounds down.
TEST(Ticks, MicrosForTicksIsTheFirstInstant) {
  for (uint32_t t : {0u, 1u, 2u, 17u, 18u, 19u, 1000u, 65543u, 1573040u}) {
    const uint64_t us = MicrosForTicks(t);
    EXPECT_EQ(TicksFromMicros(us), t);
    if (us > 0) {
      EXPECT_LT(TicksFromMicros(us - 1), t);
    }
  }
}

TEST(ManualClock, SleepAdvancesAndTicksFollow) {
  ManualClock clock;
  ClockSource src = clock.Source();
  EXPECT_EQ(src.monotonic_us(), 0u);
  src.sleep_us(250000);
  EXPECT_EQ(clock.NowUs(), 250000u);
  // 250000 us is about 4.55 ticks of 54925.4 us, which floors to 4. Three more ticks then read 7.
  EXPECT_EQ(TicksFromMicros(clock.NowUs()), 4u);
  clock.AdvanceTicks(3);
  EXPECT_EQ(TicksFromMicros(clock.NowUs()), 7u);
}

class LocalTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) old_tz_ = tz;
  }
  // tzset runs after TZ is restored or removed so that the library rereads the zone rather than
  // keeping the last one a case set.
  void TearDown() override {
    if (had_tz_)
      setenv("TZ", old_tz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(LocalTime, ReadingFollowsTheSystemZone) {
  // 2024-03-31 00:59:59.25 UTC, a Sunday, a second before Europe's summer time starts.
  const auto t = std::chrono::system_clock::time_point(std::chrono::seconds(1711846799)) +
                 std::chrono::milliseconds(250);
  struct Case {
    const char* tz;
    int year, month, day, hour, minute, second, weekday;
  } cases[] = {
      {"UTC0", 2024, 3, 31, 0, 59, 59, 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 3, 31, 1, 59, 59, 0},
      {"EST5EDT,M3.2.0,M11.1.0", 2024, 3, 30, 20, 59, 59, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tz);
    UseZone(k.tz);
    const ClockReading r = ToClockReading(t);
    EXPECT_EQ(r.year, k.year);
    EXPECT_EQ(r.month, k.month);
    EXPECT_EQ(r.day, k.day);
    EXPECT_EQ(r.hour, k.hour);
    EXPECT_EQ(r.minute, k.minute);
    EXPECT_EQ(r.second, k.second);
    EXPECT_EQ(r.hundredths, 25);
    EXPECT_EQ(r.weekday, k.weekday);
  }
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(ToClockReading(t + std::chrono::seconds(1)).hour, 3);  // the hour skipped
}

}  // namespace
}  // namespace tvl::platform
