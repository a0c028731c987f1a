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
// kind 0: text; 1: graphics, plane mask 8 (the shading plane).
void SwitchScreen(System& sys, int kind);
// A fresh shading layer after SwitchScreen(1): plane 3 cleared, or lit when the all-light
// shading mode shows a normal map; left as the map drew it under blank shading or a colour
// set (`shading_mode` is settings::ShadingMode).
void StartShadingLayer(State& v, uint8_t shading_mode, bool colour_set_in_force);
// PlaneMask 15, draw target the screen, hardware state re-applied.
void ResetDrawTarget(State& v);

}  // namespace tvl::video
