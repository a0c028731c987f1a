#pragma once
// The steps of a main-loop pass that other subsystems carry out, gathered in one place so
// the loop reads as its sequence of steps.

#include <cstdint>

#include "core/refresh.h"
#include "sky/display_update.h"

namespace tvl {
struct System;
}

namespace tvl::core {

void StartSelectedScript(System& sys, uint8_t selector);
void CloseScript(System& sys);
void RunScriptStep(System& sys);
// The full screen refresh; sets screen current when it completes.
// Pointer on or off the screen, and the toolbar picture that follows it.
void UpdatePointerPicture(System& sys);
// What the display update asks of the driver: the event poll and the station panel.
sky::UpdateDriver DisplayUpdateDriver(System& sys);
// The clock, the shading, the symbols and the panels; presents the screen. Left out when
// it would draw the same pixels again (same second, nothing done since the last one).
void UpdateDisplay(System& sys);
// Something was done that may change what the next display update draws: run it in full.
void ForgetDisplayUpdate(System& sys);
// Row spacing of the panel text: 0 above 320 screen rows, else 2.
void SetPanelRowSpacing(System& sys);
// A brief Alt press: the "!" action (toggles the picture) unless the mouse-button mode is 2.
void AltAction(System& sys);
void RunExternalCommand(System& sys);
void AdvanceFastClock(System& sys);

}  // namespace tvl::core
