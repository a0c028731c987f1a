#include "video/spans.h"

#include <algorithm>

#include "video/draw_state.h"
#include "video/plot.h"

namespace tvl::video {

void DrawSpan(const Canvas& c, int x1, int y, int x2) {
  ApplyDrawState(c.pen, c.pen.RasterOp, c.pen.FgColour);
  int a = std::min(x1, x2);
  int b = std::max(x1, x2);
  if (y < 0 || y > c.frame.MaxY) return;
  // A span wholly beside the screen draws nothing (clamping it would leave a stray pixel
  // at the edge).
  if (b < 0 || a > c.frame.MaxX) return;
  a = std::clamp(a, 0, static_cast<int>(c.frame.MaxX));
  b = std::clamp(b, 0, static_cast<int>(c.frame.MaxX));
  if (b - a < 16) {
    for (int x = a; x <= b; ++x) PlotPixel(c, x, y);
    return;
  }
  const uint32_t row = c.frame.RowOffset[y];
  const int first = a / 8;
  const int last = b / 8;
  WritePixels(c, row + first, static_cast<uint8_t>(0xFF >> (a % 8)));
  for (int i = first + 1; i < last; ++i) WritePixels(c, row + i, 0xFF);
  WritePixels(c, row + last, static_cast<uint8_t>(0xFF << (7 - b % 8)));
}

}  // namespace tvl::video
