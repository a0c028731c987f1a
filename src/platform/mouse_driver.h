#pragma once
// The mouse driver (interrupt 33h) as the program used it: a position kept within a range,
// buttons, motion counts, and an event routine called for the events of its mask. The
// back ends feed it what the pointing device did; it calls the event routine on the
// caller's thread (the main thread, while events are pumped).

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace tvl::platform {

// Bits of MouseEvent::condition.
enum MouseCondition : uint16_t {
  kMouseMoved = 0x01,
  kLeftDown = 0x02,
  kLeftUp = 0x04,
  kRightDown = 0x08,
  kRightUp = 0x10,
  kMiddleDown = 0x20,
  kMiddleUp = 0x40,
};
enum MouseButton : uint16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

class MouseDriver {
 public:
  // Ranges (functions 7 and 8): the position is kept within 0..max; it is clamped now.
  void SetRange(int max_x, int max_y);
  // Function 4: moves the position (clamped) without an event or motion counts.
  void SetPosition(int x, int y);
  // Function 3: position and buttons now; mickey_x/y are the running motion counts. Until
  // the device has told where it is (or the program set a position), the position is the
  // far corner of the range, off the screen: no pointer is drawn where the user is not.
  MouseEvent State() const;
  // Function 0Bh: motion counts since the last call.
  void TakeMotion(int& mickey_x, int& mickey_y);
  // Function 0Ch: the event routine for the conditions in `mask` (empty: none).
  void SetHandler(uint16_t mask, std::function<void(const MouseEvent&)> fn);

  // What the device did: the pointer is now at (x, y) in screen pixels (before the range
  // applies) with these buttons held. Motion counts advance by one per pixel moved.
  // Calls the event routine when a condition in its mask happened.
  void Input(int x, int y, uint16_t buttons);
  // Relative motion (counts of one pixel), for devices without an absolute position.
  void InputRelative(int dx, int dy, uint16_t buttons);

 private:
  void Update(int new_x, int new_y, int dx, int dy, uint16_t buttons);

  int max_x_ = 639, max_y_ = 199;
  int x_ = 0, y_ = 0;
  uint16_t buttons_ = 0;
  int mickey_x_ = 0, mickey_y_ = 0;            // running counts
  int read_mickey_x_ = 0, read_mickey_y_ = 0;  // at the last TakeMotion
  int device_x_ = 0, device_y_ = 0;            // last absolute device position
  bool device_known_ = false;
  bool placed_ = false;    // a position came from the device or from SetPosition
  bool absolute_ = false;  // the last input was an absolute position
  uint16_t mask_ = 0;
  std::function<void(const MouseEvent&)> handler_;
};

}  // namespace tvl::platform
