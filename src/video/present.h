#pragma once
// What the adapter shows, as a frame for the platform's presentation.

#include "platform/platform.h"

namespace tvl {
struct System;
}

namespace tvl::video {

// The visible page through the programmed palette in graphics, or the text screen.
platform::Frame MakeFrame(const System& sys);
// Hands the current frame to the platform (which skips it when nothing changed).
void PresentScreen(System& sys);

}  // namespace tvl::video
