#pragma once
// The pointing modes' pointer: moved by polling the mouse and the keyboard, and drawn as a
// blinking marker on all four planes.

#include <cstdint>

#include "platform/platform.h"
#include "video/input_wait.h"

namespace tvl::video {

struct State;

// Polls at most once per pair of ticks: adds the mouse motion to (x, y), then each waiting
// key's steps by the key table; Ctrl and Alt act as buttons 1 and 2. Clamps to 1..MaxX,
// 0..MaxY and moves the blinking pointer along when it follows. Returns the buttons. Waits
// for the next pair of ticks through `wait`.
uint16_t PollPointer(State& v, platform::Platform& pc, const InputWait& wait, int& x, int& y);
// One entry of the key table: the steps and buttons of a key code, or nothing.
struct PointerKey {
  int dx = 0, dy = 0;
  uint16_t buttons = 0;
};
// The last table entry for `code`; all zero for a code the table lacks.
PointerKey LookUpPointerKey(int code);

// Moves the blinking pointer to (x, y) (clamped) and paints it in colour 15 or 0 by bit 2
// of the tick count `ticks`, so that repeated calls make it blink.
void MoveBlinkingPointer(State& v, int x, int y, uint32_t ticks);
// Puts back what the blinking pointer covered.
void HideBlinkingPointer(State& v);

}  // namespace tvl::video
