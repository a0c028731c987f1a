#include "core/loop_steps.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "commands/external_buffer.h"
#include "commands/key_action.h"
#include "commands/leaf_parts.h"
#include "commands/script.h"
#include "commands/toolbar_actions.h"
#include "core/event_poll.h"
#include "core/system.h"
#include "radio/station_panel.h"
#include "sky/display_update.h"
#include "video/present.h"

namespace tvl::core {

namespace {

bool SameSecond(const platform::ClockReading& a, const platform::ClockReading& b) {
  return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day &&
         a.month == b.month && a.year == b.year;
}

// The drawing state and geometry the display update draws with or leaves behind.
std::array<int32_t, 11> DrawStateOf(const video::State& v) {
  return {v.FgColour, v.BgColour,       v.PlaneMask,         v.RasterOp,
          v.FontSlot, v.GraphicsActive, v.switched_graphics, v.DrawTarget == nullptr,
          v.MaxX,     v.MaxY,           v.LastPlaneByte};
}

// The time settings, the place and the screen items the update draws from.
std::array<double, 6> InputsOf(const System& sys) {
  const overlay::HereLocation& here = sys.overlay.here;
  return {sys.astro.time_offset + (sys.astro.time_entered ? 1e9 : 0),
          sys.astro.fast_accumulation,
          here.lat_deg + 1000.0 * here.zone,
          here.lon_deg,
          sys.commands.extras.text_background + 100.0 * sys.overlay.label_table.LabelCount,
          sys.maps.current_map + (sys.maps.picture_shown ? 0.5 : 0)};
}

// An update can be taken as done again when it depends on nothing but the clock's second
// and the screen it draws on: no wait for an update interval inside it, no fast clock, no
// tone, no running script, no station panel (whose needle lines undo their last drawing),
// and not the first update after a full refresh (the shading takes another path then).
bool Repeatable(const System& sys) {
  return sys.astro.update_interval < 1 && sys.astro.fast_step == 0 &&
         sys.commands.working.quiet != 0 && !sys.commands.script.open() &&
         sys.radio.radio_display == 0 && !sys.core.refreshed_this_pass;
}

// True when the display update would draw exactly what the screen shows: the last update
// was repeatable and complete, nothing was done since (any key, click, command, script
// line or refresh forgets it), the PC clock still shows its second, and the frame buffer
// and drawing state are as it left them. Its drawing is in replace mode or over opaque or
// transparent cells with the same texts at the same places, and its symbols stay where
// they are, so drawing it again over its own result changes no pixel.
bool UpdateWouldRepeat(System& sys) {
  const UpdateMemo& m = sys.core.update_memo;
  if (!m.valid || !Repeatable(sys) || !SameSecond(sys.pc.ReadClock(), m.clock)) return false;
  if (DrawStateOf(sys.video) != m.draw_state || InputsOf(sys) != m.inputs ||
      !(sys.commands.working == m.working) || !(sys.zones.local_zone() == m.local_zone) ||
      sys.overlay.here.name != m.here_name)
    return false;
  for (size_t k = 0; k < m.planes.size(); ++k) {
    const std::vector<uint8_t>& p = sys.video.planes[k];
    if (p.size() < m.planes[k].size() ||
        std::memcmp(p.data(), m.planes[k].data(), m.planes[k].size()) != 0)
      return false;
  }
  return true;
}

}  // namespace

void ForgetDisplayUpdate(System& sys) {
  sys.core.update_memo.valid = false;
}

void StartSelectedScript(System& sys, uint8_t selector) {
  commands::StartScript(sys, selector);
  commands::ScriptStep(sys);
}
void CloseScript(System& sys) {
  commands::CloseScript(sys);
}
void RunScriptStep(System& sys) {
  commands::ScriptStep(sys);
}

void UpdatePointerPicture(System& sys) {
  const int x = sys.video.mouse.x;  // the mouse state record, in screen pixels
  const int y = sys.video.mouse.y;
  sys.core.pointer_on_screen =
      static_cast<int16_t>(x) <= sys.video.MaxX && static_cast<int16_t>(y) <= sys.video.MaxY;
  const bool picture_shown = sys.maps.picture_shown;
  commands::PictureFollowsPointer(sys);
  if (sys.maps.picture_shown != picture_shown ||
      sys.core.pointer_on_screen != sys.core.pointer_was_on_screen)
    ForgetDisplayUpdate(sys);  // the label clocks under the picture come and go with it
  sys.core.pointer_was_on_screen = sys.core.pointer_on_screen;
}

sky::UpdateDriver DisplayUpdateDriver(System& sys) {
  return {.input_waiting = [&sys] { return EventPending(sys); },
          .draw_station_panel =
              [&sys] { radio::DrawStationPanel(commands::StationPanelPartsOf(sys)); }};
}

void UpdateDisplay(System& sys) {
  if (UpdateWouldRepeat(sys)) {
    // The frame buffer is as the last update left it and showed it; the pass's wait (or
    // the unpaced last pass) presents the screen as every pass does.
    ++sys.core.updates_skipped;
    return;
  }
  // The clock is read before and after: an update that began and ended in one second
  // showed that second.
  UpdateMemo& m = sys.core.update_memo;
  const platform::ClockReading before = sys.pc.ReadClock();
  const bool complete = sky::display_update(sys, DisplayUpdateDriver(sys));
  m.valid = complete && Repeatable(sys) && SameSecond(before, sys.pc.ReadClock());
  if (m.valid) {
    m.clock = before;
    m.draw_state = DrawStateOf(sys.video);
    m.inputs = InputsOf(sys);
    m.working = sys.commands.working;
    m.local_zone = sys.zones.local_zone();
    m.here_name = sys.overlay.here.name;
    // The page the display state uses: the update neither draws past its last byte nor
    // reads what lies there.
    const size_t page = static_cast<size_t>(sys.video.LastPlaneByte) + 1;
    for (size_t k = 0; k < m.planes.size(); ++k) {
      const std::vector<uint8_t>& p = sys.video.planes[k];
      m.planes[k].assign(p.begin(),
                         p.begin() + static_cast<std::ptrdiff_t>(std::min(page, p.size())));
    }
  }
  video::PresentScreen(sys.video, sys.pc);
}

void SetPanelRowSpacing(System& sys) {
  sys.video.text_row_spacing = sys.video.MaxY > 320 ? 0 : 2;
}

void AltAction(System& sys) {
  if (sys.commands.program.mouse_button_mode == 2) return;
  ++sys.core.alt_actions;
  sys.core.pending_key = '!';
  commands::KeyAction(sys);
}

void RunExternalCommand(System& sys) {
  uint8_t* buffer = sys.commands.external.memory;
  if (buffer != nullptr && std::atomic_ref<uint8_t>(*buffer).load(std::memory_order_acquire) != 0)
    ForgetDisplayUpdate(sys);  // a line is waiting: it runs now
  commands::PollExternalBuffer(sys);
}
void AdvanceFastClock(System& sys) {
  if (sys.astro.fast_step != 0) sys.astro.fast_accumulation += sys.astro.fast_step;
}

}  // namespace tvl::core
