// Both shapes walk one quadrant from (0, ry) towards (rx, 0). At each point they take the
// step (right, or down) whose error err = x²·ry² + y²·rx² − rx²·ry² ends nearer zero, and
// draw the point mirrored into the four quadrants (outline) or the rows through it (fill).

#include "video/ellipses.h"

#include <cstdint>
#include <cstdlib>

#include "video/draw_state.h"
#include "video/plot.h"
#include "video/spans.h"

namespace tvl::video {

namespace {

// Calls visit(x, y) for each point of the quadrant walk. The error terms are 64-bit so
// that large semi-axes cannot overflow.
template <typename Visit>
void WalkEllipse(int rx, int ry, Visit visit) {
  const int64_t a = static_cast<int64_t>(rx) * rx;
  const int64_t b = static_cast<int64_t>(ry) * ry;
  int64_t err = 0;
  int x = 0;
  int y = ry;
  do {
    visit(x, y);
    const int64_t e1 = err + (2 * static_cast<int64_t>(x) + 1) * b;
    const int64_t e2 = err + (1 - 2 * static_cast<int64_t>(y)) * a;
    if (std::llabs(e1) < std::llabs(e2)) {
      ++x;
      err = e1;
    } else {
      --y;
      err = e2;
    }
  } while (!(x > rx || y < 0));
}

}  // namespace

void DrawEllipse(const Canvas& c, int xc, int yc, int rx, int ry) {
  ApplyDrawState(c.pen, -1, -1);
  WalkEllipse(rx, ry, [&](int x, int y) {
    PlotPixel(c, xc + x, yc + y);
    if (y > 0) PlotPixel(c, xc + x, yc - y);
    if (x > 0) {
      PlotPixel(c, xc - x, yc + y);
      if (y > 0) PlotPixel(c, xc - x, yc - y);
    }
  });
}

void FillEllipse(const Canvas& c, int xc, int yc, int rx, int ry) {
  ApplyDrawState(c.pen, -1, -1);
  // Each row is drawn once, at the widest x the walk reaches on it, so that XOR fills
  // come out whole as well.
  auto rows = [&](int x, int y) {
    DrawSpan(c, xc - x, yc + y, xc + x);
    if (y > 0) DrawSpan(c, xc - x, yc - y, xc + x);
  };
  bool pending = false;
  int px = 0, py = 0;
  WalkEllipse(rx, ry, [&](int x, int y) {
    if (pending && y != py) rows(px, py);
    pending = true;
    px = x;
    py = y;
  });
  if (pending) rows(px, py);
}

}  // namespace tvl::video
