/*
 * Re-centres a world map's picture on a chosen longitude. RecentreShift turns that longitude into
 * a byte turn, ShiftBounds moves the west and east bounds by the same angle, and TurnRows rotates
 * every row of every plane by it. The same shift, computed from the unshifted west bound, must
 * feed both of the others, or the picture and the projection's bounds would disagree.
 */
#include "maps/recentre.h"

#include <algorithm>
#include <cmath>

#include "video/state.h"

namespace tvl::maps {

bool RecentringOn(double centre_longitude) {
  return std::fabs(centre_longitude) < 360.1;
}

int RecentreShift(double west, double centre_longitude, int bytes_per_row) {
  // Example with B = 80 and west -180: L = 90 gives 4.5 degrees per byte and a turn of 450 / 4.5 =
  // 100, so p = -100, -100 % 80 = -20 and the result is 60; ShiftBounds then moves -180..180 to
  // -90..270.
  const long double degrees_per_byte = 360.0L / bytes_per_row;
  const long double turn = (180.0L - west + centre_longitude) / degrees_per_byte;
  long long p = -std::llrint(turn);  // the default rounding mode rounds ties to even
  p %= bytes_per_row;
  // The C++ remainder keeps the sign of the dividend, so a negative remainder is brought into
  // 0..B-1 here.
  if (p < 0) p += bytes_per_row;
  return static_cast<int>(p);
}

void ShiftBounds(MapBounds& bounds, int shift, int bytes_per_row) {
  if (shift == 0) return;
  const double delta = shift * 360.0 / bytes_per_row;
  bounds.west -= delta;
  bounds.east -= delta;
  while (bounds.west < -180) {
    bounds.west += 360;
    bounds.east += 360;
  }
  while (bounds.west > 180) {
    bounds.west -= 360;
    bounds.east -= 360;
  }
}

void TurnRows(video::State& v, int shift) {
  const int row_bytes = (v.MaxX + 1) / 8;
  // A shift of 0 or of a whole row would leave each row as it is.
  if (shift <= 0 || shift >= row_bytes) return;
  for (auto& plane : v.planes) {
    for (int y = 0; y <= v.MaxY; ++y) {
      uint8_t* row = plane.data() + v.RowOffset[static_cast<size_t>(y)];
      // Making byte row_bytes - shift the first turns the row right: its last `shift` bytes wrap
      // round to the front.
      std::rotate(row, row + (row_bytes - shift), row + row_bytes);
    }
  }
}

}  // namespace tvl::maps
