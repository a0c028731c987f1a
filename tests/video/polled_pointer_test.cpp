// The polled pointer of the pointing modes: the whole key table, Shift and Enter rules,
// Ctrl and Alt as buttons, mouse motion, clamping, and the blinking marker.

#include "video/polled_pointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/system.h"
#include "fake_platform.h"
#include "pixels.h"
#include "video/mouse.h"
#include "video/shapes.h"

namespace tvl::video {
namespace {

// Every test starts with InitMouse already run, so the polled position and the mouse state are set
// up.
struct PollFixture : test::FakePlatformTest {
  PollFixture() { InitMouse(sys->video, sys->pc, sys->commands.program); }
};

// The key is given as its character and scan code, 0 where unused. The case sets the shift flags
// and the Enter mode, and gives the position expected after one poll from (100, 100) with the
// button bits returned.
struct KeyCase {
  const char* name;
  uint8_t ch, scan, shift;
  bool enter_as_i;
  int x, y;  // from (100, 100)
  uint16_t buttons;
};

TEST_F(PollFixture, KeyTable) {
  using platform::kAlt;
  using platform::kCtrl;
  using platform::kLeftShift;
  using platform::kRightShift;
  // Cursor keys and their letter twins move by 1. Shifted cursors, the Ctrl moves, digits 8/6/2/4
  // and codes 160/164 move by 8. Home goes to (1, 0) and End to (639, 349), while Ctrl+Home,
  // Ctrl+End, 174 and 182 move up by 1. I/9 give 1, Q/3 give 2, Escape/r/R/Enter give 4 (Enter
  // gives 1 in enter_as_i mode), and Ctrl and Alt act as buttons 1 and 2.
  const KeyCase cases[] = {
      {"Up", 0, 72, 0, false, 100, 99, 0},
      {"H", 'H', 0, 0, false, 100, 99, 0},
      {"Right", 0, 77, 0, false, 101, 100, 0},
      {"M", 'M', 0, 0, false, 101, 100, 0},
      {"Down", 0, 80, 0, false, 100, 101, 0},
      {"P", 'P', 0, 0, false, 100, 101, 0},
      {"Left", 0, 75, 0, false, 99, 100, 0},
      {"K", 'K', 0, 0, false, 99, 100, 0},
      {"Home", 0, 71, 0, false, 1, 0, 0},
      {"G", 'G', 0, 0, false, 1, 0, 0},
      {"End", 0, 79, 0, false, 639, 349, 0},
      {"O", 'O', 0, 0, false, 639, 349, 0},
      {"160", 0, 160, 0, false, 100, 92, 0},
      {"Ctrl+Right", 0, 116, 0, false, 108, 100, 0},
      {"t", 't', 0, 0, false, 108, 100, 0},
      {"164", 0, 164, 0, false, 100, 108, 0},
      {"Ctrl+Left", 0, 115, 0, false, 92, 100, 0},
      {"s", 's', 0, 0, false, 92, 100, 0},
      {"Ctrl+Home", 0, 119, 0, false, 100, 99, 0},
      {"Ctrl+End", 0, 117, 0, false, 100, 99, 0},
      {"8", '8', 0, 0, false, 100, 92, 0},
      {"6", '6', 0, 0, false, 108, 100, 0},
      {"2", '2', 0, 0, false, 100, 108, 0},
      {"4", '4', 0, 0, false, 92, 100, 0},
      {"174", 0, 174, 0, false, 100, 99, 0},
      {"182", 0, 182, 0, false, 100, 99, 0},
      {"Shift+Up", 0, 72, kLeftShift, false, 100, 92, 0},
      {"Shift+Down", 0, 80, kRightShift, false, 100, 108, 0},
      {"Shift+Right", 0, 77, kLeftShift, false, 108, 100, 0},
      {"Shift+Left", 0, 75, kRightShift, false, 92, 100, 0},
      {"I", 'I', 0, 0, false, 100, 100, 1},
      {"9", '9', 0, 0, false, 100, 100, 1},
      {"Q", 'Q', 0, 0, false, 100, 100, 2},
      {"3", '3', 0, 0, false, 100, 100, 2},
      {"A", 'A', 0, 0, false, 100, 100, 0x10},
      {"a", 'a', 0, 0, false, 100, 100, 0x10},
      {"D", 'D', 0, 0, false, 100, 100, 0x20},
      {"d", 'd', 0, 0, false, 100, 100, 0x20},
      {"Z", 'Z', 0, 0, false, 100, 100, 0x20},
      {"z", 'z', 0, 0, false, 100, 100, 0x20},
      {".", '.', 0, 0, false, 100, 100, 0x40},
      {"'", '\'', 0, 0, false, 100, 100, 0x80},
      {"Escape", 27, 1, 0, false, 100, 100, 4},
      {"r", 'r', 0, 0, false, 100, 100, 4},
      {"R", 'R', 0, 0, false, 100, 100, 4},
      {"Enter", 13, 28, 0, false, 100, 100, 4},
      {"Enter as I", 13, 28, 0, true, 100, 100, 1},
      {"x (not in the table)", 'x', 0, 0, false, 100, 100, 0},
      {"Ctrl", 0, 0, kCtrl, false, 100, 100, 1},
      {"Alt", 0, 0, kAlt, false, 100, 100, 2},
      {"Ctrl+Alt+I", 'I', 0, kCtrl | kAlt, false, 100, 100, 3},
  };
  // Each case presses at most one key and polls once. The key must be used up, so no case leaves
  // input behind for the next.
  for (const KeyCase& c : cases) {
    pc.shift_flags = c.shift;
    v.polled.enter_as_i = c.enter_as_i;
    // Cases without a key test the shift flags alone.
    if (c.ch != 0 || c.scan != 0) pc.PressNow(c.ch, c.scan);
    int x = 100, y = 100;
    const uint16_t buttons = PollPointer(sys->video, sys->pc, sys->InputWait(), x, y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_EQ(buttons, c.buttons) << c.name;
    EXPECT_FALSE(pc.KeyWaiting()) << c.name;
  }
}

// One poll handles every waiting key and adds the mouse motion. For x, 100 + 2 Rights + 5 motion =
// 107; for y, 100 + 8 for '2' - 3 motion = 105. 'I' gives 1 and the driver's button 2 adds 2,
// returning 3.
TEST_F(PollFixture, SeveralKeysAddUpAndMouseMotionIsAdded) {
  pc.PressNow(0, 77);
  pc.PressNow(0, 77);
  pc.PressNow('2');
  pc.PressNow('I');
  pc.motion_x = 5;
  pc.motion_y = -3;
  pc.mouse_.buttons = 2;
  int x = 100, y = 100;
  EXPECT_EQ(PollPointer(sys->video, sys->pc, sys->InputWait(), x, y), 3);
  EXPECT_EQ(x, 107);
  EXPECT_EQ(y, 105);
}

// A press event and then a release event arrive before the poll. The first poll returns button 1
// and uses it up, so the second poll returns 0.
TEST_F(PollFixture, AClickBetweenPollsCountsOnce) {
  // Pressed and released since the last poll: the event routine recorded the press.
  MouseEventRoutine(sys->video, platform::MouseEvent{0x02, 1, 100, 100, 0, 0});
  MouseEventRoutine(sys->video, platform::MouseEvent{0x04, 0, 100, 100, 0, 0});
  int x = 100, y = 100;
  EXPECT_EQ(PollPointer(sys->video, sys->pc, sys->InputWait(), x, y), 1);
  EXPECT_EQ(PollPointer(sys->video, sys->pc, sys->InputWait(), x, y), 0);
}

// The second poll, with no key waiting, returns only after ticks / 2 has changed.
TEST_F(PollFixture, PollsAtMostOncePerTickPairByWaiting) {
  int x = 10, y = 10;
  PollPointer(sys->video, sys->pc, sys->InputWait(), x, y);
  const uint32_t first = pc.ticks;
  PollPointer(sys->video, sys->pc, sys->InputWait(), x,
              y);  // no key waiting: blocks until the next pair of ticks
  EXPECT_NE(pc.ticks / 2, first / 2);
}

// The marker colour follows bit 2 of the tick count: 4 gives colour 15 and 8 gives colour 0. (200,
// 147) lies on the marker, three rows above its centre. MoveBlinkingPointer clamps (0, 400) to (1,
// 349), hiding restores the covered pixels, and with follows cleared a poll draws nothing.
TEST_F(PollFixture, BlinkingPointerRestoresWhatItCovered) {
  test::PaintPattern(v);
  const auto before = v.planes;
  int x = 200, y = 150;
  pc.ticks = 4;  // bit 2 set: colour 15
  PollPointer(sys->video, sys->pc, sys->InputWait(), x, y);
  EXPECT_TRUE(v.polled.drawn);
  EXPECT_EQ(ReadPixel(v, 200, 147), 15);
  pc.ticks = 8;  // bit 2 clear: colour 0
  MoveBlinkingPointer(sys->video, 200, 150, sys->pc.Ticks());
  EXPECT_EQ(ReadPixel(v, 200, 147), 0);
  MoveBlinkingPointer(sys->video, 0, 400, sys->pc.Ticks());  // clamped to (1, MaxY)
  EXPECT_EQ(v.polled.x, 1);
  EXPECT_EQ(v.polled.y, 349);
  HideBlinkingPointer(v);
  EXPECT_EQ(v.planes, before);
  v.polled.follows = false;
  PollPointer(sys->video, sys->pc, sys->InputWait(), x, y);
  EXPECT_EQ(v.planes, before);
}

}  // namespace
}  // namespace tvl::video
