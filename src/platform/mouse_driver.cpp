/*
 * Keeps the driver's pointer state. SetRange and SetPosition move the pointer without events.
 * Input and InputRelative both go through Update, which clamps the position, adds the raw motion
 * to the running counts and calls the routine for masked conditions. TakeMotion remembers what it
 * last read.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

namespace tvl::platform {

void MouseDriver::SetRange(int max_x, int max_y) {
  max_x_ = std::max(0, max_x);
  max_y_ = std::max(0, max_y);
  // Until placed, the pointer is parked at the new far corner, e.g. (639, 199) with the default
  // range.
  if (!placed_) {
    x_ = max_x_;
    y_ = max_y_;
  }
  x_ = std::clamp(x_, 0, max_x_);
  y_ = std::clamp(y_, 0, max_y_);
}

void MouseDriver::SetPosition(int x, int y) {
  placed_ = true;
  x_ = std::clamp(x, 0, max_x_);
  y_ = std::clamp(y, 0, max_y_);
}

MouseEvent MouseDriver::State() const {
  MouseEvent e;
  e.buttons = buttons_;
  e.x = x_;
  e.y = y_;
  e.mickey_x = mickey_x_;
  e.mickey_y = mickey_y_;
  e.absolute = absolute_;
  return e;
}

void MouseDriver::TakeMotion(int& mickey_x, int& mickey_y) {
  mickey_x = mickey_x_ - read_mickey_x_;
  mickey_y = mickey_y_ - read_mickey_y_;
  read_mickey_x_ = mickey_x_;
  read_mickey_y_ = mickey_y_;
}

void MouseDriver::SetHandler(uint16_t mask, std::function<void(const MouseEvent&)> fn) {
  // An empty routine also clears the mask.
  mask_ = fn ? mask : 0;
  handler_ = std::move(fn);
}

void MouseDriver::Input(int x, int y, uint16_t buttons) {
  // The first absolute report gives only a position with no motion; later ones count the
  // difference, e.g. x 100 then 103 gives dx 3.
  const int dx = device_known_ ? x - device_x_ : 0;
  const int dy = device_known_ ? y - device_y_ : 0;
  device_x_ = x;
  device_y_ = y;
  device_known_ = true;
  absolute_ = true;
  Update(x, y, dx, dy, buttons);
}

void MouseDriver::InputRelative(int dx, int dy, uint16_t buttons) {
  absolute_ = false;
  Update(x_ + dx, y_ + dy, dx, dy, buttons);
}

void MouseDriver::Update(int new_x, int new_y, int dx, int dy, uint16_t buttons) {
  placed_ = true;
  const int old_x = x_, old_y = y_;
  x_ = std::clamp(new_x, 0, max_x_);
  y_ = std::clamp(new_y, 0, max_y_);
  mickey_x_ += dx;
  mickey_y_ += dy;
  uint16_t cond = 0;
  // Raw motion counts as a move even when clamping keeps the position at an edge.
  if (x_ != old_x || y_ != old_y || dx != 0 || dy != 0) cond |= kMouseMoved;
  const uint16_t pressed = buttons & ~buttons_, released = buttons_ & ~buttons;
  if (pressed & kLeftButton) cond |= kLeftDown;
  if (released & kLeftButton) cond |= kLeftUp;
  if (pressed & kRightButton) cond |= kRightDown;
  if (released & kRightButton) cond |= kRightUp;
  if (pressed & kMiddleButton) cond |= kMiddleDown;
  if (released & kMiddleButton) cond |= kMiddleUp;
  buttons_ = buttons;
  if (handler_ && (cond & mask_) != 0) {
    MouseEvent e = State();
    e.condition = cond;
    // Calls a copy, so a routine that installs another through SetHandler is not destroyed while
    // it runs.
    const auto fn = handler_;  // the routine may replace itself
    fn(e);
  }
}

}  // namespace tvl::platform
