#include "sky/symbols_visibility.h"

#include "sky/display_update_state.h"
#include "sky/symbols.h"
#include "video/shapes.h"
#include "video/state.h"

namespace tvl::sky {

namespace {
constexpr uint8_t kTextPlanes = 7;  // planes 0-2
}

void hide_symbols(DisplayUpdateState& u, video::State& v) {
  u.moon_hidden = u.moon_drawn;
  u.sun_hidden = u.sun_drawn;
  if (u.moon_drawn) {
    video::RestoreShape(v, u.moon_background, u.moon_x, u.moon_y, kTextPlanes);
    u.moon_drawn = false;
  }
  if (u.sun_drawn) {
    video::RestoreShape(v, u.sun_background, u.sun_x, u.sun_y, kTextPlanes);
    u.sun_drawn = false;
  }
}

void show_symbols(DisplayUpdateState& u, video::State& v) {
  if (u.sun_hidden) {
    video::SaveAndDrawShape(v, u.sun_background, SunPicture(v.state), u.sun_x, u.sun_y, kSunColour);
    u.sun_drawn = true;
  }
  if (u.moon_hidden) {
    // The moon comes back in the sun's colour until it next moves.
    video::SaveAndDrawShape(v, u.moon_background, MoonPicture(u.moon_phase_index), u.moon_x,
                            u.moon_y, kSunColour);
    u.moon_drawn = true;
  }
  u.sun_hidden = u.moon_hidden = false;
}

}  // namespace tvl::sky
