// Mouse life cycle: InitMouse/DetectMouse at start-up, ShowPointer installs the event
// routine, which updates the mouse state record on every driver event and, while flag bit
// 0 allows it, moves the pointer; HidePointer clears that bit before erasing.

#include "video/mouse.h"

#include <algorithm>

#include "video/pointer.h"
#include "video/polled_pointer.h"
#include "video/state.h"

namespace tvl::video {

namespace {

constexpr uint16_t kOnScreenBit = 0x8000;
constexpr uint16_t kOffScreenBit = 0x4000;

// Position p in the scaled mode's accumulated counts, within 0..maximum.
int16_t CountsFor(int p, int scale, int16_t maximum) {
  return static_cast<int16_t>(std::max(0, std::min(p * scale, static_cast<int>(maximum))));
}

}  // namespace

uint16_t WithScreenBit(const PlaneState& frame, uint16_t buttons, int x, int y) {
  buttons |= kOnScreenBit;
  if (x > frame.MaxX || y > frame.MaxY) {
    buttons = static_cast<uint16_t>((buttons & ~kOnScreenBit) | kOffScreenBit);
  }
  return buttons;
}

void InitMouse(State& v, platform::Platform& pc, const settings::ProgramSettings& program) {
  if (v.mouse_status != kMouseUninitialised) return;
  v.mouse = MouseState{};
  v.mouse.x = 1;
  v.mouse.y = 1;
  v.mouse.flags = kMouseRedraws;
  DetectMouse(v, pc, program);
  v.mouse_status = v.mouse_present == 1 ? kMouseEventsOff : kNoMouse;
}

void DetectMouse(State& v, platform::Platform& pc, const settings::ProgramSettings& program) {
  if (v.mouse_present == 0 || program.mouse_flag_r) v.mouse_present = pc.MousePresent() ? 1 : 2;
  if (v.mouse_present == 1) pc.MouseSetRange(v.MaxX + 9, v.MaxY + 9);
  HideBlinkingPointer(v);
  v.polled.x = 1;
  v.polled.y = 0;
}

void MouseEnterState(State& v, platform::Platform& pc, const settings::ProgramSettings& program) {
  if (v.mouse_status < kMouseEventsOff) return;
  const int scale = v.state == kSvga ? program.mouse_scale_svga : program.mouse_scale_ega_vga;
  v.mouse.scale = static_cast<uint16_t>(scale);
  v.mouse.acc_max_x = static_cast<int16_t>((v.MaxX + 6) * scale);
  v.mouse.acc_max_y = static_cast<int16_t>((v.MaxY + 6) * scale);
  if (v.mouse.event_count == 0) {
    // No mouse seen yet: the position the program holds is the driver's for another display
    // state. The driver's for this one (off the screen until the mouse is seen, or where
    // SetPointer put it) is the one to show.
    pc.MouseSetRange(v.MaxX + 9, v.MaxY + 9);
    const platform::MouseEvent now = pc.MouseState();
    v.mouse.x = static_cast<int16_t>(now.x);
    v.mouse.y = static_cast<int16_t>(now.y);
    v.mouse.acc_x = CountsFor(now.x, scale, v.mouse.acc_max_x);
    v.mouse.acc_y = CountsFor(now.y, scale, v.mouse.acc_max_y);
  }
}

void MouseEventRoutine(State& v, const platform::MouseEvent& e) {
  MouseState& m = v.mouse;
  ++m.event_count;
  const uint16_t buttons = WithScreenBit(v, e.buttons, e.x, e.y);
  int x = e.x;
  int y = e.y;
  const int motion_x = e.mickey_x - m.motion_x;
  const int motion_y = e.mickey_y - m.motion_y;
  m.motion_x = static_cast<int16_t>(e.mickey_x);
  m.motion_y = static_cast<int16_t>(e.mickey_y);
  if (m.scale != 0) {
    if (e.absolute) {
      // A device that says where it is (the window's pointer): the counts follow it, so the
      // pointer is where the user's mouse is, however far it jumped.
      m.acc_x = CountsFor(e.x, m.scale, m.acc_max_x);
      m.acc_y = CountsFor(e.y, m.scale, m.acc_max_y);
    } else if (motion_x >= -128 && motion_x <= 127 && motion_y >= -128 && motion_y <= 127) {
      m.acc_x =
          static_cast<int16_t>(std::clamp(m.acc_x + motion_x, 0, static_cast<int>(m.acc_max_x)));
      m.acc_y =
          static_cast<int16_t>(std::clamp(m.acc_y + motion_y, 0, static_cast<int>(m.acc_max_y)));
    }
    x = m.acc_x / m.scale;
    y = m.acc_y / m.scale;
  }
  m.buttons = buttons;
  m.x = static_cast<int16_t>(x);
  m.y = static_cast<int16_t>(y);
  m.accumulated_buttons |= buttons;
  // Only the driver's button bits count as a press; bits 14 and 15 tell where the pointer
  // is, and crossing the screen edge is no click.
  const uint16_t pressed = buttons & ~m.previous_buttons & ~(kOnScreenBit | kOffScreenBit);
  m.previous_buttons = buttons;
  if (pressed != 0) {
    v.mouse_new_press |= static_cast<uint8_t>(pressed & 3);
    m.click_x = m.x;
    m.click_y = m.y;
    m.click_buttons = pressed;
  }
  if ((m.flags & kMouseRedraws) && (m.x != m.drawn_x || m.y != m.drawn_y)) {
    EraseMousePointer(v, v);
    m.drawn_x = m.x;
    m.drawn_y = m.y;
    DrawMousePointer(v, v);
  }
}

void ShowPointer(State& v, platform::Platform& pc, const settings::ProgramSettings& program,
                 bool keep_position) {
  if (v.mouse_status < kMouseEventsOff || program.mouse_flag_e) return;
  MouseState& m = v.mouse;
  v.mouse_status = kPointerShown;
  m.flags &= static_cast<uint16_t>(~kMouseRedraws);
  EraseMousePointer(v, v);  // shown again: no second copy of the pointer over the first
  m.flags = 0;
  pc.MouseSetRange(v.MaxX + 9, v.MaxY + 9);
  pc.MouseSetHandler(0xFF, [&v](const platform::MouseEvent& e) { MouseEventRoutine(v, e); });
  const platform::MouseEvent now = pc.MouseState();
  if (program.pointer_parked) {
    // Parked below the bottom of the screen, where the pointer is not visible.
    m.x = static_cast<int16_t>(v.MaxY + 2);
    m.y = static_cast<int16_t>(v.MaxX + 2);
  } else if (!keep_position) {
    m.x = static_cast<int16_t>(now.x);
    m.y = static_cast<int16_t>(now.y);
    // The scaled mode counts on from where the driver is, not from 0.
    m.acc_x = CountsFor(now.x, m.scale, m.acc_max_x);
    m.acc_y = CountsFor(now.y, m.scale, m.acc_max_y);
  }
  m.click_buttons = 0;
  m.drawn_x = m.x;
  m.drawn_y = m.y;
  m.previous_buttons = WithScreenBit(v, now.buttons, m.x, m.y);
  DrawMousePointer(v, v);
  m.flags |= kMouseRedraws;
}

void RemoveEvents(State& v, platform::Platform& pc) {
  pc.MouseSetHandler(0, {});
  v.mouse_status = kMouseEventsOff;
}

void HidePointer(State& v) {
  v.mouse.flags &= static_cast<uint16_t>(~kMouseRedraws);
  EraseMousePointer(v, v);
  if (v.mouse_status > kNoMouse) v.mouse_status = kPointerHidden;
}

void SuspendPointer(State& v) {
  v.pointer_was_shown = v.mouse_status == kPointerShown;
  HidePointer(v);
}

void ResumePointer(State& v, platform::Platform& pc, const settings::ProgramSettings& program) {
  if (v.pointer_was_shown) ShowPointer(v, pc, program, true);
  v.pointer_was_shown = false;
}

void ShutdownMouse(State& v, platform::Platform& pc) {
  HidePointer(v);
  pc.MouseSetHandler(0, {});
  v.mouse_status = kMouseUninitialised;
}

void SetPointer(State& v, platform::Platform& pc, int x, int y) {
  MouseState& m = v.mouse;
  pc.MouseSetPosition(x, y);
  m.x = static_cast<int16_t>(x);
  m.y = static_cast<int16_t>(y);
  m.acc_y = static_cast<int16_t>(y * m.scale);
  m.acc_x = static_cast<int16_t>(x * m.scale);
  m.drawn_x = -1;
  m.drawn_y = -1;
}

}  // namespace tvl::video
