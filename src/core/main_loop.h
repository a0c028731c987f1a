#pragma once

namespace tvl {
struct System;
}

namespace tvl::core {

// Runs main-loop passes until the pending key is Escape, or until `max_passes` passes are
// done when it is positive. Without `pace_last_pass` the last of those passes shows its
// screen and goes on without waiting for the next ticks (for a run that only makes a
// snapshot: the picture is the same, the wait only delays the end).
void RunMainLoop(System& sys, long max_passes, bool pace_last_pass = true);
// One pass of the loop; false when the loop is to end before it.
bool MainLoopPass(System& sys);

}  // namespace tvl::core
