/*
 * Holds the steps every shading pass shares. make_band builds a band's circle constants, and
 * shaded_sun applies the sun shift. begin_shading_pass or begin_tracing_pass saves the caller's
 * drawing state and points drawing at the mask or the screen. end_shading_pass must close every
 * pass that was begun, because it restores that saved state.
 */
#include "sky/shading_pass.h"

#include <cmath>

#include "settings/display_settings.h"
#include "sky/state.h"
#include "video/draw_state.h"
#include "video/planes.h"
#include "video/state.h"

namespace tvl::sky {

// In the rectangular shader, c4 and c5 act as the offset and scale of sin(latitude), and c1, c2
// and c3 build the atan2 arguments.
Band make_band(double sin_h, double cos_h, double sin_decl, double cos_decl) {
  Band b;
  b.c1 = cos_h;
  b.c2 = sin_h * cos_decl;
  b.c3 = -cos_h * sin_decl;
  b.c4 = sin_h * sin_decl;
  b.c5 = cos_h * cos_decl;
  return b;
}

ShadedSun shaded_sun(const settings::DisplaySettings& w, double sun_declination,
                     double sun_longitude) {
  const double shift = w.sun_shift;
  // Example: a shift of 180 negates the declination and adds 180 to the longitude. A shift of 10
  // or less keeps the declination's sign.
  return {shift > 10 ? -sun_declination : sun_declination, sun_longitude + shift};
}

ShadingPass begin_shading_pass(State& s, video::State& v, const std::array<uint8_t, 4>& pattern,
                               bool use_buffer) {
  ShadingPass pass;
  pass.use_buffer = use_buffer;
  // The drawing state is saved before any change, so end_shading_pass can put it back.
  pass.saved_fg = v.FgColour;
  pass.saved_plane_mask = v.PlaneMask;
  pass.saved_raster_op = v.RasterOp;
  if (use_buffer) {
    pass.mask = off_screen_day_mask(s, v, pattern);
    v.DrawTarget = pass.mask.bits;
  } else {
    pass.mask = screen_day_mask(v, pattern);
    v.DrawTarget = nullptr;
    v.PlaneMask = 8;
    video::ApplyDrawState(v, video::kReplace, 15);
  }
  return pass;
}

ShadingPass begin_tracing_pass(video::State& v, uint8_t colour) {
  ShadingPass pass;
  pass.saved_fg = v.FgColour;
  pass.saved_plane_mask = v.PlaneMask;
  pass.saved_raster_op = v.RasterOp;
  v.DrawTarget = nullptr;
  video::ApplyDrawState(v, -1, colour);
  return pass;
}

// The draw target is reset before LoadLayer copies the mask. A pass that did not complete, or a
// direct-mode pass, copies nothing.
void end_shading_pass(video::State& v, ShadingPass& pass, bool completed) {
  v.DrawTarget = nullptr;
  if (completed && pass.use_buffer) video::LoadLayer(v, pass.mask.bits, 8);
  v.FgColour = pass.saved_fg;
  v.PlaneMask = pass.saved_plane_mask;
  v.RasterOp = pass.saved_raster_op;
}

}  // namespace tvl::sky
