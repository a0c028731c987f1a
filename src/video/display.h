#pragma once
// Display states and the switch between graphics and the text screen.

#include <cstdint>

namespace tvl {
struct System;
}

namespace tvl::video {

struct State;

// Clamps `state` to MaxState and sets the dimensions, the row table and the draw target.
void SetDisplayState(State& v, int state);
void EnterGraphics(System& sys);
void EnterText(System& sys);
// kind 0: text; 1: graphics; 2: graphics with a fresh shading layer.
void SwitchScreen(System& sys, int kind);
// PlaneMask 15, draw target the screen, hardware state re-applied.
void ResetDrawTarget(State& v);

}  // namespace tvl::video
