/*
 * Keeps the toolbar picture in step with the pointer, the "!" request and the time-changed flag,
 * and maps clicks on it to menu actions. The show, hide and refresh paths wrap their drawing in
 * hiding and showing the mouse pointer. ShowPicture and RefreshPicture record in time change shown
 * which flag state was drawn, so RefreshPicture redraws only when time changed flips.
 */
#include "commands/toolbar_actions.h"

#include <array>

#include "core/system.h"
#include "projection/projection_state.h"
#include "video/mouse.h"

namespace tvl::commands {

namespace {

// The buttons left to right: ZOOM-UP, DISTANCE, LAT-LONG, COUNTRY, SPEED, SET, HELP, QUIT.
constexpr std::array<int, 8> kMouseMenu{16, 13, 9, 11, 6, 7, 0, 1};
constexpr int kQuitAction = 1;
constexpr int kRealTimeAction = 2;

bool PointerDrawn(const System& sys) {
  return (sys.video.mouse.flags & video::kPointerDrawn) != 0;
}

}  // namespace

maps::ToolbarRequest ToolbarRequestOf(const System& sys, bool line_mode) {
  maps::ToolbarRequest r;
  r.line_mode = line_mode;
  // Outside line mode the toolbar is suppressed while the radio display is on over the
  // equi-azimuthal projection.
  r.suppressed = !line_mode && sys.radio.radio_display != 0 &&
                 sys.proj.current.projection == projection::kEquiAzimuthal;
  r.time_changed = sys.astro.time_changed != 0;
  r.countries_shown = sys.commands.extras.countries_shown != 0;
  return r;
}

void ShowPicture(System& sys) {
  if (sys.video.mouse_status == video::kPointerShown) video::HidePointer(sys.video);
  maps::ShowToolbar(sys.video, sys.maps, ToolbarRequestOf(sys, false));
  sys.maps.time_change_shown = sys.astro.time_changed != 0;
  if (sys.video.mouse_status == video::kPointerHidden)
    video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
}

void HidePicture(System& sys) {
  if (!sys.maps.picture_shown) return;
  const bool hide = PointerDrawn(sys);
  if (hide) video::HidePointer(sys.video);
  maps::HideToolbar(sys.video, sys.maps);
  if (hide) video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
}

void RefreshPicture(System& sys) {
  const bool changed = sys.astro.time_changed != 0;
  if (changed == sys.maps.time_change_shown) return;
  sys.maps.time_change_shown = changed;
  if (!sys.maps.picture_shown) return;
  if (sys.video.mouse_status == video::kPointerShown) video::HidePointer(sys.video);
  maps::HideToolbar(sys.video, sys.maps);
  maps::ShowToolbar(sys.video, sys.maps, ToolbarRequestOf(sys, false));
  if (sys.video.mouse_status == video::kPointerHidden)
    video::ShowPointer(sys.video, sys.pc, sys.commands.program, true);
}

void TogglePicture(System& sys) {
  sys.maps.picture_requested = true;
  if (sys.maps.picture_shown) {
    HidePicture(sys);
  } else {
    ShowPicture(sys);
  }
}

void PictureFollowsPointer(System& sys) {
  const uint8_t mode = sys.commands.program.mouse_button_mode;
  if (mode == 1 || mode == 2) return;
  const core::State& c = sys.core;
  const bool requested = sys.maps.picture_requested;
  // Off screen, the picture goes unless "!" requested it and the pointer was already off. On
  // screen, a hidden picture comes unless "!" requested it and the pointer was already on. So a
  // "!" decision holds only until the pointer next crosses the screen edge.
  if (!c.pointer_on_screen) {
    if (!requested || c.pointer_was_on_screen) HidePicture(sys);
  } else if (!sys.maps.picture_shown && (!requested || !c.pointer_was_on_screen)) {
    ShowPicture(sys);
  }
}

int ToolbarButtonAt(int x, int y, int picture_offset, bool picture_shown) {
  // Left of the first button is the map, also on the SVGA display where the buttons start
  // further right.
  if (!picture_shown || y > 50 || x < 149 + 8 * picture_offset) return -1;
  // With picture offset 0, x = 200 gives (200 - 149) / 43 = 1, the second button; x = 493 gives 8,
  // past the last button, so -1.
  const int button = (x - 149 - 8 * picture_offset) / 43;
  return button > 7 ? -1 : button;
}

int MouseClickAction(System& sys) {
  const video::MouseState& m = sys.video.mouse;
  const int button =
      ToolbarButtonAt(m.click_x, m.click_y, sys.maps.picture_offset, sys.maps.picture_shown);
  if (button < 0) return kMapClickAction;
  sys.core.pending_key = 0;
  const int action = kMouseMenu[static_cast<size_t>(button)];
  // The last button maps to QUIT; while the time is changed it yields the real-time action
  // instead.
  return action == kQuitAction && sys.astro.time_changed ? kRealTimeAction : action;
}

}  // namespace tvl::commands
