#include "video/polled_pointer.h"

#include <algorithm>
#include <array>

#include "video/shapes.h"
#include "video/state.h"

namespace tvl::video {

namespace {

struct KeyRow {
  int code;
  int dx, dy;
  uint16_t buttons;
};

// Key codes as the keyboard returns them (the second code of an extended key).
constexpr std::array<KeyRow, 34> kPointerKeys{{
    {72, 0, -1, 0},                        // Up, H
    {77, 1, 0, 0},                         // Right, M
    {80, 0, 1, 0},                         // Down, P
    {75, -1, 0, 0},                        // Left, K
    {71, -800, -800, 0},                   // Home, G
    {79, 800, 800, 0},                     // End, O
    {160, 0, -8, 0},     {116, 8, 0, 0},   // Ctrl+Right, t
    {164, 0, 8, 0},      {115, -8, 0, 0},  // Ctrl+Left, s
    {119, 0, -1, 0},                       // Ctrl+Home, w
    {117, 0, -1, 0},                       // Ctrl+End, u
    {56, 0, -8, 0},                        // 8
    {54, 8, 0, 0},                         // 6
    {50, 0, 8, 0},                         // 2
    {52, -8, 0, 0},                        // 4
    {73, 0, 0, 1},                         // I
    {57, 0, 0, 1},                         // 9
    {81, 0, 0, 2},                         // Q
    {51, 0, 0, 2},                         // 3
    {65, 0, 0, 0x10},                      // A
    {97, 0, 0, 0x10},                      // a
    {68, 0, 0, 0x20},                      // D
    {100, 0, 0, 0x20},                     // d
    {90, 0, 0, 0x20},                      // Z
    {122, 0, 0, 0x20},                     // z
    {46, 0, 0, 0x40},                      // .
    {39, 0, 0, 0x80},                      // '
    {27, 0, 0, 4},                         // Escape
    {114, 0, 0, 4},                        // r
    {82, 0, 0, 4},                         // R
    {13, 0, 0, 4},                         // Enter
    {174, 0, -1, 0},     {182, 0, -1, 0},
}};

// Shift turns the arrow keys into the 8-pixel steps of 8, 2, 6 and 4.
int ShiftedArrow(int code) {
  switch (code) {
    case 72:
      return 56;
    case 80:
      return 50;
    case 77:
      return 54;
    case 75:
      return 52;
    default:
      return code;
  }
}

}  // namespace

PointerKey LookUpPointerKey(int code) {
  for (int i = static_cast<int>(kPointerKeys.size()) - 1; i >= 0; --i) {
    if (kPointerKeys[i].code == code)
      return {kPointerKeys[i].dx, kPointerKeys[i].dy, kPointerKeys[i].buttons};
  }
  return {};
}

uint16_t PollPointer(State& v, platform::Platform& pc, const InputWait& wait, int& x, int& y) {
  PolledPointer& p = v.polled;
  uint16_t buttons = 0;
  // At most one poll per pair of ticks (about 110 ms); a waiting key is taken at once.
  while (pc.Ticks() / 2 == p.last_poll_pair && !pc.KeyWaiting()) wait(55);
  p.last_poll_pair = pc.Ticks() / 2;
  if (v.mouse_present == 1) {
    int mx = 0, my = 0;
    pc.MouseMotion(mx, my);
    buttons = pc.MouseState().buttons;
    // A click quicker than the polls counts too: the presses the event routine recorded.
    buttons |= v.mouse.click_buttons & 7;
    v.mouse.click_buttons = 0;
    x += mx;
    y += my;
  }
  const uint8_t shift = pc.ShiftFlags();
  buttons |= (shift >> 2) & 3;
  while (pc.KeyWaiting()) {
    const platform::Key key = pc.ReadKey();
    const bool extended = key.ch == 0;
    int code = extended ? key.scan : key.ch;
    if (extended && (shift & (platform::kLeftShift | platform::kRightShift)))
      code = ShiftedArrow(code);
    if (code == 13 && p.enter_as_i) code = 73;
    const PointerKey k = LookUpPointerKey(code);
    x += k.dx;
    y += k.dy;
    buttons |= k.buttons;
  }
  x = std::clamp(x, 1, static_cast<int>(v.MaxX));
  y = std::clamp(y, 0, static_cast<int>(v.MaxY));
  if (p.follows) MoveBlinkingPointer(v, x, y, pc.Ticks());
  return buttons;
}

void MoveBlinkingPointer(State& v, int x, int y, uint32_t ticks) {
  PolledPointer& p = v.polled;
  x = std::clamp(x, 1, static_cast<int>(v.MaxX));
  y = std::clamp(y, 0, static_cast<int>(v.MaxY));
  if (x != p.x || y != p.y) {
    HideBlinkingPointer(v);
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
  }
  if (!p.drawn) {
    SaveUnderShape(v, p.saved, p.x, p.y, 15);
    p.saved_x = p.x;
    p.saved_y = p.y;
    p.drawn = true;
  }
  PaintShape(v, kMarkerShape, p.x, p.y, (ticks & 4) ? 15 : 0, 15);
}

void HideBlinkingPointer(State& v) {
  PolledPointer& p = v.polled;
  if (!p.drawn) return;
  RestoreUnderShape(v, p.saved, p.saved_x, p.saved_y, 15);
  p.drawn = false;
}

}  // namespace tvl::video
