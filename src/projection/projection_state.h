#pragma once
// The projection state of the current map: which of the four projections it uses and the
// constants each one needs, filled once by `setup_projection` at every map load and then read
// by every forward and inverse projection until the next load. Pure data: a map tool can
// build one from a trailer without the rest of the program.

#include <cstdint>

namespace tvl::projection {

// Projection codes of the current map.
enum ProjectionType : uint8_t {
  kRectangular = 0,
  kPolar = 1,
  kLambert = 2,      // no map selects it; projected as rectangular
  kPerspective = 3,  // no map selects it; projected as rectangular
  kOrthographic = 4,
  kEquiAzimuthal = 5,
};

// The names of the projection codes, as listings show them.
inline constexpr const char* kProjectionTypeNames[6] = {"rectangular", "polar",      "lambert",
                                                        "perspective", "orthograph", "equi-azi"};

// A screen position (pixels; x to the right, y downwards).
struct ScreenPoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A place on the globe (degrees; latitude positive north, longitude positive east).
struct GeoPoint {
  double lat = 0;
  double lon = 0;
};

struct ProjectionState {
  uint8_t projection = kRectangular;  // ProjectionType

  // Map edges (degrees); long_right may exceed 180 on maps that cross the date line.
  double lat_top = 90, lat_bottom = -90;
  double long_left = -180, long_right = 180;
  // Rectangular scales (pixels per degree) and offsets (pixels).
  double x_scale = 1, y_scale = 1;
  int16_t x_origin = 0, y_origin = -1;
  // Every longitude is brought into [wrap_min, wrap_max] before projecting (degrees).
  double wrap_min = -180, wrap_max = 180;

  // Polar azimuthal: pixel of the pole; pixels per degree of arc from the pole.
  int16_t polar_cx = 0, polar_cy = 0;
  double polar_xscale = 1, polar_yscale = 1;

  // Equi-azimuthal centre (degrees and radians), its cosine and sine.
  double az_lat0_deg = 0, az_long0_deg = 0;
  double az_lat0 = 0, az_long0 = 0;
  double az_cos_lat0 = 1, az_sin_lat0 = 0;
  // Pixel of the centre, and pixels from the centre to the rim (az_ry negative: north up).
  int16_t az_cx = 0, az_cy = 0;
  int16_t az_rx = 1, az_ry = -1;

  // Orthographic: reference longitude (radians), the tilt and turn rotations as sine and
  // cosine, the same times 16384 for the fixed-point path.
  double ortho_long0 = 0;
  double ortho_sin_tilt = 0, ortho_cos_tilt = 1;
  double ortho_sin_turn = 1, ortho_cos_turn = 0;
  int16_t ortho_sin_tilt_q = 0, ortho_cos_tilt_q = 16384;
  int16_t ortho_sin_turn_q = 16384, ortho_cos_turn_q = 0;
  // Globe centre (pixels) and pixels per unit of globe radius (ortho_ys negative).
  double ortho_cx = 0, ortho_cy = 0;
  double ortho_xs = 1, ortho_ys = -1;
  double ortho_xs_q = 1.0 / 16384, ortho_ys_q = -1.0 / 16384;
  // Forward orthographic projection in fixed point (set per shading pass from `fast shading`).
  bool ortho_fixed = false;
  // Where the last point found on the far side of the globe would have been drawn.
  int16_t ortho_hidden_x = -1, ortho_hidden_y = -1;

  // Last pixel column and row of the display the map is shown on (`MaxX`, `MaxY`).
  int16_t max_x = 639, max_y = 349;
};

}  // namespace tvl::projection
