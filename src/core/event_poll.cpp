/*
 * Polls for input and waits for it. Every poll and wait runs LeaveIfAsked, so a long operation
 * that polls EventPending ends when the program must leave.
 */
#include "core/event_poll.h"

#include "base/stop.h"
#include "core/break_signal.h"
#include "core/system.h"
#include "video/present.h"

namespace tvl::core {

bool EventPending(System& sys) {
  LeaveIfAsked(sys);
  if (sys.pc.KeyboardTail() != sys.core.saved_keyboard_tail) return true;
  // Shift flags are ORed in and kept, so an Alt press between polls is still seen.
  sys.core.accumulated_shift_flags |= sys.pc.TakeAccumulatedShiftFlags();
  if (sys.core.accumulated_shift_flags & platform::kAlt) {
    sys.core.alt_seen = true;
    return true;
  }
  return sys.video.mouse_new_press != 0;
}

void LeaveIfAsked(System& sys) {
  // Break is tested before the close request, so with both pending the exit code is 255.
  if (BreakPressed()) base::Stop(255);
  // The close request is taken once: it ends the program, it is not kept for later.
  const bool close = sys.pc.TakeCloseRequest();
  if (close || TerminateRequested()) throw base::LeaveSignal{};
}

void WaitForInput(System& sys, int timeout_ms) {
  LeaveIfAsked(sys);
  video::PresentScreen(sys.video, sys.pc);
  sys.pc.WaitEvents(timeout_ms);
  LeaveIfAsked(sys);
}

}  // namespace tvl::core

namespace tvl {

void System::WaitForInput(int timeout_ms) {
  core::WaitForInput(*this, timeout_ms);
}

std::function<void(int timeout_ms)> System::InputWait() {
  return [this](int timeout_ms) { core::WaitForInput(*this, timeout_ms); };
}

}  // namespace tvl
