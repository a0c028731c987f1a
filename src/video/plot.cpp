#include "video/plot.h"

#include "video/draw_state.h"

namespace tvl::video {

bool OnScreen(const PlaneState& v, int x, int y) {
  // Compared as unsigned, so negative coordinates fall out as well.
  return static_cast<unsigned>(x) <= static_cast<unsigned>(v.MaxX) &&
         static_cast<unsigned>(y) <= static_cast<unsigned>(v.MaxY);
}

void PlotPixel(const Canvas& c, int x, int y) {
  if (!OnScreen(c.frame, x, y)) return;
  WritePixels(c, c.frame.RowOffset[y] + static_cast<uint32_t>(x) / 8,
              static_cast<uint8_t>(0x80 >> (x & 7)));
}

void PlotPixelColour(const Canvas& c, int x, int y) {
  PlotPixel(c, x, y);
}

}  // namespace tvl::video
