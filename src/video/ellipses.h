#pragma once
// Axis-aligned ellipses, outlined or filled, by four-way stepping that keeps the error of
// the ellipse equation x²/rx² + y²/ry² = 1 as small as possible.

#include "video/canvas.h"

namespace tvl::video {

// Outline centred on (xc, yc) with semi-axes rx (horizontal) and ry (vertical) in pixels.
void DrawEllipse(const Canvas& c, int xc, int yc, int rx, int ry);
// The same ellipse filled with horizontal spans.
void FillEllipse(const Canvas& c, int xc, int yc, int rx, int ry);

}  // namespace tvl::video
