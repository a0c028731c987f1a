#pragma once
// The mouse: detection, the event routine the driver calls, showing and hiding the
// program's own pointer. The driver supplies only positions, buttons and motion counts;
// the event routine keeps the mouse state record and redraws the pointer when allowed.
// The mouse settings (MOUSER, MOUSEE, MOUSES, the parked pointer) come from the program
// settings.

#include <cstdint>

#include "platform/platform.h"
#include "settings/program_settings.h"

namespace tvl::video {

struct State;
struct PlaneState;

// Creates the mouse state and detects the mouse, only while the status is 0 (start-up and
// HOTMOU): status 2 with a mouse, 1 without.
void InitMouse(State& v, platform::Platform& pc, const settings::ProgramSettings& program);
// Detects the mouse when not done yet or MOUSER was given; sets the driver's ranges; puts
// the blinking pointer at (1, 0), not drawn.
void DetectMouse(State& v, platform::Platform& pc, const settings::ProgramSettings& program);
// Called when graphics is entered: the scale of the display state (MOUSES) and the maxima
// of the accumulators of the scaled mode, (MaxX + 6) x scale and (MaxY + 6) x scale.
void MouseEnterState(State& v, platform::Platform& pc, const settings::ProgramSettings& program);
// The event routine, called by the driver (on the main thread, while events are pumped).
void MouseEventRoutine(State& v, const platform::MouseEvent& e);

// Installs the event routine with the driver, which calls it with `v` from then on.
void ShowPointer(State& v, platform::Platform& pc, const settings::ProgramSettings& program,
                 bool keep_position);
void RemoveEvents(State& v, platform::Platform& pc);
void HidePointer(State& v);
void SuspendPointer(State& v);
void ResumePointer(State& v, platform::Platform& pc, const settings::ProgramSettings& program);
void ShutdownMouse(State& v, platform::Platform& pc);
// Moves the driver's and the state's position; the next event redraws the pointer.
void SetPointer(State& v, platform::Platform& pc, int x, int y);

// Buttons with bit 15 when (x, y) is on the screen, bit 14 when beyond MaxX or MaxY.
uint16_t WithScreenBit(const PlaneState& frame, uint16_t buttons, int x, int y);

}  // namespace tvl::video
