#pragma once

namespace tvl {
struct System;
}

namespace tvl::core {

// Runs main-loop passes until the pending key is Escape, or until `max_passes` passes are
// done when it is positive.
void RunMainLoop(System& sys, long max_passes);
// One pass of the loop; false when the loop is to end before it.
bool MainLoopPass(System& sys);

}  // namespace tvl::core
