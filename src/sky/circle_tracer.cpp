/*
 * Projects the small circles of the curved shading onto the screen and draws them. trace_step
 * computes each band's points at bearings i * pi / 32 from circle_table through circle_coordinates
 * and traced, then joins neighbours with segment. On round projections a long segment goes to
 * subdivide and step. These walk along the circle with circle_point and recurse up to
 * depth_limit_; where a step reaches the hidden side they keep a break point instead of a line.
 * line both draws and stores each line so that redraw can repeat a band later.
 */
#include "sky/circle_tracer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "projection/arctangent.h"
#include "projection/orthographic.h"
#include "projection/project.h"
#include "video/lines.h"

namespace tvl::sky {

using projection::ScreenPoint;

namespace {

int manhattan(ScreenPoint a, ScreenPoint b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

constexpr int kSubdivideAbove = 50;  // pixels (|dx| + |dy|) of a segment on a round map
constexpr int kStepAbove = 9;        // pixels of a subdivision step that is split again

// Latitude and bearing angle (degrees) of the circle point at bearing theta: the point lies
// at (phi, sun longitude + 270 + alpha), its mirror image at (phi, sun longitude + 90 - alpha).
void circle_coordinates(const Band& c, double cos_theta, double sin_theta, double& phi,
                        double& alpha) {
  // Clamped so that rounding cannot push the sine past ±1 before the square root below.
  const double sin_phi = std::clamp(c.c5 * cos_theta + c.c4, -1.0, 1.0);
  const double x = c.c3 * cos_theta + c.c2;
  const double y = -c.c1 * sin_theta;
  phi = projection::degrees(
      projection::full_atan2(sin_phi, std::sqrt(std::max(0.0, 1 - sin_phi * sin_phi))));
  // Angles above 180 are taken as negative latitudes, e.g. 350 becomes -10.
  if (phi > 180) phi -= 360;
  alpha = projection::degrees(projection::full_atan2(x, y));
}

}  // namespace

const std::array<double, 129>& circle_table() {
  static const std::array<double, 129> table = [] {
    std::array<double, 129> t{};
    // Has 129 entries so that index 128 (sin 2pi) exists.
    for (int j = 0; j <= 128; ++j) t[j] = std::sin(j * projection::kPi / 64);
    return t;
  }();
  return table;
}

CircleTracer::CircleTracer(const projection::ProjectionState& ps, video::State& video,
                           double sun_lon, int band_count, const std::array<Band, 2>& bands)
    : ps_(ps), video_(video), lon_s_(sun_lon), band_count_(band_count) {
  for (int k = 0; k < band_count_; ++k) bands_[k].c = bands[k];
  const uint8_t p = ps.projection;
  ortho_ = p == projection::kOrthographic;
  // round_ also holds for the Lambert and perspective codes.
  round_ = ortho_ || p == projection::kEquiAzimuthal || p == projection::kLambert ||
           p == projection::kPerspective;
  depth_limit_ = p == projection::kEquiAzimuthal ? 4 : 1;
}

ScreenPoint CircleTracer::circle_point(int k, double cos_theta, double sin_theta) {
  double phi = 0, alpha = 0;
  circle_coordinates(bands_[k].c, cos_theta, sin_theta, phi, alpha);
  return traced(phi, lon_s_ + 270 + alpha);
}

ScreenPoint CircleTracer::traced(double lat_deg, double lon_deg) const {
  ScreenPoint at;
  return projection::ProjectInto(ps_, lat_deg, lon_deg, at) ? at : kHiddenPoint;
}

void CircleTracer::trace_step(int i) {
  const std::array<double, 129>& t = circle_table();
  // t[(2i + 32) % 128] is sin((i + 16) pi / 32) = cos(i pi / 32), and t[2i] is sin(i pi / 32), so
  // theta = i pi / 32 runs from 0 to pi as i goes from 0 to 32; e.g. i = 32 reads t[96] = -1 and
  // t[64] = 0.
  const double cos_theta = t[(2 * i + 32) % 128];
  const double sin_theta = t[2 * i];
  for (int k = 0; k < band_count_; ++k) {
    double phi = 0, alpha = 0;
    circle_coordinates(bands_[k].c, cos_theta, sin_theta, phi, alpha);
    bands_[k].points[i] = traced(phi, lon_s_ + 270 + alpha);
    bands_[k].points[64 - i] = traced(phi, lon_s_ + 90 - alpha);
  }
  // Point 0 has no predecessor; from i = 1 on, each half of the circle grows by one segment.
  if (i == 0) return;
  for (int k = 0; k < band_count_; ++k) {
    segment(k, i - 1, i);
    segment(k, 64 - i + 1, 64 - i);
  }
}

void CircleTracer::segment(int k, int ja, int jb) {
  const ScreenPoint a = bands_[k].points[ja], b = bands_[k].points[jb];
  if (round_ && manhattan(a, b) > kSubdivideAbove) {
    // Point j lies at theta = j pi / 32, which is the range that subdivide walks.
    subdivide(k, ja * projection::kPi / 32, jb * projection::kPi / 32, a, b, 0);
  } else {
    line(k, a, b);
  }
}

void CircleTracer::subdivide(int k, double theta_a, double theta_b, ScreenPoint a, ScreenPoint b,
                             int depth) {
  const bool hidden_end = ortho_ && (a.x == kHiddenPoint.x || b.x == kHiddenPoint.x);
  // A segment with an end on the far side of the globe gets four steps; any other gets one step
  // per five pixels plus one, e.g. 60 pixels give 13 steps.
  const int n = hidden_end ? 4 : manhattan(a, b) / 5 + 1;
  ScreenPoint p = a;
  double theta_p = theta_a;
  for (int s = 1; s <= n; ++s) {
    const double theta = theta_a + (theta_b - theta_a) * s / n;
    // The walk ends on b itself; its last step obeys the same rules as the others, so that
    // no line is ever drawn to a point on the far side of the globe.
    const ScreenPoint q = s == n ? b : circle_point(k, std::cos(theta), std::sin(theta));
    step(k, theta_p, theta, p, q, depth);
    p = q;
    theta_p = theta;
  }
}

void CircleTracer::step(int k, double theta_a, double theta_b, ScreenPoint p, ScreenPoint q,
                        int depth) {
  // A step longer than 9 pixels is split again while depth allows (4 levels on equi-azimuthal
  // maps, 1 otherwise). Past that, a long step with exactly one end left of column 0 keeps its
  // visible end as a break and draws nothing. Any other step is drawn only when both ends are at
  // column 0 or beyond and not both in column 0.
  const bool far = manhattan(p, q) > kStepAbove;
  if (far && depth < depth_limit_) {
    subdivide(k, theta_a, theta_b, p, q, depth + 1);
  } else if (far && ((p.x < 0) != (q.x < 0))) {
    record_break(k, p.x < 0 ? q : p);
  } else if (p.x >= 0 && q.x >= 0 && !(p.x == 0 && q.x == 0)) {
    line(k, p, q);
  }
}

void CircleTracer::line(int k, ScreenPoint a, ScreenPoint b) {
  video::DrawLine(video_, a.x, a.y, b.x, b.y);
  // Kept so that redraw can draw the same band again.
  bands_[k].lines.push_back({a, b});
}

void CircleTracer::record_break(int k, ScreenPoint p) {
  TracedBand& band = bands_[k];
  if (band.break_count < 4) {
    band.breaks[band.break_count++] = p;
  } else {
    band.breaks[3] = p;  // a fifth overwrites the fourth
  }
}

void CircleTracer::redraw(int k) {
  for (const TracedLine& l : bands_[k].lines) video::DrawLine(video_, l.a.x, l.a.y, l.b.x, l.b.y);
}

}  // namespace tvl::sky
