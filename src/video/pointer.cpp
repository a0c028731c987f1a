#include "video/pointer.h"

#include "video/shapes.h"
#include "video/state.h"

namespace tvl::video {

void DrawMousePointer(State& v) {
  if (v.mouse_status < kMouseEventsOff) return;
  MouseState& m = v.mouse;
  const int x = m.drawn_x < 1 ? 1 : m.drawn_x;
  const int y = m.drawn_y;
  SaveUnderShape(v, m.saved, x, y, 7);
  m.saved_x = static_cast<int16_t>(x);
  m.saved_y = static_cast<int16_t>(y);
  PaintShape(v, kMarkerShape, x, y, kPointerColour, 7);
  m.flags |= kPointerDrawn;
}

void EraseMousePointer(State& v) {
  MouseState& m = v.mouse;
  if (!(m.flags & kPointerDrawn)) return;
  RestoreUnderShape(v, m.saved, m.saved_x, m.saved_y, 7);
  m.flags &= static_cast<uint16_t>(~kPointerDrawn);
}

}  // namespace tvl::video
