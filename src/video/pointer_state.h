#pragma once
// The mouse and the pointers: the mouse state record the event routine keeps, the mouse
// status, and the blinking pointer of the pointing modes.

#include <cstdint>

#include "video/plane_state.h"

namespace tvl::video {

enum MouseStatus : uint8_t {
  kMouseUninitialised = 0,
  kNoMouse = 1,
  kMouseEventsOff = 2,
  kPointerShown = 3,
  kPointerHidden = 4,
};
enum MouseFlag : uint16_t { kMouseRedraws = 1, kPointerDrawn = 2 };

// The mouse state record, written by the event routine and read by the program.
struct MouseState {
  uint16_t event_count = 0;
  uint16_t buttons = 0;  // driver bits, plus bit 15 on the screen or bit 14 beyond it
  int16_t x = 1, y = 1;
  int16_t motion_x = 0, motion_y = 0;  // the last motion counts the driver reported
  uint16_t accumulated_buttons = 0;
  int16_t click_x = 0, click_y = 0;
  uint16_t click_buttons = 0;  // newly pressed buttons of the last press; 0 = none waiting
  uint16_t previous_buttons = 0;
  int16_t drawn_x = -1, drawn_y = -1;  // where the pointer is (to be) drawn
  uint16_t flags = 0;                  // MouseFlag bits
  uint16_t scale = 0;                  // 0: the driver's position; else motion counts / scale
  int16_t acc_y = 0, acc_x = 0, acc_max_y = 0, acc_max_x = 0;
  // The pointer's background on planes 0..2 and the position it was saved at.
  ShapeBackground saved{};
  int16_t saved_x = 0, saved_y = 0;
};

// The blinking pointer of the pointing modes, moved by polling.
struct PolledPointer {
  int16_t x = 1, y = 0;
  bool drawn = false;
  bool follows = true;                   // PollPointer moves the blinking pointer along
  bool enter_as_i = false;               // the pointing mode takes Enter as I
  uint32_t last_poll_pair = 0xFFFFFFFF;  // tick count / 2 of the last poll
  ShapeBackground saved{};
  int16_t saved_x = 0, saved_y = 0;
};

struct PointerState {
  MouseState mouse;
  uint8_t mouse_status = kMouseUninitialised;
  uint8_t mouse_present = 0;  // detection result: 1 yes, 2 no, 0 not detected yet
  PolledPointer polled;
  bool pointer_was_shown = false;  // remembered by SuspendPointer for ResumePointer
  // Buttons newly pressed since the top of the main-loop pass (bit 0 left, bit 1 right),
  // ORed in by the mouse event routine; the main loop clears them each pass.
  uint8_t mouse_new_press = 0;
};

}  // namespace tvl::video
