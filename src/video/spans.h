#pragma once
// Horizontal spans, clamped to the screen and written a byte (8 pixels) at a time.

#include "video/canvas.h"

namespace tvl::video {

// Pixels x1..x2 of row y, in either order.
void DrawSpan(const Canvas& c, int x1, int y, int x2);

}  // namespace tvl::video
