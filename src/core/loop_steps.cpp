#include "core/loop_steps.h"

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
  commands::PictureFollowsPointer(sys);
  sys.core.pointer_was_on_screen = sys.core.pointer_on_screen;
}

sky::UpdateDriver DisplayUpdateDriver(System& sys) {
  return {.input_waiting = [&sys] { return EventPending(sys); },
          .draw_station_panel =
              [&sys] { radio::DrawStationPanel(commands::StationPanelPartsOf(sys)); }};
}

void UpdateDisplay(System& sys) {
  sky::display_update(sys, DisplayUpdateDriver(sys));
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
  commands::PollExternalBuffer(sys);
}
void AdvanceFastClock(System& sys) {
  if (sys.astro.fast_step != 0) sys.astro.fast_accumulation += sys.astro.fast_step;
}

}  // namespace tvl::core
