#pragma once
// Display states and the switch between graphics and the text screen.

#include <cstdint>

#include "platform/platform.h"
#include "settings/program_settings.h"

namespace tvl::video {

struct State;

// Clamps `state` to MaxState and sets the dimensions, the row table and the draw target.
void SetDisplayState(State& v, int state);
// Sets the graphics mode of the display state (the mouse takes the state's scale from the
// program settings).
void EnterGraphics(State& v, platform::Platform& pc, const settings::ProgramSettings& program);
// Sets the text mode: the text screen is cleared and gets its own palette back.
void EnterText(State& v, platform::Platform& pc);
// kind 0: text; 1: graphics, plane mask 8 (the shading plane).
void SwitchScreen(State& v, platform::Platform& pc, const settings::ProgramSettings& program,
                  int kind);
// A fresh shading layer after SwitchScreen(1): plane 3 cleared, or lit when the all-light
// shading mode shows a normal map; left as the map drew it under blank shading or a colour
// set (`shading_mode` is settings::ShadingMode).
void StartShadingLayer(State& v, uint8_t shading_mode, bool colour_set_in_force);
// PlaneMask 15, draw target the screen, hardware state re-applied.
void ResetDrawTarget(State& v);

}  // namespace tvl::video
