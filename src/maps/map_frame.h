#pragma once
// The frame around the map picture, drawn when the map's frame flag is set: `fill colour`
// 0..15 draws the four screen edges in that colour; a negative `fill colour` copies row 1
// over row 0 and row MaxY - 1 over row MaxY (hiding a frame the picture itself carries);
// above 15 nothing is drawn.

#include <cstdint>

namespace tvl::video {
struct State;
}

namespace tvl::maps {

struct State;

void DrawMapFrame(const State& m, video::State& v, int16_t colour);

}  // namespace tvl::maps
