// A line is stepped along its major axis from the end with the smaller major coordinate;
// each pixel goes to PlotPixel, or to the recorder while RecordLines is set.

#include "video/lines.h"

#include <cstdlib>
#include <utility>

#include "video/draw_state.h"
#include "video/plot.h"
#include "video/recorded_lines.h"

namespace tvl::video {

namespace {

void DrawPoint(const Canvas& c, int x, int y) {
  if (c.pen.RecordLines && c.pen.UndoTarget != nullptr) {
    RecordPixel(c, *c.pen.UndoTarget, x, y);
  } else {
    PlotPixel(c, x, y);
  }
}

}  // namespace

void DrawLine(const Canvas& c, int x1, int y1, int x2, int y2) {
  ApplyDrawState(c.pen, -1, -1);
  if (c.pen.RecordLines && c.pen.UndoTarget != nullptr) c.pen.UndoTarget->count = 0;
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dy > dx) {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = x2 < x1 ? -1 : 1;
    int e = -(dy / 2);
    int x = x1;
    for (int y = y1; y <= y2; ++y) {
      DrawPoint(c, x, y);
      e += dx;
      if (e > 0) {
        x += step;
        e -= dy;
      }
    }
  } else {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = y2 < y1 ? -1 : 1;
    int e = -(dx / 2);
    int y = y1;
    for (int x = x1; x <= x2; ++x) {
      DrawPoint(c, x, y);
      e += dy;
      if (e > 0) {
        y += step;
        e -= dx;
      }
    }
  }
}

}  // namespace tvl::video
