#pragma once
// The mouse pointer: the standard marker in colour 7 on planes 0..2, written straight into
// the screen (never into a bitmap draw target), so that the shading plane stays untouched.

namespace tvl::video {

struct PlaneState;
struct PointerState;

inline constexpr int kPointerColour = 7;

// Draws the pointer at the mouse state's drawn position (x below 1 is taken as 1), saving
// what it covers; nothing while the mouse status is below 2.
void DrawMousePointer(PlaneState& frame, PointerState& pointers);
// Puts back what the pointer covered, when it is drawn.
void EraseMousePointer(PlaneState& frame, PointerState& pointers);

}  // namespace tvl::video
