#pragma once
// Showing a frame in a window of any size with the picture's 4:3 shape kept: the largest
// 4:3 rectangle centred in the window (bars on the other sides), and the way back from a
// window position to a frame pixel for the mouse. 640x350, 640x480 and 800x600 frames all
// fill the same 4:3 picture, as on the monitor.

namespace tvl::platform {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
};

ViewRect FitAspect(int window_w, int window_h, int aspect_w = 4, int aspect_h = 3);

// The frame pixel under window position (wx, wy); outside the picture the result lies
// outside 0..frame_w-1 / 0..frame_h-1 (the mouse driver's range then applies).
void WindowToFrame(const ViewRect& view, int frame_w, int frame_h, int wx, int wy, int& fx,
                   int& fy);

}  // namespace tvl::platform
