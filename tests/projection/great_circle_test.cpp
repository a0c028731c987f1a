/*
 * Checks great_circle, which returns the distance in kilometres between two latitude-longitude
 * points and the bearing each way in degrees. It is tested against worked cases, a range sweep,
 * and the haversine and standard bearing formulas on a grid. Also covered are the long-path
 * helpers and kilometre conversion for display. The expected distances imply an earth radius of
 * 6367.44465705 km.
 */
#include "projection/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvl::projection {
namespace {

// Worked values for that radius: a quarter circle is 6367.44465705 × π/2 = 10001.9587 km, and ten
// degrees of latitude is × π/18 = 1111.3287 km.
TEST(GreatCircle, ReferenceCases) {
  const struct {
    double lat1, long1, lat2, long2;
    double km, km_tol, b12, b21;
  } cases[] = {
      {10, 20, 10, 20, 0, 1e-9, 0, 0},             // identical points
      {0, 0, 0, 90, 10001.9587, 0.0001, 90, 270},  // a quarter of the equator: R * pi/2
      {0, 0, 10, 0, 1111.3287, 0.0001, 0, 180},    // due north and back
      {0, 0, 0, -90, 10001.9587, 0.0001, 270, 90},
      {51.5, 0, 40.7, -74, 5576.26, 0.01, 288.3, 51.2},  // a transatlantic path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.lat1 << "," << c.long1 << " -> " << c.lat2 << "," << c.long2);
    const GreatCircle gc = great_circle(c.lat1, c.long1, c.lat2, c.long2);
    EXPECT_NEAR(gc.distance_km, c.km, c.km_tol);
    EXPECT_NEAR(gc.bearing_1_to_2, c.b12, 0.1);
    EXPECT_NEAR(gc.bearing_2_to_1, c.b21, 0.1);
    // The reported outbound bearing must match initial_bearing to within four units in the last
    // place.
    EXPECT_DOUBLE_EQ(gc.bearing_1_to_2, initial_bearing(c.lat1, c.long1, c.lat2, c.long2));
  }
}

TEST(GreatCircle, AntipodesAreHalfTheCircle) {
  const GreatCircle gc = great_circle(0, 0, 0, 180);
  EXPECT_NEAR(gc.distance_km, 20003.9174, 0.0001);  // pi * 6367.44465705 km
  // For antipodes every direction is a shortest path, so only the range of the bearing is checked.
  const GreatCircle g2 = great_circle(45, 10, -45, -170);
  EXPECT_NEAR(g2.distance_km, 20003.917, 0.001);  // inputs not exactly antipodal in binary
  EXPECT_GE(g2.bearing_1_to_2, 0);
  EXPECT_LT(g2.bearing_1_to_2, 360);
}

TEST(GreatCircle, BearingsStayInRange) {
  for (double lat = -80; lat <= 80; lat += 20) {
    for (double lon = -170; lon <= 170; lon += 25) {
      // The second point's longitude can exceed 180 (up to 247 here), so great_circle must accept
      // unwrapped longitudes.
      const GreatCircle gc = great_circle(lat, lon, -lat / 2 + 3, lon + 77);
      EXPECT_GE(gc.bearing_1_to_2, 0);
      EXPECT_LT(gc.bearing_1_to_2, 360);
      EXPECT_GE(gc.bearing_2_to_1, 0);
      EXPECT_LT(gc.bearing_2_to_1, 360);
      EXPECT_GE(gc.distance_km, 0);
      // The upper limit is half the circumference, π × 6367.44465705 = 20003.9174 km, plus a
      // little slack.
      EXPECT_LE(gc.distance_km, 20003.94);
    }
  }
}

// The chord method against the haversine formula and the textbook bearing formula.
TEST(GreatCircle, AgreesWithHaversine) {
  const double r = 6367.44465705, d2r = M_PI / 180;
  for (double lat1 = -85; lat1 <= 85; lat1 += 17) {
    for (double dlon = -175; dlon <= 175; dlon += 23) {
      const double lat2 = 40 - lat1 / 3, long1 = 15, long2 = 15 + dlon;
      const double h =
          std::pow(std::sin((lat2 - lat1) * d2r / 2), 2) +
          std::cos(lat1 * d2r) * std::cos(lat2 * d2r) * std::pow(std::sin(dlon * d2r / 2), 2);
      const double km = 2 * r * std::asin(std::sqrt(h));
      double bearing =
          std::atan2(std::sin(dlon * d2r) * std::cos(lat2 * d2r),
                     std::cos(lat1 * d2r) * std::sin(lat2 * d2r) -
                         std::sin(lat1 * d2r) * std::cos(lat2 * d2r) * std::cos(dlon * d2r)) /
          d2r;
      // atan2 gives degrees in (-180, 180]. Adding 360 to negatives matches great_circle's [0,
      // 360) range.
      if (bearing < 0) bearing += 360;
      const GreatCircle gc = great_circle(lat1, long1, lat2, long2);
      // A tolerance of 1e-6 km (one millimetre) and 1e-9 degrees means the chord method must match
      // haversine closely even for longitude differences up to ±175.
      EXPECT_NEAR(gc.distance_km, km, 1e-6) << lat1 << " " << dlon;
      EXPECT_NEAR(gc.bearing_1_to_2, bearing, 1e-9) << lat1 << " " << dlon;
    }
  }
}

TEST(GreatCircle, LongPathAndUnits) {
  // The long path is taken as 40076.59 km minus the short one: 40076.59 − 10000 = 30076.59.
  EXPECT_NEAR(long_path_distance_km(10000), 30076.59, 1e-9);
  // The long-path bearing is the reverse direction, so 200 maps to 20, and 180 maps to 0 rather
  // than 360.
  EXPECT_DOUBLE_EQ(long_path_bearing(200), 20);
  EXPECT_DOUBLE_EQ(long_path_bearing(20), 200);
  EXPECT_DOUBLE_EQ(long_path_bearing(180), 0);
  // The factors multiply kilometres: 1000 km is 621.37 statute miles and 1000/1.852 = 539.96
  // nautical miles.
  EXPECT_NEAR(display_distance(1000, kStatuteMilesPerKm), 621.371192237334, 1e-9);
  EXPECT_NEAR(display_distance(1000, kNauticalMilesPerKm), 539.9568034557235, 1e-9);
}

}  // namespace
}  // namespace tvl::projection
