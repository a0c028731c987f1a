#pragma once
// Whole-screen operations on the bit planes. Each handles LastPlaneByte + 1 bytes a plane.

#include <cstdint>

namespace tvl::video {

struct State;

// A page: a byte offset into the adapter's memory; the visible page is at 0.
inline constexpr uint32_t kScreenPage = 0;

void FillPlanes(State& v, int value, uint8_t planes, int op);
void FillPage(State& v, uint32_t target, uint8_t colour, uint8_t planes);
void CopyPage(State& v, uint32_t source, uint32_t target, uint8_t planes);
void LoadLayer(State& v, const uint8_t* bitmap, uint8_t planes);
void Recolour(State& v, uint8_t from, uint8_t to);
// The colour at (x, y) of the draw target (a bitmap target gives 0 or 1). No bounds check.
uint8_t ReadPixel(const State& v, int x, int y);

}  // namespace tvl::video
