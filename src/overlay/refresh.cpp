#include "overlay/refresh.h"

#include "core/system.h"
#include "maps/load_map.h"
#include "radio/station_panel.h"
#include "sky/display_update.h"
#include "video/display.h"
#include "video/mouse.h"

namespace tvl::overlay {

// Flow: the current map (decoded into the planes, framed and labelled, its projection set
// up) -> a fresh shading layer for the next display update -> the station's centre mark and
// lookup -> the pointer.
void RefreshScreen(System& sys) {
  maps::LoadMap(sys);
  sky::forget_drawn_symbols(sys);
  radio::StationAfterRefresh(sys);
  video::SwitchScreen(sys, 2);
  video::ShowPointer(sys, true);
  sys.core.screen_current = true;
}

}  // namespace tvl::overlay
