/*
 * Builds, from the one System, the parameter bundles taken by map loading, map lists, pointing,
 * zooming and the station panel, so each module sees only the state and callbacks it uses. Every
 * callback is a lambda that captures sys by reference and forwards to the video layer or System
 * with the program settings filled in, so a bundle must not outlive sys.
 */
#include "commands/leaf_parts.h"

#include "core/system.h"
#include "sky/display_update.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/polled_pointer.h"

namespace tvl::commands {

radio::StationPanelParts StationPanelPartsOf(System& sys) {
  // The zone clocks come from their own bundle builder, which is handed the same sys.
  return {.radio = sys.radio,
          .video = sys.video,
          .projection = sys.proj.current,
          .info_lines = sys.maps.info_lines,
          .symbols = sys.sky.update,
          .clocks = sky::ZoneClockPartsOf(sys)};
}

maps::LoadMapParts LoadMapPartsOf(System& sys) {
  return {
      .maps = sys.maps,
      .video = sys.video,
      .working = sys.commands.working,
      .base = sys.commands.base,
      .extras = sys.commands.extras,
      .program = sys.commands.program,
      .map_buffer_size = sys.core.map_buffer_size,
      .projection = sys.proj.current,
      .enter_graphics = [&sys] { video::EnterGraphics(sys.video, sys.pc, sys.commands.program); },
      .enter_text = [&sys] { video::EnterText(sys.video, sys.pc); },
      .switch_screen =
          [&sys](int kind) { video::SwitchScreen(sys.video, sys.pc, sys.commands.program, kind); },
      .hide_pointer = [&sys] { video::HidePointer(sys.video); },
      .show_pointer =
          [&sys](bool keep_position) {
            video::ShowPointer(sys.video, sys.pc, sys.commands.program, keep_position);
          }};
}

void LoadCurrentMap(System& sys) {
  // LoadMap's result is kept as the colour-set letter that ECOLOR uses.
  sys.commands.map_colour_set_letter = maps::LoadMap(LoadMapPartsOf(sys));
}

// request_refresh only clears screen_current; the redraw itself happens wherever that flag is
// read.
maps::MapListParts MapListPartsOf(System& sys) {
  return {
      .maps = sys.maps,
      .video = sys.video,
      .pc = sys.pc,
      .enter_text = [&sys] { video::EnterText(sys.video, sys.pc); },
      .enter_graphics = [&sys] { video::EnterGraphics(sys.video, sys.pc, sys.commands.program); },
      .switch_to_text = [&sys] { video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0); },
      .wait_for_input = [&sys](int timeout_ms) { sys.WaitForInput(timeout_ms); },
      .request_refresh = [&sys] { sys.core.screen_current = false; }};
}

// The observer is built from its latitude and longitude at call time, and zoom_build becomes a
// bool from a nonzero setting.
maps::PointingParts PointingPartsOf(System& sys) {
  maps::PointingParts parts{
      .maps = sys.maps,
      .video = sys.video,
      .pc = sys.pc,
      .projection = sys.proj.current,
      .extras = sys.commands.extras,
      .zoom_build = sys.commands.program.zoom_build != 0,
      .here = {sys.overlay.here.lat_deg, sys.overlay.here.lon_deg},
      .first_place_count = sys.overlay.first_place_count,
      .switch_screen =
          [&sys](int kind) { video::SwitchScreen(sys.video, sys.pc, sys.commands.program, kind); },
      .enter_graphics = [&sys] { video::EnterGraphics(sys.video, sys.pc, sys.commands.program); },
      .detect_mouse = [&sys] { video::DetectMouse(sys.video, sys.pc, sys.commands.program); },
      .hide_pointer = [&sys] { video::HidePointer(sys.video); },
      .poll_pointer =
          [&sys](int& x, int& y) {
            // The callee fills x and y through the references; its result is returned unchanged.
            return video::PollPointer(sys.video, sys.pc, sys.InputWait(), x, y);
          },
      .move_blinking_pointer =
          [&sys](int x, int y) { video::MoveBlinkingPointer(sys.video, x, y, sys.pc.Ticks()); },
      .load_map_index = [&sys] { return maps::LoadMapIndex(MapListPartsOf(sys)); },
      .load_map = [&sys] { LoadCurrentMap(sys); },
      .request_refresh = [&sys] { sys.core.screen_current = false; }};
  // Copies one latitude-longitude pair per slot of parts.first_places, so sys.overlay.first_places
  // must have at least that many entries.
  for (size_t n = 0; n < parts.first_places.size(); ++n) {
    parts.first_places[n] = {sys.overlay.first_places[n].lat_deg,
                             sys.overlay.first_places[n].lon_deg};
  }
  return parts;
}

// zoom_step is turned into a bool the same way; this bundle has no video-layer callbacks, only the
// refresh request.
maps::ZoomParts ZoomPartsOf(System& sys) {
  return {.maps = sys.maps,
          .video = sys.video,
          .projection = sys.proj.current,
          .zoom_step = sys.commands.program.zoom_step != 0,
          .request_refresh = [&sys] { sys.core.screen_current = false; }};
}

}  // namespace tvl::commands
