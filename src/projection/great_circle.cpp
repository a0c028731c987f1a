/*
 * Computes the short-path distance from the chord between the two points on the unit sphere, and
 * the bearings with the spherical initial-bearing formula. The long path follows from the short
 * one by reversing the bearing and subtracting the distance from the circle.
 */
#include "projection/great_circle.h"

#include <algorithm>
#include <cmath>

#include "projection/arctangent.h"

namespace tvl::projection {

GreatCircle great_circle(double lat1, double long1, double lat2, double long2) {
  const double p1 = radians(lat1), l1 = radians(long1);
  const double p2 = radians(lat2), l2 = radians(long2);
  // Chord between the two points on the unit sphere; q = sin^2(d/2).
  const double dz = std::sin(p1) - std::sin(p2);
  const double dy = std::cos(p1) * std::sin(l1) - std::cos(p2) * std::sin(l2);
  const double dx = std::cos(p1) * std::cos(l1) - std::cos(p2) * std::cos(l2);
  // The clamp keeps rounding from pushing q outside [0, 1], so both square roots stay real.
  const double q = std::clamp((dz * dz + dx * dx + dy * dy) / 4, 0.0, 1.0);
  GreatCircle gc;
  // The atan gives half the central angle, so the diameter times it equals the radius times the
  // angle. For example, two points 90 degrees apart give q 0.5, pi/4, and about 10002 km.
  gc.distance_km = kEarthDiameterKm * full_atan2(std::sqrt(q), std::sqrt(1 - q));
  gc.bearing_1_to_2 = initial_bearing(lat1, long1, lat2, long2);
  gc.bearing_2_to_1 = initial_bearing(lat2, long2, lat1, long1);
  return gc;
}

double initial_bearing(double lat_a, double long_a, double lat_b, double long_b) {
  const double pa = radians(lat_a), pb = radians(lat_b);
  const double dl = radians(long_b) - radians(long_a);
  const double x = std::sin(pb) * std::cos(pa) - std::sin(pa) * std::cos(pb) * std::cos(dl);
  const double y = std::sin(dl) * std::cos(pb);
  // With its arguments swapped, full_atan2 measures from east counterclockwise, and 90 minus that
  // is clockwise from north. A target due east gives x 0 and y > 0, so the angle is 0 and the
  // bearing 90.
  double bearing = 90 - degrees(full_atan2(x, y));
  if (bearing < 0) bearing += 360;
  return bearing;
}

double long_path_bearing(double short_bearing_deg) {
  // A short bearing of exactly 180 maps to 0.
  return short_bearing_deg < 180 ? short_bearing_deg + 180 : short_bearing_deg - 180;
}

double long_path_distance_km(double short_distance_km) {
  return kLongPathCircleKm - short_distance_km;
}

}  // namespace tvl::projection
