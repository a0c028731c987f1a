#pragma once
// The drawing state every primitive consults, and the one write path into the planes that
// realises the graphics controller's set/reset write with a raster function.

#include <cstdint>

namespace tvl::video {

struct Canvas;
struct DrawingState;

// op 0, 8, 16, 24 becomes RasterOp, colour 0..15 becomes FgColour; anything else keeps
// the current value (callers pass -1).
void ApplyDrawState(DrawingState& pen, int op, int colour);
// Defaults: FgColour 15, BgColour 0, PlaneMask 15, RasterOp replace.
void ResetHardwareState(DrawingState& pen);

// Combines the colour bit (0 or 1) into `dest` at the pixels of `mask` by raster function.
inline uint8_t CombineByte(uint8_t dest, uint8_t mask, int bit, uint8_t op) {
  const uint8_t src = bit ? 0xFF : 0x00;
  switch (op) {
    case 8:
      return static_cast<uint8_t>(dest & (src | ~mask));
    case 16:
      return static_cast<uint8_t>(dest | (src & mask));
    case 24:
      return static_cast<uint8_t>(dest ^ (src & mask));
    default:
      return static_cast<uint8_t>((dest & ~mask) | (src & mask));
  }
}

// Writes FgColour by RasterOp into the pixels `mask` of byte `offset` on the planes of
// PlaneMask; on a bitmap draw target the pixels' bits are set instead.
void WritePixels(const Canvas& c, uint32_t offset, uint8_t mask);

}  // namespace tvl::video
