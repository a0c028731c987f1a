#include "projection/rectangular.h"

#include <algorithm>

#include "base/rounding.h"

namespace tvl::projection {

namespace {

int16_t clamp_far(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, -kFarPixel, kFarPixel));
}

}  // namespace

int16_t rect_x(const ProjectionState& ps, double lon_deg) {
  const Rectangular& r = ps.rectangular;
  return clamp_far(int64_t{base::RoundEven((lon_deg - ps.long_left) * r.x_scale)} + r.x_origin);
}

int16_t rect_y(const ProjectionState& ps, double lat_deg) {
  const Rectangular& r = ps.rectangular;
  return clamp_far(int64_t{base::RoundEven((ps.lat_top - lat_deg) * r.y_scale)} + r.y_origin);
}

int16_t rect_x_on_screen(const ProjectionState& ps, double lon_deg) {
  return std::clamp<int16_t>(rect_x(ps, lon_deg), 0, ps.max_x);
}

int16_t rect_y_on_screen(const ProjectionState& ps, double lat_deg) {
  return std::clamp<int16_t>(rect_y(ps, lat_deg), 0, ps.max_y);
}

double rect_latitude(const ProjectionState& ps, double y) {
  return ps.lat_top - (y - ps.rectangular.y_origin) / ps.rectangular.y_scale;
}

double rect_longitude(const ProjectionState& ps, double x) {
  return (x - ps.rectangular.x_origin) / ps.rectangular.x_scale + ps.long_left;
}

ScreenPoint project_rectangular(const ProjectionState& ps, double lat_deg, double lon_deg) {
  return {rect_x(ps, lon_deg), rect_y(ps, lat_deg)};
}

GeoPoint unproject_rectangular(const ProjectionState& ps, int x, int y) {
  return {rect_latitude(ps, y), rect_longitude(ps, x)};
}

}  // namespace tvl::projection
