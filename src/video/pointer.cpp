/*
 * Draws and erases the mouse pointer on planes 0..2 (mask 7). Drawing saves the covered bytes and
 * the position into the mouse state and sets kPointerDrawn. Erasing restores at that saved
 * position and clears the flag; without the flag it does nothing.
 */
#include "video/pointer.h"

#include "video/pointer_state.h"
#include "video/shapes.h"

namespace tvl::video {

void DrawMousePointer(PlaneState& frame, PointerState& pointers) {
  if (pointers.mouse_status < kMouseEventsOff) return;
  MouseState& m = pointers.mouse;
  const int x = m.drawn_x < 1 ? 1 : m.drawn_x;
  const int y = m.drawn_y;
  SaveUnderShape(frame, m.saved, x, y, 7);
  m.saved_x = static_cast<int16_t>(x);
  m.saved_y = static_cast<int16_t>(y);
  PaintShape(frame, kMarkerShape, x, y, kPointerColour, 7);
  m.flags |= kPointerDrawn;
}

void EraseMousePointer(PlaneState& frame, PointerState& pointers) {
  MouseState& m = pointers.mouse;
  if (!(m.flags & kPointerDrawn)) return;
  RestoreUnderShape(frame, m.saved, m.saved_x, m.saved_y, 7);
  m.flags &= static_cast<uint16_t>(~kPointerDrawn);
}

}  // namespace tvl::video
