#include "core/refresh.h"

#include "core/system.h"
#include "maps/load_map.h"
#include "sky/display_update.h"
#include "video/display.h"
#include "video/mouse.h"

namespace tvl::core {

// Flow: the current map (decoded into the planes, framed and labelled, its projection set
// up) -> a fresh shading layer for the next display update (plane 3 cleared, or lit for the
// all-light mode, unless a colour set or blank shading keeps the map's own) -> the pointer.
void RefreshScreen(System& sys) {
  maps::LoadMap(sys);
  sky::forget_drawn_symbols(sys);
  video::SwitchScreen(sys, 1);
  video::StartShadingLayer(sys.video, sys.commands.working.shading_mode,
                           sys.maps.colour_set_in_force);
  video::ShowPointer(sys, true);
  sys.core.screen_current = true;
}

}  // namespace tvl::core
