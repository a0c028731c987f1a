/*
 * Sets the pen's raster function and colour, resets them to defaults, and writes pixels: into a
 * bitmap draw target by setting bits, otherwise into each plane in PlaneMask by combining that
 * plane's bit of FgColour.
 */
#include "video/draw_state.h"

#include "video/canvas.h"

namespace tvl::video {

void ApplyDrawState(DrawingState& v, int op, int colour) {
  if (op == kReplace || op == kAnd || op == kOr || op == kXor)
    v.RasterOp = static_cast<uint8_t>(op);
  if (colour >= 0 && colour <= 15) v.FgColour = static_cast<uint8_t>(colour);
}

void ResetHardwareState(DrawingState& v) {
  v.BgColour = 0;
  v.FgColour = 15;
  v.PlaneMask = 15;
  v.RasterOp = kReplace;
}

void WritePixels(const Canvas& c, uint32_t offset, uint8_t mask) {
  if (c.frame.DrawTarget != nullptr) {
    c.frame.DrawTarget[offset] |= mask;
    return;
  }
  if (offset >= static_cast<uint32_t>(kPlaneWindowBytes)) return;
  const DrawingState& pen = c.pen;
  for (int k = 0; k < 4; ++k) {
    if (!(pen.PlaneMask & (1 << k))) continue;
    uint8_t& b = c.frame.planes[k][offset];
    // FgColour 5 (0101) gives bits 1, 0, 1, 0 for planes 0 to 3, so with replace the mask's pixels
    // are set on planes 0 and 2 and cleared on planes 1 and 3.
    b = CombineByte(b, mask, (pen.FgColour >> k) & 1, pen.RasterOp);
  }
}

}  // namespace tvl::video
