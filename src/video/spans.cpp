#include "video/spans.h"

#include <algorithm>

#include "video/draw_state.h"
#include "video/plot.h"
#include "video/state.h"

namespace tvl::video {

void DrawSpan(State& v, int x1, int y, int x2) {
  ApplyDrawState(v, v.RasterOp, v.FgColour);
  int a = std::min(x1, x2);
  int b = std::max(x1, x2);
  if (y < 0 || y > v.MaxY) return;
  // A span wholly beside the screen draws nothing (clamping it would leave a stray pixel
  // at the edge).
  if (b < 0 || a > v.MaxX) return;
  a = std::clamp(a, 0, static_cast<int>(v.MaxX));
  b = std::clamp(b, 0, static_cast<int>(v.MaxX));
  if (b - a < 16) {
    for (int x = a; x <= b; ++x) PlotPixel(v, x, y);
    return;
  }
  const uint32_t row = v.RowOffset[y];
  const int first = a / 8;
  const int last = b / 8;
  WritePixels(v, row + first, static_cast<uint8_t>(0xFF >> (a % 8)));
  for (int i = first + 1; i < last; ++i) WritePixels(v, row + i, 0xFF);
  WritePixels(v, row + last, static_cast<uint8_t>(0xFF << (7 - b % 8)));
}

}  // namespace tvl::video
