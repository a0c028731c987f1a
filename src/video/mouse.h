#pragma once
// The mouse: detection, the event routine the driver calls, showing and hiding the
// program's own pointer. The driver supplies only positions, buttons and motion counts;
// the event routine keeps the mouse state record and redraws the pointer when allowed.

#include <cstdint>

#include "platform/platform.h"

namespace tvl {
struct System;
}

namespace tvl::video {

// Creates the mouse state and detects the mouse, only while the status is 0 (start-up and
// HOTMOU): status 2 with a mouse, 1 without.
void InitMouse(System& sys);
// Detects the mouse when not done yet or MOUSER was given; sets the driver's ranges; puts
// the blinking pointer at (1, 0), not drawn.
void DetectMouse(System& sys);
// Called when graphics is entered: the scale of the display state (MOUSES) and the maxima
// of the accumulators of the scaled mode, (MaxX + 6) x scale and (MaxY + 6) x scale.
void MouseEnterState(System& sys);
// The event routine, called by the driver (on the main thread, while events are pumped).
void MouseEventRoutine(System& sys, const platform::MouseEvent& e);

void ShowPointer(System& sys, bool keep_position);
void RemoveEvents(System& sys);
void HidePointer(System& sys);
void SuspendPointer(System& sys);
void ResumePointer(System& sys);
void ShutdownMouse(System& sys);
// Moves the driver's and the state's position; the next event redraws the pointer.
void SetPointer(System& sys, int x, int y);

// Buttons with bit 15 when (x, y) is on the screen, bit 14 when beyond MaxX or MaxY.
uint16_t WithScreenBit(const System& sys, uint16_t buttons, int x, int y);

}  // namespace tvl::video
