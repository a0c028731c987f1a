#pragma once
// What every shading pass shares: the sun as shaded (the sun shift and `REV`), the choice
// between the off-screen mask and the intensity plane, the drawing state the pass sets for
// its outlines, and the end of the pass (restore, and copy the mask over plane 3 when the
// pass completed in buffer mode).

#include <array>
#include <cstdint>
#include <functional>

#include "sky/day_mask.h"

namespace tvl::settings {
struct DisplaySettings;
}
namespace tvl::projection {
struct ProjectionState;
}
namespace tvl::video {
struct State;
}

namespace tvl::sky {

// One shading band: the circle of the sun at altitude h, with the constants of the circle
// about the sub-solar point at declination delta.
struct Band {
  double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;  // cos h, sin h cos d, -cos h sin d, ...
};
Band make_band(double sin_h, double cos_h, double sin_decl, double cos_decl);

// The sun as the pass shades it (degrees).
struct ShadedSun {
  double decl = 0;
  double lon = 0;
};
// Adds the sun shift; with a shift above 10 degrees (`REV`) the declination is negated, so
// that the antisolar point is shaded.
ShadedSun shaded_sun(const settings::DisplaySettings& w, double sun_declination,
                     double sun_longitude);

// What a shading (or tracing) pass works with: the display settings (altitudes, twilight
// pattern, `no fill`, sun shift), `fast shading`, whether the map was redrawn in this pass
// (the pass may then shade straight onto the screen), the map's projection, the frame
// buffer, the sky's day mask, and "is input waiting?", asked between steps to give up early.
struct ShadingParts {
  const settings::DisplaySettings& settings;
  bool fast_shading = false;
  bool refreshed_this_pass = false;
  projection::ProjectionState& projection;
  video::State& video;
  State& sky;
  std::function<bool()> input_waiting;
};

struct ShadingPass {
  bool use_buffer = false;
  DayMask mask;
  // The caller's drawing state, restored at the end.
  uint8_t saved_fg = 15, saved_plane_mask = 15, saved_raster_op = 0;
};

// Starts a pass. In buffer mode outlines go to the off-screen mask (`DrawTarget`); in direct
// mode to plane 3 of the screen in colour 15.
ShadingPass begin_shading_pass(State& s, video::State& v, const std::array<uint8_t, 4>& pattern,
                               bool use_buffer);
// Starts a pass that only traces outlines: onto the screen, in `colour` and the caller's
// `PlaneMask`; there is no mask.
ShadingPass begin_tracing_pass(video::State& v, uint8_t colour);
// Ends a pass: the draw target and colours are restored; a completed pass in buffer mode
// copies the mask over plane 3.
void end_shading_pass(video::State& v, ShadingPass& pass, bool completed);

}  // namespace tvl::sky
