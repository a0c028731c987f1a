#include "platform/letterbox.h"

#include <cstdint>

namespace tvl::platform {
namespace {
// Division rounding towards minus infinity, so positions left of the picture stay negative.
int FloorDiv(int64_t a, int64_t b) {
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}
}  // namespace

ViewRect FitAspect(int window_w, int window_h, int aspect_w, int aspect_h) {
  ViewRect r;
  if (window_w <= 0 || window_h <= 0 || aspect_w <= 0 || aspect_h <= 0) return r;
  if (int64_t{window_w} * aspect_h <= int64_t{window_h} * aspect_w) {
    r.w = window_w;  // as wide as the window: bars above and below
    r.h = static_cast<int>(int64_t{window_w} * aspect_h / aspect_w);
  } else {
    r.h = window_h;  // as high as the window: bars left and right
    r.w = static_cast<int>(int64_t{window_h} * aspect_w / aspect_h);
  }
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

void WindowToFrame(const ViewRect& view, int frame_w, int frame_h, int wx, int wy, int& fx,
                   int& fy) {
  if (view.w <= 0 || view.h <= 0) {
    fx = fy = 0;
    return;
  }
  fx = FloorDiv(int64_t{wx - view.x} * frame_w, view.w);
  fy = FloorDiv(int64_t{wy - view.y} * frame_h, view.h);
}

}  // namespace tvl::platform
