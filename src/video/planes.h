#pragma once
// Whole-screen operations on the bit planes. Each handles LastPlaneByte + 1 bytes a plane.

#include <cstdint>

#include "video/canvas.h"

namespace tvl::video {

// A page: a byte offset into the adapter's memory; the visible page is at 0.
inline constexpr uint32_t kScreenPage = 0;

void FillPlanes(const Canvas& c, int value, uint8_t planes, int op);
void FillPage(PlaneState& frame, uint32_t target, uint8_t colour, uint8_t planes);
void CopyPage(PlaneState& frame, uint32_t source, uint32_t target, uint8_t planes);
void LoadLayer(PlaneState& frame, const uint8_t* bitmap, uint8_t planes);
void Recolour(PlaneState& frame, uint8_t from, uint8_t to);
// The colour at (x, y) of the draw target (a bitmap target gives 0 or 1). No bounds check.
uint8_t ReadPixel(const PlaneState& frame, int x, int y);

}  // namespace tvl::video
