#include "commands/key_action.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "astro/time_format.h"
#include "commands/leaf_parts.h"
#include "commands/parser.h"
#include "commands/time_commands.h"
#include "commands/time_prompt.h"
#include "commands/toolbar_actions.h"
#include "commands/typed_commands.h"
#include "core/system.h"
#include "maps/map_lists.h"
#include "maps/pointing.h"
#include "maps/zoom.h"
#include "projection/projection_state.h"
#include "radio/station_panel.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/prompt.h"
#include "zones/zone_table.h"

namespace tvl::commands {

namespace {

// Index = action number; a blank is a free place.
constexpr std::string_view kKeyTable = "?QR   STUL!Y@D  #Z KFM      C ";
constexpr int kNoAction = 29;
constexpr int kScriptAction = 15;
constexpr size_t kCallSignMax = 30;
constexpr int kMapClick = kMapClickAction;

// Zooms out ('#', the right button) or in (the left button) from the current map. When
// nothing changed, the screen stays and a tone says so.
void Zoom(System& sys, bool out) {
  const bool had_maps = sys.maps.index.loaded && sys.maps.index.usable > 0;
  const int before = sys.maps.current_map;
  maps::LoadMapIndex(MapListPartsOf(sys));
  if (out) {
    maps::ZoomOut(ZoomPartsOf(sys));
  } else {
    maps::ZoomIn(ZoomPartsOf(sys));
  }
  sys.core.screen_current = sys.maps.current_map == before && had_maps;
  if (sys.core.screen_current) {
    video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
    sys.pc.Tone(880, 200);
  }
}

bool IsScriptKey(uint8_t k) {
  return k == '-' || (k >= '0' && k <= '9');
}

// With the radio display on an equi-azimuthal map, "-" clears the call sign and a digit or
// capital letter opens the call-sign prompt with it; the station is looked up and the panel
// redrawn. True when the key was taken.
bool CallSignEntry(System& sys, uint8_t key) {
  const bool call_key = key == '-' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  if (!call_key || !sys.radio.radio_display ||
      sys.proj.current.projection != projection::kEquiAzimuthal) {
    return false;
  }
  if (key == '-') {
    sys.radio.call_sign.clear();
  } else {
    // The editor starts after the key already typed, in capitals; Escape gives nothing.
    const int y = sys.video.MaxY + 1 > 400 ? 155 : 83;
    const int saved_start = sys.video.EditStart;
    const bool saved_upper = sys.video.UpperCaseInput;
    sys.video.EditStart = 2;
    sys.video.UpperCaseInput = true;
    const std::string text =
        video::PromptText(sys.video, sys.pc, sys.InputWait(), 8, y, "Call Sign - ",
                          static_cast<char>(key) + std::string(11, ' '));
    sys.video.EditStart = saved_start;
    sys.video.UpperCaseInput = saved_upper;
    std::string call;
    for (const char c : text) {
      if (static_cast<unsigned char>(c) <= 32 || call.size() == kCallSignMax) continue;
      call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (!call.empty()) sys.radio.call_sign = call;
  }
  radio::LookUpStation(sys.radio);
  radio::DrawStationPanel(StationPanelPartsOf(sys));
  return true;
}

// The time prompt: the local time and its zone name, edited in place. An edit that moved a
// separator or holds a field out of range changes nothing; an accepted one is entered as
// `T` enters a time.
void TimePrompt(System& sys) {
  video::HidePointer(sys.video);
  const astro::State& a = sys.astro;
  const auto& x = sys.commands.extras;
  const std::string shown =
      astro::FormatTime(x, a, a.local_time, false, x.four_digit_year, false, true, false) + " " +
      zones::ZoneName(sys.zones.local_zone(), a.universal_time);
  const std::string edited =
      video::PromptText(sys.video, sys.pc, sys.InputWait(), 8, 8, "Enter new time - ", shown);
  video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
  if (const auto fields = ReadTimeEdit(shown, edited)) EnterLocalTime(sys, *fields);
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
}

}  // namespace

int KeyTableAction(uint8_t key) {
  if (key == ' ') return -1;
  const size_t at = kKeyTable.find_last_of(static_cast<char>(key));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int KeyAction(System& sys) {
  core::State& core = sys.core;
  const bool saved_alt_seen = core.alt_seen;
  const bool saved_alt_handled = core.alt_handled;
  const uint8_t saved_flags = core.accumulated_shift_flags;

  int action = kNoAction;
  uint8_t key = 0;
  bool have_key = false;
  bool typed = false;  // read from the keyboard (not the external buffer's "P" or Alt's "!")
  uint8_t press = 0;
  if (sys.video.mouse_new_press & 3) {
    // A click on a toolbar button is its action; on the map it zooms: in with the left
    // button, out with the right.
    press = sys.video.mouse_new_press & 3;
    sys.video.mouse_new_press = 0;
    action = MouseClickAction(sys);
  } else if (sys.commands.external.busy) {
    key = 'P';  // the external buffer's line runs at the command prompt
    have_key = true;
  } else if (core.pending_key == '!') {
    key = '!';
    have_key = true;
  } else if (sys.pc.KeyWaiting()) {
    const platform::Key k = sys.pc.ReadKey();
    const uint8_t shift = sys.pc.ShiftFlags();
    have_key = true;
    typed = true;
    if (k.ch == 0) {
      key = k.scan;  // an extended key: its scan code is the key character
    } else {
      key = k.ch;
      // Without Caps Lock a letter typed without Shift arrives in upper case.
      if (!(shift & platform::kCapsLock)) {
        if (key >= 'a' && key <= 'z') {
          key = static_cast<uint8_t>(key - 32);
        } else if (key >= 'A' && key <= 'Z') {
          key = static_cast<uint8_t>(key + 32);
        }
      }
    }
  }

  if (have_key) {
    const uint16_t now = static_cast<uint16_t>(sys.pc.Ticks());
    if (key == core::kEscape) {
      // Two Escapes fewer than 10 ticks apart (about half a second) quit.
      const bool quick = core.last_escape && static_cast<uint16_t>(now - core.escape_tick) < 10;
      key = quick ? 'q' : 'x';
      core.last_escape = true;
      core.escape_tick = now;
    } else {
      core.last_escape = false;
    }
    if (typed && CallSignEntry(sys, key)) key = ' ';
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 32);
    if (key == '/' || key == ';' || key == 'H') key = '?';
    if (key == 'P') key = 'C';
    const int found = KeyTableAction(key);
    if (found >= 0) action = found;
    if (action == kNoAction && IsScriptKey(key)) action = kScriptAction;
  }

  switch (action) {
    case 0:  // the help viewer
      OpenHelp(sys);
      break;
    case 1:  // two Escapes: the program ends
      core.pending_key = core::kEscape;
      break;
    case 6: {  // hours passed per timer cycle: the F command
      video::HidePointer(sys.video);
      std::string text =
          video::PromptText(sys.video, sys.pc, sys.InputWait(), 8, 8,
                            "Enter hours passed per timer cycle - ", std::string(12, ' '));
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      ExecuteLine(sys, "F" + text, true);
      video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
      video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
      RefreshPicture(sys);
      break;
    }
    case 7:
      TimePrompt(sys);
      RefreshPicture(sys);
      break;
    case 8: {  // update interval: the U command
      video::HidePointer(sys.video);
      const double seconds = video::PromptNumber(sys.video, sys.pc, sys.InputWait(), 8, 8,
                                                 "Enter Update interval (sec) - ", "0", 0, 1e20);
      char text[40];
      std::snprintf(text, sizeof text, "U%.10g", seconds);
      ExecuteLine(sys, text, true);
      video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
      video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
      RefreshPicture(sys);
      break;
    }
    case 9: {  // grid on or off, also in the base settings
      const char* word = sys.commands.working.grid ? "NOGRID" : "GRID";
      sys.commands.buffer = word;
      ApplyTypedSetting(sys);
      ExecuteLine(sys, word, true);
      core.screen_current = false;
      break;
    }
    case 28:  // the command prompt
      CommandPrompt(sys);
      break;
    case 11:  // countries on or off
      sys.commands.extras.countries_shown ^= 1;
      core.screen_current = false;
      break;
    case kScriptAction:
      core.script_selector = key;
      core.pending_key = 0;
      break;
    case 19:  // back to the previous map
      sys.maps.current_map = sys.maps.previous_map;
      core.screen_current = false;
      break;
    case 16:  // zoom out
      Zoom(sys, true);
      break;
    case kMapClick:
      Zoom(sys, (press & 1) == 0);
      break;
    case 2:  // real time (also the RESET button over QUIT)
      ExecuteLine(sys, "R", true);
      sys.astro.time_changed = 0;
      RefreshPicture(sys);
      break;
    case 10:  // the toolbar on or off
      TogglePicture(sys);
      break;
    case 12:  // measuring between three points
      video::HidePointer(sys.video);
      HidePicture(sys);
      maps::MeasurePoints(PointingPartsOf(sys));
      break;
    case 13:  // measuring along a line from an anchor
      video::HidePointer(sys.video);
      HidePicture(sys);
      maps::MeasureLine(PointingPartsOf(sys));
      break;
    case 17: {  // map selection by pointing
      const bool picture = sys.maps.picture_shown;
      video::HidePointer(sys.video);
      HidePicture(sys);
      maps::PointingSelect(PointingPartsOf(sys));
      sys.overlay.map_chosen_by_pointing = true;
      // The refresh that follows shows the toolbar again over the chosen map.
      sys.maps.picture_at_refresh = picture;
      break;
    }
    case 20:  // the table of maps
      maps::MapTableList(MapListPartsOf(sys));
      break;
    case 21:  // the list of map names
      maps::MapNameList(MapListPartsOf(sys));
      break;
    default:
      break;
  }

  core.alt_seen = saved_alt_seen;
  core.alt_handled = saved_alt_handled;
  core.accumulated_shift_flags = saved_flags;
  return action;
}

}  // namespace tvl::commands
