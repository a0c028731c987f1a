#pragma once
// Single pixels, clipped to the screen rectangle 0..MaxX, 0..MaxY.

#include "video/canvas.h"

namespace tvl::video {

// Writes (x, y) in the drawing state (FgColour, RasterOp, PlaneMask, DrawTarget); on a
// bitmap draw target it sets the pixel's bit. Pixels off the screen are skipped.
void PlotPixel(const Canvas& c, int x, int y);
// The same, for callers that change FgColour from pixel to pixel. The frame buffer takes
// the drawing state at every write, so this is PlotPixel under its own name.
void PlotPixelColour(const Canvas& c, int x, int y);
// True when (x, y) lies on the screen.
bool OnScreen(const PlaneState& frame, int x, int y);

}  // namespace tvl::video
