#include "maps/pointing.h"

#include <array>

#include "core/system.h"
#include "maps/load_map.h"
#include "maps/map_index.h"
#include "maps/map_lists.h"
#include "maps/zoom.h"
#include "projection/project.h"
#include "video/display.h"
#include "video/palette.h"
#include "video/polled_pointer.h"

namespace tvl::maps {

namespace {

constexpr std::array<uint8_t, 17> kPointingPalette{4,  9, 2,  18, 0,  62, 0,  63, 0,
                                                   62, 0, 60, 0,  62, 0,  63, 0};
// Pointer flags of the pointing mode.
constexpr uint16_t kNext = 1, kPrevious = 2, kFinish = 4, kFirst = 16, kLast = 32;

bool OnScreen(const video::State& v, const projection::ScreenPoint& p) {
  return p.x >= 0 && p.y >= 0 && p.x <= v.MaxX && p.y <= v.MaxY;
}

}  // namespace

void PointingSelect(System& sys) {
  video::State& v = sys.video;
  if (sys.commands.program.zoom_build) {
    video::EnterGraphics(sys);
    video::SetPalette(v, kPointingPalette);
  }
  const int usable = LoadMapIndex(sys);
  LoadMap(sys);
  int dx = 0, dy = 0;
  sys.pc->MouseMotion(dx, dy);  // motion from before the mode does not count

  const video::Palette saved = v.palette;
  video::SetPalette(v, kPointingPalette);
  const MapIndex& index = sys.maps.index;
  int position = 0;
  for (int k = 1; k <= usable; ++k) {
    if (index.entries[k].number == sys.maps.current_map) position = k;
  }
  if (position == 0) position = 1;
  video::SwitchScreen(sys, 2);
  v.FgColour = 15;
  v.BgColour = static_cast<uint8_t>(sys.commands.extras.text_background);

  double lat = sys.overlay.here.lat_deg, lon = sys.overlay.here.lon_deg;
  projection::ScreenPoint at = projection::project(sys.proj.current, lat, lon);
  int x = at.x, y = at.y;
  video::MoveBlinkingPointer(sys, x, y);

  uint16_t flags = 0;
  bool search_on = false;
  int searched_on = 0;  // passes in a row that searched on without reading the pointer
  for (;;) {
    if (!search_on) {
      const int old_x = x, old_y = y;
      flags = video::PollPointer(sys, x, y);
      if (flags & kFinish) break;
      if ((flags & (kNext | kPrevious | kFirst | kLast)) && (x != old_x || y != old_y)) {
        const projection::GeoPoint g = projection::unproject(sys.proj.current, x, y);
        lat = g.lat;
        lon = g.lon;
      }
    }
    search_on = false;
    if (!(flags & (kNext | kPrevious | kFirst | kLast)) || usable == 0) continue;
    for (int tries = 0; tries < usable; ++tries) {
      if (flags & kFirst) {
        position = 1;
        flags = kNext;
      } else if (flags & kLast) {
        position = usable;
        flags = kPrevious;
      } else if (flags & kNext) {
        ++position;
      } else {
        --position;
      }
      if (position > usable) position = 1;
      if (position < 1) position = usable;
      if (LocationInMap(index.entries[position], lat, lon, true)) break;
    }
    sys.maps.current_map = index.entries[position].number;
    video::HideBlinkingPointer(v);
    LoadMap(sys);
    at = projection::project(sys.proj.current, lat, lon);
    // A map that does not show the place: the next pass searches on from it, but after a
    // whole round of the index the pointer is read again, so that the mode can be left.
    search_on = !OnScreen(v, at) && ++searched_on < usable;
    if (!search_on) searched_on = 0;
    x = at.x;
    y = at.y;
    video::MoveBlinkingPointer(sys, x, y);
  }
  video::HideBlinkingPointer(v);
  video::SetPalette(v, saved);
  sys.core.screen_current = false;
}

}  // namespace tvl::maps
