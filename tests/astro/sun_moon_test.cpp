// Sun and moon positions, azimuth and elevation, sunrise texts and moon phases, checked
// against the worked examples and against almanac values (tolerances stated per table).

#include "astro/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.h"

namespace tvl::astro {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double Utc(int y, int mo, int d, int h = 0, int mi = 0) {
  return DayNumberOf(DateTimeRecord{0, static_cast<uint16_t>(mi), static_cast<uint16_t>(h),
                                    static_cast<uint16_t>(d), static_cast<uint16_t>(mo),
                                    static_cast<uint16_t>(y)});
}

struct SubSolarCase {
  double t;
  double lat, lon, tolerance;
};

// The worked examples, then reference values from the J2000 form of the same solar theory
// (Meeus, Astronomical Algorithms, ch. 25 and 28), which differs in its constants.
TEST(SunAndMoon, SubSolarPoint) {
  const SubSolarCase cases[] = {
      {Utc(2000, 1, 1, 12), -23.03, 0.83, 0.01},
      {Utc(2000, 1, 1, 18), -23.01, -89.1, 0.05},
      {Utc(2000, 3, 20, 12), 0.07, 1.84, 0.01},
      {Utc(2000, 6, 21, 12), 23.437, 0.457, 0.02},
      {Utc(2000, 9, 22, 12), 0.086, -1.846, 0.02},
      {Utc(2000, 12, 21, 12), -23.438, -0.428, 0.02},
      {Utc(1990, 5, 15, 6), 18.814, 89.078, 0.02},
      {Utc(2026, 12, 12, 16, 30), -23.109, -69.050, 0.02},
      {Utc(1950, 2, 10, 0), -14.603, -176.411, 0.02},
      {Utc(2080, 11, 3, 21), -15.542, -139.131, 0.02},
  };
  for (const auto& c : cases) {
    SunMoon s;
    SunAndMoon(c.t, false, s);
    EXPECT_NEAR(s.sun_declination, c.lat, c.tolerance) << "t = " << c.t;
    EXPECT_NEAR(s.sun_longitude, c.lon, c.tolerance) << "t = " << c.t;
  }
}

// The time correction is the equation of time with its sign reversed, in degrees.
TEST(SunAndMoon, TimeCorrectionIsMinusTheEquationOfTime) {
  SunMoon s;
  SunAndMoon(Utc(2000, 1, 1, 12), false, s);
  EXPECT_NEAR(s.sun_time_correction, 0.83, 0.01);
  EXPECT_NEAR(-s.sun_time_correction * 4.0, -3.3, 0.05);  // minutes
  SunAndMoon(Utc(2000, 11, 3, 12), false, s);             // near the November extreme, +16.4 min
  EXPECT_NEAR(-s.sun_time_correction * 4.0, 16.4, 0.1);
  // The sub-solar longitude at 12:00 UT is the time correction itself.
  EXPECT_NEAR(s.sun_longitude, s.sun_time_correction, 1e-9);
}

// Without moon_wanted no moon value is touched.
TEST(SunAndMoon, MoonSkippedWhenNotWanted) {
  SunMoon s;
  s.moon_declination = 11.5;
  s.moon_longitude = -33.25;
  s.moon_illuminated = 0.125;
  SunAndMoon(Utc(2000, 1, 21, 4, 44), false, s);
  EXPECT_EQ(s.moon_declination, 11.5);
  EXPECT_EQ(s.moon_longitude, -33.25);
  EXPECT_EQ(s.moon_illuminated, 0.125);
  SunAndMoon(Utc(2000, 1, 21, 4, 44), true, s);
  EXPECT_NE(s.moon_longitude, -33.25);
}

// Great-circle separation of two sub-points (degrees).
double Separation(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1 * kDeg) * std::sin(lat2 * kDeg) +
                   std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * std::cos((lon1 - lon2) * kDeg);
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) / kDeg;
}

struct EclipseCase {
  double t;
  bool solar;  // solar eclipse: moon at the sun; lunar eclipse: moon opposite the sun
  int phase_index;
};

