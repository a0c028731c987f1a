#pragma once
// Great-circle distance and bearings on a spherical earth, for the station panel's short and
// long paths and for measuring on the map. Distances are kilometres; the display converts
// them with the distance factor of the chosen unit.

namespace tvl::projection {

inline constexpr double kEarthDiameterKm = 12734.8893141;  // twice the radius 6367.44465705 km
inline constexpr double kLongPathCircleKm = 40076.59;      // long path = this - short path
inline constexpr double kStatuteMilesPerKm = 0.621371192237334;    // unit "mi"
inline constexpr double kNauticalMilesPerKm = 0.5399568034557235;  // unit "nm"

struct GreatCircle {
  double distance_km = 0;     // the shorter arc
  double bearing_1_to_2 = 0;  // degrees clockwise from true north, [0, 360)
  double bearing_2_to_1 = 0;
};

// All angles in degrees (latitude positive north, longitude positive east).
GreatCircle great_circle(double lat1, double long1, double lat2, double long2);

// The bearing at A towards B (degrees, [0, 360)).
double initial_bearing(double lat_a, double long_a, double lat_b, double long_b);

// The long path: the opposite bearing and the rest of the circle.
double long_path_bearing(double short_bearing_deg);
double long_path_distance_km(double short_distance_km);

// A distance for display: kilometres times the unit's factor.
inline double display_distance(double distance_km, double distance_factor) {
  return distance_km * distance_factor;
}

}  // namespace tvl::projection
