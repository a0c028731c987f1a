/*
 * Draws an integer Bresenham line, always walking the longer axis from its lower end, and hands
 * each pixel to plot, which clips it to the screen and sets one bit of its byte.
 */
#include "sky/outline_line.h"

#include <cstdlib>
#include <utility>

#include "video/draw_state.h"
#include "video/state.h"

namespace tvl::sky {

namespace {

void plot(video::State& v, int x, int y) {
  if (x < 0 || y < 0 || x > v.MaxX || y > v.MaxY) return;
  // Eight pixels share a byte with bit 7 leftmost, so x = 10 writes mask 0x20 to byte 1 of row y.
  video::WritePixels(v, v.RowOffset[y] + static_cast<uint32_t>(x) / 8,
                     static_cast<uint8_t>(0x80 >> (x & 7)));
}

}  // namespace

void draw_outline_line(video::State& v, int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (dy > dx) {  // steep: one pixel per row
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = x2 < x1 ? -1 : 1;
    // Starting the error at minus half the long run makes the minor-axis steps fall at the
    // midpoints.
    int e = -(dy / 2);
    for (int x = x1, y = y1; y <= y2; ++y) {
      plot(v, x, y);
      e += dx;
      if (e > 0) {
        x += step;
        e -= dy;
      }
    }
  } else {  // shallow: one pixel per column
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int step = y2 < y1 ? -1 : 1;
    int e = -(dx / 2);
    for (int x = x1, y = y1; x <= x2; ++x) {
      plot(v, x, y);
      e += dy;
      if (e > 0) {
        y += step;
        e -= dx;
      }
    }
  }
}

}  // namespace tvl::sky
