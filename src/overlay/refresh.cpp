#include "overlay/refresh.h"

#include "commands/script.h"
#include "core/system.h"
#include "maps/load_map.h"
#include "sky/display_update.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/palette.h"

namespace tvl::overlay {

// Flow: the current map (decoded into the planes, framed and labelled, its projection set
// up) -> a fresh shading layer for the next display update -> the pointer.
void RefreshScreen(System& sys) {
  maps::LoadMap(sys);
  // The colour table of PAL on the palette the map put in force; a running script's
  // display settings again, since a new map starts from the base settings.
  const commands::DisplayExtras& x = sys.commands.extras;
  if (x.colour_table_changed)
    video::LoadColourTable(sys.video, x.colour_table, x.colour_table_entries);
  commands::ReplayScriptSettings(sys);
  sky::forget_drawn_symbols(sys);
  video::SwitchScreen(sys, 2);
  video::ShowPointer(sys, true);
  sys.core.screen_current = true;
}

}  // namespace tvl::overlay
