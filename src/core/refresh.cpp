// Flow: the current map (decoded into the planes, framed and labelled, its projection set
// up) -> the overlay's first pass (commands, drawings, the map's zone) -> the grid -> the
// overlay's second pass (places and labels) -> a fresh shading layer for the next display
// update -> the pointer and the fixed text item. A key or a click abandons the refresh at
// any poll; the screen stays as far as it got and the main loop refreshes again later.

#include "core/refresh.h"

#include <string>

#include "commands/arguments.h"
#include "commands/keyword_table.h"
#include "commands/leaf_parts.h"
#include "commands/overlay_reader.h"
#include "commands/parser.h"
#include "commands/script.h"
#include "commands/toolbar_actions.h"
#include "core/event_poll.h"
#include "core/system.h"
#include "maps/load_map.h"
#include "maps/zoom.h"
#include "overlay/drawing_commands.h"
#include "overlay/grid.h"
#include "overlay/places.h"
#include "overlay/text_item.h"
#include "projection/fixed_trig.h"
#include "radio/station_panel.h"
#include "sky/display_update.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/palette.h"
#include "zones/zone_table.h"

namespace tvl::core {

using namespace tvl::overlay;
using commands::CloseOverlayReader;
using commands::ExecutePolicy;
using commands::kReplaying;
using commands::OpenOverlayFiles;
using commands::OverlayReader;
using commands::PlaceCacheCapacity;
using commands::ReadOverlayLine;
using commands::RewindOverlayReader;

namespace {

// The first pass over the overlay: commands run (when the policy says so), drawing commands
// drawn, a single word on the very first line names the map's time zone. False when a key
// or a click abandoned it.
bool RunOverlayCommands(System& sys, OverlayReader& reader, const ExecutePolicy& policy) {
  zones::State& z = sys.zones;
  z.local_zone() = z.pc_zone();
  const maps::MapBounds& b = sys.maps.bounds;
  Pen pen;
  std::string line;
  bool first = true;
  while (reader.include_depth > 0) {
    ReadOverlayLine(sys, reader, line, policy);
    if (core::EventPending(sys)) return false;
    const uint8_t code = reader.last_code;
    if (first && code == commands::kCodeUnknown) {
      base::WordTable w;
      base::SplitWords(w, line);
      if (!w.Word(1).empty() && w.Word(2).empty()) {
        const int entry = zones::FindZone(z, w.Word(1));
        if (entry > 0) z.local_zone() = z.table[static_cast<std::size_t>(entry)];
      }
    }
    first = false;
    video::State& v = sys.video;
    DrawOverlayCommand(v, sys.proj.current, b.east - b.west, commands::DrawingOf(code), line, pen);
  }
  return true;
}

PlaceSettings PlaceSettingsOf(const System& sys) {
  const settings::DisplaySettings& w = sys.commands.working;
  const LabelLimits limits = ComputeLabelLimits(sys.proj.current.projection, sys.video.MaxX,
                                                sys.video.MaxY, w.panel_mode, w.moon_mode);
  PlaceSettings s;
  s.cities_shown = w.cities_shown != 0;
  s.mark_mode = w.mark_mode;
  s.countries_shown = sys.commands.extras.countries_shown != 0;
  s.nx_limit = w.mark_line_first;
  s.ny_limit = w.mark_line_second;
  s.home_hidden = w.home_hidden != 0;
  s.defaults.font_slot = w.font_choice;
  s.defaults.extra_font_loaded = sys.commands.extra_font_loaded;
  s.label_left = limits.left;
  s.label_bottom = limits.bottom;
  return s;
}

// The second pass: the places of the overlay (from the cache or the files again). False
// when a key or a click abandoned it.
bool DrawPlaces(System& sys, OverlayReader& reader, bool have_overlay) {
  overlay::State& o = sys.overlay;
  PlacePass pass(sys.video, sys.proj.current, sys.zones, o, PlaceSettingsOf(sys));
  if (!have_overlay) {
    // No overlay at all: no places, and nobody is anywhere.
    o.here = HereLocation{};
    o.first_place_count = 0;
    o.label_table.LabelCount = 0;
    o.place_longitudes[0] = 0;
    return true;
  }
  pass.Begin(o.home);
  const ExecutePolicy classify_only;
  std::string line;
  bool completed = true;
  if (RewindOverlayReader(reader)) {
    while (reader.include_depth > 0) {
      ReadOverlayLine(sys, reader, line, classify_only);
      if (reader.cache_state == kReplaying || reader.last_code == commands::kCodeUnknown)
        pass.Place(line);
      if (core::EventPending(sys)) {
        completed = false;
        break;
      }
    }
  }
  pass.Finish();
  return completed;
}

}  // namespace

void RefreshScreen(System& sys) {
  video::State& v = sys.video;
  overlay::State& o = sys.overlay;

  // 1-4. The map is drawn over the toolbar; it is shown again at the end if it was there.
  const bool picture = sys.maps.picture_shown || sys.maps.picture_at_refresh;
  maps::ForgetToolbar(sys.maps);
  sys.maps.picture_at_refresh = false;
  sky::forget_drawn_symbols(sys);
  commands::LoadCurrentMap(sys);
  // A refresh abandoned after a change of map leaves the overlay's commands due.
  if (sys.maps.map_changed) o.overlay_commands_due = true;
  projection::fixed_trig_tables();
  if (core::EventPending(sys)) return;

  // 5-7.
  OverlayReader reader;
  v.PlaneMask = 15;
  const int map = sys.maps.current_map;
  const std::string extra = sys.maps.extra_overlay_map == map ? o.extra_overlay_file : "";
  const bool have_overlay =
      OpenOverlayFiles(reader, map, sys.commands.program.overlay_extension, extra);
  reader.cache_capacity = PlaceCacheCapacity(o.cache_memory_bytes);

  // 8.
  if (have_overlay) {
    ExecutePolicy policy;
    policy.all_lines = o.overlay_commands_due || o.map_chosen_by_pointing;
    policy.extra_file = o.extra_overlay_flag;
    if (!RunOverlayCommands(sys, reader, policy)) return;
  }

  // 9-10. The palette of PAL's colour table on the one in force; a running script's display
  // settings again, since a new map starts from the base settings.
  if (sys.commands.extras.palette_changed) {
    video::SetPalette(v, v.palette);
    sys.commands.extras.palette_changed = false;
  }
  const settings::DisplayExtras& x = sys.commands.extras;
  if (x.colour_table_changed) video::LoadColourTable(v, x.colour_table, x.colour_table_entries);
  commands::ReplayScriptSettings(sys);

  // 11-12. (The label limits are taken by the places pass.)
  v.PlaneMask = 7;
  v.FgColour = 15;
  if (!DrawGrid(sys, &EventPending)) return;
  o.map_chosen_by_pointing = false;
  o.extra_overlay_flag = false;

  // 13-14.
  if (!DrawPlaces(sys, reader, have_overlay)) return;
  CloseOverlayReader(reader);

  // 16, 19. The centre mark of an azimuthal map and the current call looked up.
  radio::StationAfterRefresh(sys.radio, sys.video, sys.proj.current);

  // 15, 17-18.
  v.FontSlot = v.MaxY > 320 ? 0 : 2;
  v.FgColour = 15;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
  video::StartShadingLayer(v, sys.commands.working.shading_mode, sys.maps.colour_set_in_force);
  sys.core.screen_current = true;
  sys.maps.map_changed = false;
  o.overlay_commands_due = false;

  // 20-22.
  if (picture) commands::ShowPicture(sys);
  if (const auto p =
          maps::TakeFollowLocation(sys.maps, sys.proj.current, sys.video.MaxX, sys.video.MaxY)) {
    video::SetPointer(sys.video, sys.pc, p->x, p->y);
  }
  video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
  DrawTextItem(v, sys.commands.program.overlay_text);
}

}  // namespace tvl::core
