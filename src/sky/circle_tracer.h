#pragma once
// Traces the small circles of the curved shading: the circle of angular radius 90 - h about
// the sub-solar point, for each band. 33 points per band are computed from a sine table
// (the other 32 by symmetry about the sub-solar meridian), projected, and joined by lines;
// on round maps long segments are subdivided along the circle, and where the circle runs off
// the visible globe (or the screen) the last visible point is kept as a break point.
//
// Flow: trace_step(i) for i = 0..32 fills points i and 64 - i of every band and draws the
// segments that end there; the drawn lines are kept so an outline can be drawn again.

#include <array>
#include <cstdint>
#include <vector>

#include "projection/projection_state.h"
#include "sky/shading_pass.h"

namespace tvl::video {
struct State;
}

namespace tvl::sky {

// sin(j*pi/64) for j = 0..128.
const std::array<double, 129>& circle_table();

// The tracer keeps a point on the far side of the globe as (-1, -1), left of the screen, so
// that its steps treat it like any point beyond the left edge; a subdivided segment with an
// end in column -1 counts as reaching the far side.
inline constexpr projection::ScreenPoint kHiddenPoint{-1, -1};

struct TracedLine {
  projection::ScreenPoint a, b;
};

struct TracedBand {
  Band c;
  std::array<projection::ScreenPoint, 65> points{};  // point 64 is point 0 again
  std::array<projection::ScreenPoint, 4> breaks{};
  int break_count = 0;
  std::vector<TracedLine> lines;  // every line drawn for this band, in order
};

class CircleTracer {
 public:
  // `video` receives the lines in its current drawing state.
  CircleTracer(const projection::ProjectionState& ps, video::State& video, double sun_lon,
               int band_count, const std::array<Band, 2>& bands);

  // Computes points i and 64 - i of every band (i = 0..32) and, for i >= 1, draws the
  // segments from point i - 1 to i and from 64 - i + 1 to 64 - i.
  void trace_step(int i);

  // Draws the lines of band k again.
  void redraw(int k);

  // The projected point of band k at bearing theta about the sub-solar point.
  projection::ScreenPoint circle_point(int k, double cos_theta, double sin_theta);

  int band_count() const { return band_count_; }
  const TracedBand& band(int k) const { return bands_[k]; }

 private:
  void segment(int k, int ja, int jb);
  void subdivide(int k, double theta_a, double theta_b, projection::ScreenPoint a,
                 projection::ScreenPoint b, int depth);
  void step(int k, double theta_a, double theta_b, projection::ScreenPoint p,
            projection::ScreenPoint q, int depth);
  void line(int k, projection::ScreenPoint a, projection::ScreenPoint b);
  void record_break(int k, projection::ScreenPoint p);
  // The projected point, kHiddenPoint when it is on the far side.
  projection::ScreenPoint traced(double lat_deg, double lon_deg) const;

  const projection::ProjectionState& ps_;
  video::State& video_;
  double lon_s_;
  int band_count_;
  std::array<TracedBand, 2> bands_;
  bool round_;  // orthographic, equi-azimuthal (and the unused codes 2, 3)
  bool ortho_;
  int depth_limit_;  // 4 on equi-azimuthal maps, 1 otherwise
};

}  // namespace tvl::sky
