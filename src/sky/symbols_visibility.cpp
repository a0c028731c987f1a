/*
 * Each Symbol saves the background under its picture when drawn and puts it back when erased;
 * drawn says whether a saved background exists. hide_symbols records which symbols were on screen
 * before erasing them. show_symbols redraws only those symbols and then clears the record.
 */
#include "sky/symbols_visibility.h"

#include "sky/display_update_state.h"
#include "sky/symbols.h"
#include "video/shapes.h"
#include "video/state.h"

namespace tvl::sky {

namespace {
// A bit mask of planes 0, 1 and 2.
constexpr uint8_t kTextPlanes = 7;  // planes 0-2
}

void Symbol::Erase(video::State& v) {
  if (!drawn) return;
  // Only the text planes are restored, so plane 3 keeps its day mask.
  video::RestoreShape(v, background, x, y, kTextPlanes);
  drawn = false;
}

void Symbol::Draw(video::State& v, const video::Shape& picture, int16_t at_x, int16_t at_y,
                  uint8_t colour) {
  x = at_x;
  y = at_y;
  video::SaveAndDrawShape(v, background, picture, at_x, at_y, colour);
  drawn = true;
}

void hide_symbols(DisplayUpdateState& u, video::State& v) {
  // hidden is recorded before Erase, because Erase clears drawn.
  u.moon.hidden = u.moon.drawn;
  u.sun.hidden = u.sun.drawn;
  u.moon.Erase(v);
  u.sun.Erase(v);
}

void show_symbols(DisplayUpdateState& u, video::State& v) {
  if (u.sun.hidden) u.sun.Draw(v, SunPicture(v.state), u.sun.x, u.sun.y, kSunColour);
  // The moon comes back in the sun's colour until it next moves.
  if (u.moon.hidden)
    u.moon.Draw(v, MoonPicture(u.moon_phase_index), u.moon.x, u.moon.y, kSunColour);
  // Clearing hidden stops a second show_symbols from drawing the symbols again.
  u.sun.hidden = u.moon.hidden = false;
}

}  // namespace tvl::sky
