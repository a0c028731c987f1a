// ReadPcClock, ComposeClock (offset, fast mode, zones) and the update pacing.

#include "astro/clock.h"

#include <gtest/gtest.h>

#include "astro/calendar.h"
#include "core/event_poll.h"
#include "core/system.h"
#include "support/fake_pc.h"
#include "zones/zone_table.h"

namespace tvl::astro {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

struct ClockFixture : ::testing::Test {
  tvl::test::FakePc pc;
  System sys{pc};
  // The clock wired to the zone table and the event poll, as the display update wires it.
  static DayNumber ReadPcClock(System& s) { return astro::ReadPcClock(s.astro, s.pc); }
  static void ComposeClock(System& s, const ZoneOffsetAt& local_zone_offset) {
    astro::ComposeClock(s.astro, s.pc, local_zone_offset);
  }
  static void ComposeClock(System& s) {
    astro::ComposeClock(
        s.astro, s.pc,
        [&s](DayNumber ut) {
          return zones::ZoneOffset(s.zones.pc_zone(), ut, s.overlay.place_longitudes, 0,
                                   s.astro.sun_moon.sun_time_correction);
        },
        [&s](DayNumber ut) {
          return zones::ZoneOffset(s.zones.local_zone(), ut, s.overlay.place_longitudes, 1,
                                   s.astro.sun_moon.sun_time_correction);
        });
  }
  static bool PaceUpdate(System& s) {
    return astro::PaceUpdate(s.astro, s.pc, s.core.refreshed_this_pass,
                             [&s] { return core::EventPending(s); });
  }
  static int64_t Ms(int h, int m, int s, int hundredths = 0) {
    return ((h * 60 + m) * 60 + s) * 1000LL + hundredths * 10;
  }
};

TEST_F(ClockFixture, ReadPcClockSetsReadingAndSecondsOfDay) {
  pc.SetClock(1993, 8, 15, Ms(12, 30, 7, 99));  // hundredths are ignored
  const DayNumber d = ReadPcClock(sys);
  EXPECT_EQ(d, DayNumberOf(DateTimeRecord{7, 30, 12, 15, 8, 1993}));
  EXPECT_EQ(sys.astro.pc_clock_reading, d);
  EXPECT_EQ(sys.astro.seconds_of_day, 12u * 3600 + 30 * 60 + 7);
}

struct ComposeCase {
  double time_offset, fast_step, fast_accumulation, fast_base, pc_zone_offset, local_hours;
  double simulated, universal, local;  // expected, relative to the clock reading when not fast
  bool absolute;                       // simulated/universal/local are absolute day numbers
};

TEST_F(ClockFixture, ComposeClock) {
  pc.SetClock(2000, 1, 1, Ms(12, 0, 0));
  const double r = 730135.5;  // the reading
  const ComposeCase cases[] = {
      {0, 0, 0, 0, 0, 0, r, r, r, true},
      // PC in UTC+1, local zone UTC-5.
      {0, 0, 0, 0, 1.0 / 24, -5, r, r - 1.0 / 24, r - 6.0 / 24, true},
      // A time offset of two days and fast hours accumulated in real-time mode.
      {2, 0, 12, 0, 0, 0, r + 2.5, r + 2.5, r + 2.5, true},
      // Fast mode: the clock is not read; the frozen base counts instead.
      {0.25, 0.5, 6, 700000, 0, 3, 700000.5, 700000.5, 700000.625, true},
  };
  for (const auto& c : cases) {
    sys.astro.time_offset = c.time_offset;
    sys.astro.fast_step = c.fast_step;
    sys.astro.fast_accumulation = c.fast_accumulation;
    sys.astro.fast_base = c.fast_base;
    sys.astro.pc_zone_offset = c.pc_zone_offset;
    double seen_ut = -1;
    ComposeClock(sys, [&](DayNumber ut) {
      seen_ut = ut;
      return c.local_hours / 24;
    });
    EXPECT_NEAR(sys.astro.simulated_time, c.simulated, 1e-9);
    EXPECT_NEAR(sys.astro.universal_time, c.universal, 1e-9);
    EXPECT_NEAR(sys.astro.local_time, c.local, 1e-9);
    EXPECT_EQ(seen_ut, sys.astro.universal_time);  // the zone offset is taken at universal time
    EXPECT_EQ(sys.astro.pc_clock_reading, r);      // the clock is read even in fast mode
  }
}

// F sets fast_base so that the simulated time continues without a jump; the main loop then
// adds fast_step to the accumulation every pass.
TEST_F(ClockFixture, FastModeContinuesWithoutAJump) {
  pc.SetClock(2000, 1, 1, Ms(12, 0, 0));
  sys.astro.time_offset = 0.1;
  sys.astro.fast_accumulation = 2;
  auto utc = [](DayNumber) { return 0.0; };
  ComposeClock(sys, utc);
  const double before = sys.astro.simulated_time;
  sys.astro.fast_step = 0.5;
  sys.astro.fast_base =
      sys.astro.simulated_time - sys.astro.time_offset - sys.astro.fast_accumulation / 24;
  pc.Advance(10 * 60 * 1000);  // the PC clock moves on; the fast clock does not follow it
  ComposeClock(sys, utc);
  EXPECT_NEAR(sys.astro.simulated_time, before, 1e-9);
  sys.astro.fast_accumulation += sys.astro.fast_step;
  ComposeClock(sys, utc);
  EXPECT_NEAR(sys.astro.simulated_time, before + 0.5 / 24, 1e-9);
}

// The local zone record decides local time: standard or daylight offset by the instant,
// and for a solar-time zone the longitude of place 1 and the sun's time correction.
TEST_F(ClockFixture, ComposeClockWithTheLocalZoneRecord) {
  pc.SetClock(1993, 7, 1, Ms(12, 0, 0));
  const double reading = DayNumberOf(DateTimeRecord{0, 0, 12, 1, 7, 1993});
  zones::DefineZone(sys.zones, "ZONE EST EST -5 EDT -4 93/04/04/07:00 93/10/31/06:00");
  sys.zones.local_zone() = sys.zones.table[1];
  ComposeClock(sys);
  EXPECT_NEAR(sys.astro.local_time, reading - 4.0 / 24, 1e-9);  // summer: daylight time

  pc.SetClock(1993, 12, 1, Ms(12, 0, 0));
  ComposeClock(sys);
  EXPECT_NEAR(sys.astro.local_time, DayNumberOf(DateTimeRecord{0, 0, 12, 1, 12, 1993}) - 5.0 / 24,
              1e-9);

  zones::DefineZone(sys.zones, "ZONE SOLAR SOL 99.9");
  sys.zones.local_zone() = sys.zones.table[2];
  sys.overlay.place_longitudes[1] = 90;        // solar time at 90 E: 6 hours ahead
  sys.astro.sun_moon.sun_time_correction = 3;  // less 12 minutes
  ComposeClock(sys);
  EXPECT_NEAR(sys.astro.local_time - sys.astro.universal_time, (90.0 - 3.0) / 360.0, 1e-9);
}

// A time entered by T is local time: ComposeClock turns it into the time offset with the
// local zone's offset at the entered instant, in real-time and in fast mode.
TEST_F(ClockFixture, AnEnteredTimeBecomesTheShownLocalTime) {
  pc.SetClock(2000, 1, 1, Ms(12, 0, 0));
  const double entered = DayNumberOf(DateTimeRecord{0, 30, 12, 15, 8, 1993});
  const double summer_start = DayNumberOf(DateTimeRecord{0, 0, 1, 28, 3, 1993});
  const double summer_end = DayNumberOf(DateTimeRecord{0, 0, 1, 24, 10, 1993});
  auto london = [&](DayNumber ut) { return ut >= summer_start && ut < summer_end ? 1.0 / 24 : 0; };
  for (const double fast_step : {0.0, 0.5}) {
    sys.astro = {};
    sys.astro.pc_zone_offset = -5.0 / 24;
    sys.astro.time_offset = 3;
    sys.astro.fast_step = fast_step;
    sys.astro.fast_base = 700000;
    sys.astro.fast_accumulation = 6;
    sys.astro.entered_time = entered;
    sys.astro.time_entered = true;
    ComposeClock(sys, london);
    EXPECT_FALSE(sys.astro.time_entered);
    EXPECT_NEAR(sys.astro.local_time, entered, 1e-9) << fast_step;
    EXPECT_NEAR(sys.astro.universal_time, entered - 1.0 / 24, 1e-9) << fast_step;
    // Afterwards the clock runs on from there.
    pc.Advance(60 * 1000);
    ComposeClock(sys, london);
    EXPECT_NEAR(sys.astro.local_time, entered + (fast_step == 0 ? 60 * kSecond : 0), 1e-9);
  }
}

struct NextCase {
  uint32_t seconds_of_day;
  double interval;
  uint32_t next;
};

TEST(NextUpdateSecond, Table) {
  const NextCase cases[] = {
      {3599, 60, 3600}, {3600, 60, 3660},   {0, 30, 30},   {59, 1, 60},
      {100, 7.5, 105},  {86399, 60, 86400}, {10, 1.5, 10},  // 7 * 1.5 = 10.5 truncates to the
                                                            // current second: no wait
  };
  for (const auto& c : cases) EXPECT_EQ(NextUpdateSecond(c.seconds_of_day, c.interval), c.next);
}

TEST_F(ClockFixture, WaitsUntilTheNextMultipleOfTheInterval) {
  pc.SetClock(2000, 1, 1, Ms(0, 59, 59, 20));
  ReadPcClock(sys);  // seconds of day 3599
  sys.astro.update_interval = 60;
  EXPECT_TRUE(PaceUpdate(sys));
  EXPECT_EQ(sys.astro.seconds_of_day, 3600u);
  ASSERT_FALSE(pc.Waits().empty());
  EXPECT_EQ(pc.Waits().front(), 800);  // sleeps to the second boundary, not in small steps
  EXPECT_LE(pc.Waits().size(), 2u);
}

TEST_F(ClockFixture, LongWaitsAreSplitIntoSecondsAndEndOnTime) {
  pc.SetClock(2000, 1, 1, Ms(1, 0, 0));
  ReadPcClock(sys);
  sys.astro.update_interval = 30;
  EXPECT_TRUE(PaceUpdate(sys));
  EXPECT_EQ(sys.astro.seconds_of_day, 3630u);
  for (int w : pc.Waits()) EXPECT_LE(w, 1000);
}

TEST_F(ClockFixture, NoWaitBelowOneSecondOrAfterARefresh) {
  pc.SetClock(2000, 1, 1, Ms(1, 0, 0));
  ReadPcClock(sys);
  sys.astro.update_interval = 0.5;
  EXPECT_TRUE(PaceUpdate(sys));
  sys.astro.update_interval = 60;
  sys.core.refreshed_this_pass = true;
  EXPECT_TRUE(PaceUpdate(sys));
  EXPECT_TRUE(pc.Waits().empty());
}

TEST_F(ClockFixture, DayRollOverEndsTheWait) {
  pc.SetClock(2000, 1, 1, Ms(23, 59, 30));
  ReadPcClock(sys);
  sys.astro.update_interval = 7000;  // next multiple lies past midnight
  EXPECT_TRUE(PaceUpdate(sys));
  EXPECT_LE(sys.astro.seconds_of_day, 7000u);
}

TEST_F(ClockFixture, KeyAbandonsTheUpdate) {
  pc.SetClock(2000, 1, 1, Ms(1, 0, 0));
  ReadPcClock(sys);
  sys.core.saved_keyboard_tail = pc.KeyboardTail();
  sys.astro.update_interval = 60;
  pc.KeyAt(Ms(1, 0, 20));
  EXPECT_FALSE(PaceUpdate(sys));
  EXPECT_EQ(sys.astro.seconds_of_day, 3620u);  // stopped waiting when the key came
}

}  // namespace
}  // namespace tvl::astro
