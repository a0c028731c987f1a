#pragma once
// The event poll and the waits. Every place that waits for the user (the main loop's
// ticks, prompts, the text screen's line input, the polled pointer, lists and pages) waits
// through WaitForInput, so that what it drew is on the screen while it waits, the window
// stays alive, and a request to leave ends the program from there.

namespace tvl {
struct System;
}

namespace tvl::core {

// True when a key arrived since the top of the pass, Alt was pressed (alt seen is set
// then) or the mouse reports a new press. Every long operation asks this to give up early.
// A request to leave (see LeaveIfAsked) does not wait for the operation: it ends it here.
bool EventPending(System& sys);

// Ends the program when asked from outside: Ctrl-Break (the interrupt signal) through the
// fatal exit with code 255; a close request of the window or the termination signal in
// order, as two Escapes would (LeaveSignal). Returns when nothing was asked.
void LeaveIfAsked(System& sys);

// Shows the screen as drawn, then blocks until input arrives or timeout_ms passes (the
// platform keeps the window drawn meanwhile), then LeaveIfAsked.
void WaitForInput(System& sys, int timeout_ms);

}  // namespace tvl::core
