// The main loop. Each pass: start a script chosen by a key, refresh the whole screen when
// asked to, update the clock and the panels and wait for the next ticks, handle Alt, mouse
// presses and keys through the keyboard dispatcher, run one script step and one external
// command, advance the fast-forward clock, and drain the keyboard. Nothing here blocks on
// input: the waits are bounded and handed to the platform, which sleeps until an event.

#include "core/main_loop.h"

#include <algorithm>

#include "base/stop.h"
#include "commands/key_action.h"
#include "core/event_poll.h"
#include "core/loop_steps.h"
#include "core/system.h"
#include "video/present.h"

namespace tvl::core {

namespace {

// Waits until the tick count has moved on by more than 1 from `noted` (about 110 ms):
// asleep until then, or until input comes.
void WaitTicks(System& sys, uint32_t noted) {
  while (sys.pc.Ticks() - noted <= 1)
    WaitForInput(sys, std::max(1, sys.pc.MillisUntilTicks(noted + 2)));
}

}  // namespace

bool MainLoopPass(System& sys) {
  State& core = sys.core;
  LeaveIfAsked(sys);
  if (core.pending_key == kEscape) return false;
  if (core.script_selector > ' ') {
    ForgetDisplayUpdate(sys);
    StartSelectedScript(sys, core.script_selector);
    core.script_selector = 0;
  }
  sys.video.normal_map_display = true;
  core.pending_key = ' ';
  sys.video.FgColour = 15;
  core.saved_keyboard_tail = sys.pc.KeyboardTail();
  sys.video.mouse_new_press = 0;

  core.refreshed_this_pass = !core.screen_current;
  if (!core.screen_current) {
    ForgetDisplayUpdate(sys);
    RefreshScreen(sys);
  }

  if (!EventPending(sys)) {
    UpdatePointerPicture(sys);
    const uint32_t noted = sys.pc.Ticks();
    UpdateDisplay(sys);
    if (core.unpaced_pass)
      video::PresentScreen(sys.video, sys.pc);
    else
      WaitTicks(sys, noted);
  } else if (!sys.pc.KeyWaiting() && !(sys.video.mouse_new_press & 3)) {
    // Only a held Alt key is pending: it stays pending while held, so without this wait
    // the loop would spin through passes as fast as it can.
    WaitTicks(sys, sys.pc.Ticks());
  }
  SetPanelRowSpacing(sys);

  if (core.alt_seen && !core.alt_handled) {
    core.alt_handled = true;
    ForgetDisplayUpdate(sys);
    AltAction(sys);
  }
  const uint8_t old_flags =
      static_cast<uint8_t>(core.accumulated_shift_flags | sys.pc.TakeAccumulatedShiftFlags());
  core.accumulated_shift_flags = sys.pc.ShiftFlags();
  core.alt_seen = (old_flags & platform::kAlt) != 0;
  if (!core.alt_seen) core.alt_handled = false;

  if (sys.video.mouse_new_press & 3) {
    ForgetDisplayUpdate(sys);
    commands::KeyAction(sys);
  }
  while (sys.pc.KeyWaiting()) {
    ForgetDisplayUpdate(sys);
    CloseScript(sys);  // any key stops a script
    commands::KeyAction(sys);
  }
  RunScriptStep(sys);
  RunExternalCommand(sys);
  AdvanceFastClock(sys);

  while (sys.pc.KeyWaiting()) core.pending_key = sys.pc.ReadKey().ch;
  ++core.passes;
  return true;
}

void RunMainLoop(System& sys, long max_passes, bool pace_last_pass) {
  ForgetDisplayUpdate(sys);  // whatever was done before the loop, the first update runs
  for (;;) {
    sys.core.unpaced_pass = !pace_last_pass && max_passes > 0 && sys.core.passes + 1 >= max_passes;
    if (!MainLoopPass(sys)) break;
    if (max_passes > 0 && sys.core.passes >= max_passes) break;
  }
  sys.core.unpaced_pass = false;
}

}  // namespace tvl::core
