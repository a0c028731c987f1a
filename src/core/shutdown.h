#pragma once

namespace tvl {
struct System;
}

namespace tvl::core {

// What both ways out share: pointer hidden, hooks removed, the start directory restored,
// USERAM cleared and the display back in text mode.
void RestoreMachine(System& sys);
// The orderly end after the main loop.
void Shutdown(System& sys);

}  // namespace tvl::core
