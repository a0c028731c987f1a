#pragma once
// The projection state of the current map: which of the four projections it uses and the
// constants of each kind, one record per kind. `SetupProjection` fills it once at every map
// load; the forward and inverse projections only read it until the next load. Pure data: a
// map tool can build one from a trailer without the rest of the program.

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

// The constants of each kind of projection, one record per kind. `SetupProjection` fills the
// record of the map's kind; the others keep their defaults.

// Rectangular window: pixels per degree and pixel offsets. Computed for every map, whatever its
// kind: the grid's straight lines and the rectangular shading read them too.
struct Rectangular {
  double x_scale = 1, y_scale = 1;
  int16_t x_origin = 0, y_origin = -1;
};

// Polar azimuthal: pixel of the pole; pixels per degree of arc from the pole.
struct Polar {
  int16_t cx = 0, cy = 0;
  double xscale = 1, yscale = 1;
};

// Equi-azimuthal: the centre in degrees and radians, its cosine and sine; pixel of the centre,
// and pixels from the centre to the rim (ry negative: north up).
struct EquiAzimuthal {
  double lat0_deg = 0, long0_deg = 0;
  double lat0 = 0, long0 = 0;
  double cos_lat0 = 1, sin_lat0 = 0;
  int16_t cx = 0, cy = 0;
  int16_t rx = 1, ry = -1;
};

// Orthographic: reference longitude (radians), the tilt and turn rotations as sine and cosine,
// the same times 16384 for the fixed-point path; globe centre (pixels) and pixels per unit of
// globe radius (ys negative), and the same divided by 16384.
struct Orthographic {
  double long0 = 0;
  double sin_tilt = 0, cos_tilt = 1;
  double sin_turn = 1, cos_turn = 0;
  int16_t sin_tilt_q = 0, cos_tilt_q = 16384;
  int16_t sin_turn_q = 16384, cos_turn_q = 0;
  double cx = 0, cy = 0;
  double xs = 1, ys = -1;
  double xs_q = 1.0 / 16384, ys_q = -1.0 / 16384;
  // Forward projection in fixed point (set per shading pass from `fast shading`).
  bool fixed = false;
};

struct ProjectionState {
  uint8_t projection = kRectangular;  // ProjectionType

  // Map edges (degrees); long_right may exceed 180 on maps that cross the date line.
  double lat_top = 90, lat_bottom = -90;
  double long_left = -180, long_right = 180;
  // Every longitude is brought into [wrap_min, wrap_max] before projecting (degrees).
  double wrap_min = -180, wrap_max = 180;

  Rectangular rectangular;
  Polar polar;
  EquiAzimuthal equi_azimuthal;
  Orthographic orthographic;

  // Last pixel column and row of the display the map is shown on (`MaxX`, `MaxY`).
  int16_t max_x = 639, max_y = 349;
};

}  // namespace tvl::projection
