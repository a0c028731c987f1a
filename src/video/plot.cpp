#include "video/plot.h"

#include "video/draw_state.h"
#include "video/state.h"

namespace tvl::video {

bool OnScreen(const State& v, int x, int y) {
  // Compared as unsigned, so negative coordinates fall out as well.
  return static_cast<unsigned>(x) <= static_cast<unsigned>(v.MaxX) &&
         static_cast<unsigned>(y) <= static_cast<unsigned>(v.MaxY);
}

void PlotPixel(State& v, int x, int y) {
  if (!OnScreen(v, x, y)) return;
  WritePixels(v, v.RowOffset[y] + static_cast<uint32_t>(x) / 8,
              static_cast<uint8_t>(0x80 >> (x & 7)));
}

void PlotPixelColour(State& v, int x, int y) {
  PlotPixel(v, x, y);
}

}  // namespace tvl::video
