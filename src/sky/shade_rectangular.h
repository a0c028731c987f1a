#pragma once
// Day/night shading of a rectangular map, row by row from a closed formula: for each row
// and each band (light, then twilight) the sun's altitude circle either misses the row
// (whole row inside or outside) or crosses it at a half-width H of longitude about the
// sub-solar meridian. The two digits give the row's code 0..8, which says what to fill.
// A fixed-point path (16384 = 1.0, 65536 per turn) does the same with tables.

#include <array>
#include <cstdint>

#include "projection/projection_state.h"
#include "sky/shading_pass.h"

namespace tvl::sky {

// One band of the rectangular shader, in both arithmetics.
struct RectangularBand {
  Band c;
  double f_deg = 0;  // a row whose distance from the sub-solar latitude is <= F is inside
  // Fixed point.
  int32_t c4_q = 0;          // Round(16384 c4)
  int64_t inv_c5_sq_q = 0;   // Round(16384 / c5^2)
  int64_t c2_qq = 0;         // Round(16384^2 c2)
  int64_t c3_over_c5_q = 0;  // Round(16384 c3 / c5)
  int64_t c1_q = 0;          // Round(16384 c1)
  int32_t f_turn = 0;        // Round(F 65536/360)
};

struct RectangularShading {
  projection::ProjectionState ps;  // the map's projection
  double decl = 0, lon_s = 0;      // the shaded sun, its longitude in the map's window
  int32_t decl_turn = 0;           // the declination in 65536ths of a turn
  std::array<RectangularBand, 2> bands{};
  int band_count = 1;  // 2 with a twilight band
  bool fixed = false;  // `fast shading`
};

// What one row gets: the code 3*light + twilight digit, and the column ends of the lit
// intervals of the crossing bands.
struct RectangularRow {
  uint8_t code = 0;
  std::array<uint8_t, 2> digit{};  // per band: 0 outside, 1 crossing, 2 whole row inside
  std::array<int32_t, 2> left{}, right{};
};

// The constants of a pass (degrees; altitudes' sines and cosines from the settings).
RectangularShading setup_rectangular_shading(const projection::ProjectionState& ps, double sun_decl,
                                             double sun_lon, const std::array<double, 2>& sin_h,
                                             const std::array<double, 2>& cos_h, int band_count,
                                             bool fixed);

// The column of a longitude taken modulo 360 into the map's span.
int32_t rectangular_column(const projection::ProjectionState& ps, double lon_deg);

RectangularRow rectangular_row(const RectangularShading& s, int y);

// Fills row y of the mask for its code.
void fill_rectangular_row(DayMask& m, const RectangularRow& row, int y);

// The day mask of a rectangular map for the sun at (declination, longitude), degrees.
// Returns false when the pass was abandoned for pending input (the old shading stays).
bool shade_rectangular(const ShadingParts& parts, double sun_declination, double sun_longitude);

}  // namespace tvl::sky