// At the middle of an eclipse the sub-lunar point lies within a degree of the sub-solar
// point (solar) or of its antipode (lunar); this checks the lunar series as a whole.
TEST(SunAndMoon, MoonAtEclipses) {
  const EclipseCase cases[] = {
      {Utc(1999, 8, 11, 11, 3), true, 0},    // total solar eclipse
      {Utc(2017, 8, 21, 18, 26), true, 0},   // total solar eclipse
      {Utc(2000, 1, 21, 4, 44), false, 6},   // total lunar eclipse
      {Utc(2018, 7, 27, 20, 22), false, 6},  // total lunar eclipse
  };
  for (const auto& c : cases) {
    SunMoon s;
    SunAndMoon(c.t, true, s);
    const double sep =
        Separation(s.sun_declination, s.sun_longitude, s.moon_declination, s.moon_longitude);
    if (c.solar) {
      EXPECT_LT(sep, 1.0) << c.t;
      EXPECT_LT(s.moon_illuminated, 0.001) << c.t;
    } else {
      EXPECT_GT(sep, 179.0) << c.t;
      EXPECT_GT(s.moon_illuminated, 0.999) << c.t;
    }
    EXPECT_EQ(MoonPhaseIndex(s), c.phase_index) << c.t;
  }
}

// Both longitudes stay within [-180, 180] over a sweep of times.
TEST(SunAndMoon, LongitudesStayInRange) {
  for (double t = Utc(1950, 1, 1); t < Utc(2100, 1, 1); t += 37.123) {
    SunMoon s;
    SunAndMoon(t, true, s);
    ASSERT_GE(s.sun_longitude, -180.0) << t;
    ASSERT_LE(s.sun_longitude, 180.0) << t;
    ASSERT_GE(s.moon_longitude, -180.0) << t;
    ASSERT_LE(s.moon_longitude, 180.0) << t;
    ASSERT_LE(std::fabs(s.sun_declination), 23.45) << t;
    ASSERT_LE(std::fabs(s.moon_declination), 28.8) << t;
    ASSERT_GE(s.moon_illuminated, 0.0) << t;
    ASSERT_LE(s.moon_illuminated, 1.0) << t;
  }
}

struct AzElCase {
  double here_lat, here_lon, body_lat, body_lon;
  double azimuth, elevation;
};

TEST(AzEl, ReferenceDirections) {
  const AzElCase cases[] = {
      {0, 0, 0, 0, 90.0, 90.0},  // overhead (the azimuth of the zenith is the arctangent's (0, 0))
      {0, 0, 0, 90, 90.0, 0.0},  // a quarter turn east: on the eastern horizon
      {0, 0, 0, -90, 270.0, 0.0},   // west
      {0, 0, 30, 0, 0.0, 60.0},     // north of the observer
      {0, 0, -30, 0, 180.0, 60.0},  // south
      {0, 0, 0, 180, 90.0, -90.0},  // the antipode: straight down
      {51.5, 0, 51.5, 0, 0.0, 90.0},
      {51.5, 0, 0, 0, 180.0, 38.5},  // noon at the equinox from London
      {51.5, 0, 23.44, 0, 180.0, 61.94},
      {45, 10, 45, 100, 54.7356, 30.0},
  };
  for (const auto& c : cases) {
    const AzEl r = AzElOf(c.here_lat * kDeg, c.here_lon * kDeg, c.body_lat, c.body_lon);
    SCOPED_TRACE(testing::Message()
                 << c.here_lat << "," << c.here_lon << " -> " << c.body_lat << "," << c.body_lon);
    if (std::fabs(c.elevation) < 89.999) {
      EXPECT_NEAR(r.azimuth, c.azimuth, 0.01);
    }
    EXPECT_NEAR(r.elevation, c.elevation, 0.01);
    EXPECT_GE(r.azimuth, 0.0);
    EXPECT_LT(r.azimuth, 360.0);
  }
}

constexpr double kSunLimitSine = -0.0145438976515827;  // sin(-0.8333 deg)

struct SunriseCase {
  double t;                   // UT
  double zone_hours;          // local zone offset from UT
  double here_lat, here_lon;  // degrees
  const char* text;
};

TEST(SunriseText, Table) {
  const SunriseCase cases[] = {
      {Utc(2000, 3, 20, 12), 0, 0, 0, "Sun Rise/Set=06:04/18:11"},
      {Utc(2000, 6, 21, 12), 0, 51.5, -0.12, "Sun Rise/Set=03:43/20:21"},  // London, in UT
      {Utc(2000, 6, 21, 12), 1, 51.5, -0.12, "Sun Rise/Set=04:43/21:21"},  // London, in BST
      {Utc(2000, 6, 21, 0), 9, 35.7, 139.7,
       "Sun Rise/Set=04:26/19:00"},  // Tokyo, rise before UT midnight
      {Utc(2000, 6, 25, 12), 0, 80, 0, "No Sunset, Light all day"},
      {Utc(2000, 12, 25, 12), 0, 80, 0, "No Sunrise, Dark all day"},
      {Utc(2000, 6, 25, 12), 0, -80, 20, "No Sunrise, Dark all day"},
      {Utc(2000, 6, 25, 12), 0, 90, 0,
       "No Sunset, Light all day"},  // at the pole only the two texts
      {Utc(2000, 12, 25, 12), 0, 90, 0, "No Sunrise, Dark all day"},
      {Utc(2000, 12, 25, 12), 0, -90, 0, "No Sunset, Light all day"},
  };
  for (const auto& c : cases) {
    SunMoon s;
    SunAndMoon(c.t, false, s);
    const double local = c.t + c.zone_hours / 24.0;
    const double fraction = local - std::trunc(local);
    EXPECT_EQ(SunriseText(kSunLimitSine, fraction, s.sun_declination, s.sun_longitude,
                          c.here_lat * kDeg, c.here_lon * kDeg),
              c.text)
        << c.here_lat << "," << c.here_lon << " at " << c.t;
  }
}

