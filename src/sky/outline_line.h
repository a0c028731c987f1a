#pragma once
// The straight line the shading outlines are traced with: the pixels of an integer
// Bresenham line, both ends included, each written in the current drawing state (to the
// draw target bitmap or to the planes of `PlaneMask`); pixels off the screen are skipped.

namespace tvl::video {
struct State;
}

namespace tvl::sky {

void draw_outline_line(video::State& v, int x1, int y1, int x2, int y2);

}  // namespace tvl::sky
