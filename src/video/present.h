#pragma once
// What the adapter shows, as a frame for the platform's presentation.

#include "platform/platform.h"

namespace tvl::video {

struct State;

// The visible page through the programmed palette in graphics, or the text screen `text`
// (none: no text screen).
platform::Frame MakeFrame(const State& v, const platform::TextConsole* text);
// Hands the current frame to the platform (which skips it when nothing changed).
void PresentScreen(const State& v, platform::Platform& pc);

}  // namespace tvl::video