// The texts depend only on where the sun stands relative to the observer, so any instant
// of the same local day gives the same times.
TEST(SunriseText, SameTimesThroughoutTheDay) {
  SunMoon s;
  SunAndMoon(Utc(2000, 3, 20, 12), false, s);
  for (int minutes = 0; minutes < 1440; minutes += 17) {
    const double f = minutes / 1440.0;
    const double sun_lon =
        s.sun_longitude - 360.0 * (f - 0.5);  // the sub-point turns with the earth
    EXPECT_EQ(SunriseText(kSunLimitSine, f, s.sun_declination, sun_lon, 0, 0),
              "Sun Rise/Set=06:04/18:11")
        << f;
  }
}

TEST(SunriseText, SunLimitDecidesTheAllDayTexts) {
  // At 66 N on the June solstice the sun just dips below the horizon: the altitude limit
  // chooses between a short night and no sunset at all.
  SunMoon s;
  SunAndMoon(Utc(2000, 6, 21, 12), false, s);
  EXPECT_EQ(SunriseText(-0.0145438976515827, 0.5, s.sun_declination, s.sun_longitude, 66 * kDeg, 0),
            "No Sunset, Light all day");
  EXPECT_NE(SunriseText(std::sin(2 * kDeg), 0.5, s.sun_declination, s.sun_longitude, 66 * kDeg, 0)
                .find("Rise/Set"),
            std::string::npos);
}

struct PhaseCase {
  double sun_lon, moon_lon;
  int index;
  bool waxing;
};

TEST(MoonPhase, IndexAndWaxing) {
  const PhaseCase cases[] = {
      {0, 0, 0, false},                           // new
      {0, -0.1, 0, false},                        // just past conjunction, waning side
      {0.1, 0.2, 0, true},                        // elongation 359.9
      {0, -180, 6, true},                         // full, elongation exactly 180 counts as waxing
      {0, 180, 6, true},     {10, -5, 0, false},  // 15: half-way rounds to the even index 0
      {45, 0, 2, false},                          // 45: 1.5 rounds to 2
      {0, -90, 3, false},                         // last quarter side
      {-170, 170, 1, false},                      // -340 brought to 20
      {170, -170, 11, true},                      // 340
      {0, 90, 9, true},                           // first quarter
      {-180, 180, 0, false},                      // -360 brought to 0
  };
  for (const auto& c : cases) {
    SunMoon s;
    s.sun_longitude = c.sun_lon;
    s.moon_longitude = c.moon_lon;
    EXPECT_EQ(MoonPhaseIndex(s), c.index) << c.sun_lon << " " << c.moon_lon;
    EXPECT_EQ(MoonWaxing(s), c.waxing) << c.sun_lon << " " << c.moon_lon;
    const double e = MoonElongation(s);
    EXPECT_GE(e, 0.0);
    EXPECT_LE(e, 360.0);
  }
}

// Near the new moon of 2000-01-06 18:14 UT and the full moon of 2000-01-21 04:40 UT.
TEST(MoonPhase, NewAndFullMoon) {
  SunMoon s;
  SunAndMoon(Utc(2000, 1, 6, 18, 14), true, s);
  EXPECT_EQ(MoonPhaseIndex(s), 0);
  EXPECT_LT(s.moon_illuminated, 0.01);
  SunAndMoon(Utc(2000, 1, 21, 4, 40), true, s);
  EXPECT_EQ(MoonPhaseIndex(s), 6);
  EXPECT_GT(s.moon_illuminated, 0.99);
  SunAndMoon(Utc(2000, 1, 14, 13, 34), true, s);  // first quarter
  EXPECT_EQ(MoonPhaseIndex(s), 9);
  EXPECT_TRUE(MoonWaxing(s));
  EXPECT_NEAR(s.moon_illuminated, 0.5, 0.03);
}

}  // namespace
}  // namespace tvl::astro
