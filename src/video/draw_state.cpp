#include "video/draw_state.h"

#include "video/state.h"

namespace tvl::video {

void ApplyDrawState(State& v, int op, int colour) {
  if (op == kReplace || op == kAnd || op == kOr || op == kXor)
    v.RasterOp = static_cast<uint8_t>(op);
  if (colour >= 0 && colour <= 15) v.FgColour = static_cast<uint8_t>(colour);
}

void ResetHardwareState(State& v) {
  v.BgColour = 0;
  v.FgColour = 15;
  v.PlaneMask = 15;
  v.RasterOp = kReplace;
}

void WritePixels(State& v, uint32_t offset, uint8_t mask) {
  if (v.DrawTarget != nullptr) {
    v.DrawTarget[offset] |= mask;
    return;
  }
  if (offset >= static_cast<uint32_t>(kPlaneWindowBytes)) return;
  for (int k = 0; k < 4; ++k) {
    if (!(v.PlaneMask & (1 << k))) continue;
    uint8_t& b = v.planes[k][offset];
    b = CombineByte(b, mask, (v.FgColour >> k) & 1, v.RasterOp);
  }
}

}  // namespace tvl::video
