#include "overlay/drawing_commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/rounding.h"
#include "base/words.h"
#include "projection/project.h"
#include "video/ellipses.h"
#include "video/lines.h"
#include "video/state.h"

namespace tvl::overlay {

namespace {

constexpr int kMaxRadius = 32767;                 // pixels
constexpr double kDegreesPerKm = 90.0 / 10000.0;  // a quarter meridian is 10000 km

// A straight line; across the left/right edge of a world map it is drawn as two pieces.
void DrawProjectedLine(video::State& v, projection::ProjectionState& ps, double lon_span_deg,
                       double lat1, double lon1, double lat2, double lon2) {
  const std::optional<projection::ScreenPoint> a = projection::Project(ps, lat1, lon1);
  const std::optional<projection::ScreenPoint> b = projection::Project(ps, lat2, lon2);
  // A line to a point that is not visible (the far side of the globe) is not drawn.
  if (!a || !b) return;
  const int x1 = a->x, y1 = a->y, x2 = b->x, y2 = b->y;
  const int max_x = v.MaxX;
  const bool wraps = lon_span_deg > 359.9 && ps.projection != projection::kPolar &&
                     ps.projection != projection::kOrthographic;
  if (wraps && std::abs(x1 - x2) > max_x / 2) {
    if (x1 < max_x / 2) {
      video::DrawLine(v, x1, y1, x2 - max_x - 1, y2);
      video::DrawLine(v, max_x + x1 + 1, y1, x2, y2);
    } else {
      video::DrawLine(v, x1, y1, max_x + x2 + 1, y2);
      video::DrawLine(v, x1 - max_x - 1, y1, x2, y2);
    }
    return;
  }
  video::DrawLine(v, x1, y1, x2, y2);
}

// The measure of a screen offset used for the ellipse radii, in screen heights.
double Measure(const video::State& v, projection::ScreenPoint c, projection::ScreenPoint p) {
  const double dy = static_cast<double>(p.y - c.y) / v.MaxY;
  const double dx = 4.0 / 3.0 * (p.x - c.x) / v.MaxX;
  return std::sqrt(dy * dy + dx * dx);
}

// The ellipse about c with the horizontal and vertical measures rh and rv (screen heights).
void DrawMeasuredEllipse(video::State& v, Drawing kind, projection::ScreenPoint c, double rh,
                         double rv) {
  // Screen coordinates are 16-bit: a larger radius is no more visible and only takes longer.
  const int rx = std::min(base::RoundHalfEven(3.0 * v.MaxX * rh / 4.0), kMaxRadius);
  const int ry = std::min(base::RoundHalfEven(v.MaxY * rv), kMaxRadius);
  if (kind == Drawing::kFilledEllipse) {
    video::FillEllipse(v, c.x, c.y, rx, ry);
  } else {
    video::DrawEllipse(v, c.x, c.y, rx, ry);
  }
}

}  // namespace

uint8_t DrawingColour(std::string_view word) {
  const std::optional<double> value = base::ParseReal(word);
  if (!value || *value < 0 || *value > 15 || *value != std::floor(*value)) return 5;
  return static_cast<uint8_t>(*value);
}

void DrawOverlayCommand(video::State& v, projection::ProjectionState& ps, double lon_span_deg,
                        Drawing kind, std::string_view line, Pen& pen) {
  if (kind == Drawing::kNone) return;
  base::WordTable w;
  base::SplitWords(w, line);
  auto number = [&w](int n) { return base::AngleValue(w.Word(n + 1)); };

  if (kind == Drawing::kV) {
    const double lat = number(1), lon = number(2);
    v.FgColour = pen.colour;
    DrawProjectedLine(v, ps, lon_span_deg, pen.lat_deg, pen.lon_deg, lat, lon);
    pen.lat_deg = lat;
    pen.lon_deg = lon;
    return;
  }
  pen.colour = DrawingColour(w.Word(6));
  v.FgColour = pen.colour;
  if (kind == Drawing::kLine) {
    const double lat1 = number(1), lon1 = number(2), lat2 = number(3), lon2 = number(4);
    DrawProjectedLine(v, ps, lon_span_deg, lat1, lon1, lat2, lon2);
    pen.lat_deg = lat2;
    pen.lon_deg = lon2;
    return;
  }

  const double lat = number(1), lon = number(2);
  double radius = number(3);
  const double east_radius = number(4);
  if (radius < 0) radius = -radius * kDegreesPerKm;
  const std::optional<projection::ScreenPoint> c = projection::Project(ps, lat, lon);
  const std::optional<projection::ScreenPoint> north = projection::Project(ps, lat + radius, lon);
  std::optional<projection::ScreenPoint> east_at = north;
  double east_lon = 0;
  if (east_radius != 0) {
    double east = east_radius;
    if (east < 0) {
      east = -east * kDegreesPerKm / (std::cos(lat * std::numbers::pi / 180) + 0.0001);
    }
    east_lon = lon + east;
    east_at = projection::Project(ps, lat, east_lon);
  }
  // An ellipse whose centre or measuring points are not visible (the far side of the globe)
  // is not drawn.
  if (c && north && east_at) {
    const double rv = Measure(v, *c, *north);
    const double rh = east_radius != 0 ? Measure(v, *c, *east_at) : rv;
    DrawMeasuredEllipse(v, kind, *c, rh, rv);
  }
  pen.lat_deg = lat + radius;
  pen.lon_deg = east_lon;
}

}  // namespace tvl::overlay
