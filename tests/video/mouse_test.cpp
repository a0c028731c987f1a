// The mouse: detection, the event routine and its scaled mode, the pointer on planes 0..2,
// showing, hiding and clicks.

#include "video/mouse.h"

#include <gtest/gtest.h>

#include <memory>

#include "commands/parser.h"
#include "core/system.h"
#include "fake_platform.h"
#include "pixels.h"
#include "video/display.h"
#include "video/pointer.h"
#include "video/shapes.h"

namespace tvl::video {
namespace {

// The fixture uses the sys, v and pc members of FakePlatformTest. The helpers compare the screen
// with a copy of the planes taken before the pointer was drawn.
struct MouseFixture : test::FakePlatformTest {
  // The event has condition 1, the given position and buttons, and leaves the motion counts at
  // their defaults.
  platform::MouseEvent At(int x, int y, uint16_t buttons = 0) {
    platform::MouseEvent e;
    e.condition = 1;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    return e;
  }
  // The pointer's pixels on a screen whose colours are known: marker pixels get planes 0..2
  // set, everything else is as before.
  void ExpectPointerAt(const std::array<std::vector<uint8_t>, 4>& before, int x, int y) {
    // The window is 19 x 19, clamped to the screen. The 16 x 16 marker puts (x,y) at its row 8,
    // column 8, so px = x - 8 gives c = 0 and bit 0x8000. The window also reaches one or two
    // pixels past the marker on each side, and those pixels must be unchanged.
    for (int py = std::max(0, y - 9); py <= std::min<int>(v.MaxY, y + 9); ++py) {
      for (int px = std::max(0, x - 9); px <= std::min<int>(v.MaxX, x + 9); ++px) {
        const int r = py - y + 8, c = px - x + 8;
        const bool marker =
            r >= 0 && r < 16 && c >= 0 && c < 16 && (kMarkerShape[r] & (0x8000 >> c));
        // A marker pixel is its old colour OR 7, so planes 0..2 are set and plane 3 keeps its bit.
        ASSERT_EQ(ReadPixel(v, px, py), marker ? (Old(before, px, py) | 7) : Old(before, px, py))
            << px << "," << py;
      }
    }
  }
  // The area around (x, y) is as it was.
  void ExpectClean(const std::array<std::vector<uint8_t>, 4>& before, int x, int y) {
    for (int py = std::max(0, y - 9); py <= std::min<int>(v.MaxY, y + 9); ++py) {
      for (int px = std::max(0, x - 9); px <= std::min<int>(v.MaxX, x + 9); ++px) {
        ASSERT_EQ(ReadPixel(v, px, py), Old(before, px, py)) << px << "," << py;
      }
    }
  }
  // Old reads a pixel from the saved planes with the same addressing PaintPattern uses. For
  // example, px 300 is byte RowOffset[py] + 37 at bit 0x08, and plane k gives bit k of the colour.
  int Old(const std::array<std::vector<uint8_t>, 4>& before, int px, int py) {
    const uint32_t off = v.RowOffset[py] + px / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (px & 7));
    int old = 0;
    for (int k = 0; k < 4; ++k) old |= (before[k][off] & bit) ? 1 << k : 0;
    return old;
  }
};

// When no mouse is found, mouse_present becomes 2. ShowPointer then installs no handler and draws
// nothing.
TEST_F(MouseFixture, WithoutAMouseStatusIsOneAndNothingIsShown) {
  pc.mouse_present = false;
  InitMouse(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse_status, kNoMouse);
  EXPECT_EQ(v.mouse_present, 2);
  test::PaintPattern(v);
  const auto before = v.planes;
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  EXPECT_EQ(v.mouse_status, kNoMouse);
  EXPECT_FALSE(pc.HandlerInstalled());
  EXPECT_EQ(v.planes, before);
}

// The driver gets a range of (648, 358) on the 640 x 350 screen, and both positions start at x =
// 1. A found mouse leaves mouse_present at 1.
TEST_F(MouseFixture, DetectionSetsTheRangesAndInitRunsOnce) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse_status, kMouseEventsOff);
  EXPECT_EQ(pc.range, std::make_pair(648, 358));
  EXPECT_EQ(v.mouse.x, 1);
  EXPECT_EQ(v.polled.x, 1);
  EXPECT_EQ(v.polled.y, 0);
  pc.mouse_present = false;
  InitMouse(sys->video, sys->pc, sys->commands.program);  // only while the status is 0
  EXPECT_EQ(v.mouse_status, kMouseEventsOff);
  DetectMouse(sys->video, sys->pc, sys->commands.program);  // detected already
  EXPECT_EQ(v.mouse_present, 1);
  sys->commands.program.mouse_flag_r = 1;  // MOUSER
  // With the MOUSER flag set, detection runs again. pc.mouse_present is now false, so it records
  // 2.
  DetectMouse(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse_present, 2);
}

// Showing draws the pointer where the driver reports it. Each event then restores the old place
// and draws at the new one, and plane 3 is never written.
TEST_F(MouseFixture, PointerFollowsEventsOnPlanesZeroToTwo) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  test::PaintPattern(v);
  const auto before = v.planes;
  pc.mouse_ = At(300, 200);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  EXPECT_EQ(v.mouse_status, kPointerShown);
  EXPECT_TRUE(pc.HandlerInstalled());
  EXPECT_EQ(v.planes[3], before[3]);
  ExpectPointerAt(before, 300, 200);

  pc.FireMouse(At(40, 30));
  EXPECT_EQ(v.planes[3], before[3]);
  ExpectPointerAt(before, 40, 30);
  ExpectClean(before, 300, 200);
  EXPECT_EQ(v.mouse.x, 40);
  EXPECT_EQ(v.mouse.y, 30);

  // x = 0 is drawn from column 1.
  pc.FireMouse(At(0, 100));
  // The screen is captured after the event at x = 0; its equality with the screen after x = 1
  // shows both draw the same pointer.
  auto at_zero = v.planes;
  pc.FireMouse(At(1, 100));
  EXPECT_EQ(v.planes, at_zero);

  // Hiding restores the whole screen. Events that arrive while hidden still update the stored
  // position.
  HidePointer(sys->video);
  EXPECT_EQ(v.mouse_status, kPointerHidden);
  EXPECT_EQ(v.planes, before);
  pc.FireMouse(At(500, 300));  // no redraw while hidden
  EXPECT_EQ(v.planes, before);
  EXPECT_EQ(v.mouse.x, 500);
}

// On a cleared screen, suspending removes every drawn pixel. Resuming redraws at the state's
// stored (100, 100), not at the driver's new (5, 5), so the planes match the shown screen.
TEST_F(MouseFixture, SuspendAndResumeKeepThePosition) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  pc.mouse_ = At(100, 100);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  const auto shown = v.planes;
  SuspendPointer(sys->video);
  EXPECT_EQ(v.mouse_status, kPointerHidden);
  EXPECT_TRUE(test::LitPixels(v).empty());
  pc.mouse_ = At(5, 5);  // the driver moved meanwhile; the state keeps its position
  ResumePointer(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse_status, kPointerShown);
  EXPECT_EQ(v.planes, shown);
  // Resuming a pointer that was not shown shows nothing.
  HidePointer(sys->video);
  // A pointer hidden before it was suspended stays hidden after ResumePointer.
  SuspendPointer(sys->video);
  ResumePointer(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse_status, kPointerHidden);
}

// With mouse_flag_e set, ShowPointer leaves events off. With pointer_parked set, the pointer
// counts as shown, but its y lies below MaxY, so nothing appears on the screen.
TEST_F(MouseFixture, NeverShownWithEmouseAndParkedWithMousex) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  sys->commands.program.mouse_flag_e = 1;
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  EXPECT_EQ(v.mouse_status, kMouseEventsOff);
  sys->commands.program.mouse_flag_e = 0;
  sys->commands.program.pointer_parked = 1;
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  EXPECT_EQ(v.mouse_status, kPointerShown);
  EXPECT_GT(v.mouse.y, v.MaxY);
  EXPECT_TRUE(test::LitPixels(v).empty());
}

// As the expected values show, the buttons word keeps the pressed buttons in its low bits, plus
// 0x8000 while on the screen or 0x4000 past the right edge (x 645 > 639). A click records only
// newly pressed buttons, together with the position of that event.
TEST_F(MouseFixture, ButtonsClicksAndTheScreenBits) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  pc.mouse_ = At(10, 10);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  EXPECT_EQ(v.mouse.previous_buttons, 0x8000);
  pc.FireMouse(At(20, 30, 1));
  EXPECT_EQ(v.mouse.buttons, 0x8001);
  EXPECT_EQ(v.mouse.click_buttons, 1);
  EXPECT_EQ(v.mouse.click_x, 20);
  EXPECT_EQ(v.mouse.click_y, 30);
  v.mouse.click_buttons = 0;    // consumed
  pc.FireMouse(At(25, 30, 1));  // still held: no new click
  EXPECT_EQ(v.mouse.click_buttons, 0);
  pc.FireMouse(At(645, 30, 3));  // right button pressed beyond the right edge
  EXPECT_EQ(v.mouse.buttons, 0x4003);
  // Only button 2 is new, since button 1 was held in the previous event.
  EXPECT_EQ(v.mouse.click_buttons, 2);
  v.mouse.click_buttons = 0;
  pc.FireMouse(At(600, 30, 3));  // back on the screen: crossing the edge is no click
  EXPECT_EQ(v.mouse.buttons, 0x8003);
  EXPECT_EQ(v.mouse.click_buttons, 0);
  // accumulated_buttons is the OR of every word seen: 0x8000 | 0x8001 | 0x4003 | 0x8003 = 0xC003.
  EXPECT_EQ(v.mouse.accumulated_buttons, 0xC003);
  // Four FireMouse calls, four events counted.
  EXPECT_EQ(v.mouse.event_count, 4);
}

// In the SVGA state (800 x 600), scale 1 moves the pointer by the driver's motion counts instead
// of its position. The counts start from SetPointer's (10, 20): +30 and -50 give x = 40 and y =
// -30, which is clamped to 0.
TEST_F(MouseFixture, ScaledModeFollowsMotionCountsAndStops) {
  v.MaxState = 2;
  InitMouse(sys->video, sys->pc, sys->commands.program);
  EnterGraphics(sys->video, sys->pc, sys->commands.program);
  ASSERT_EQ(v.state, kEga);
  EXPECT_EQ(v.mouse.scale, 0);  // MOUSES default for the EGA and VGA states
  v.state = kSvga;
  EnterGraphics(sys->video, sys->pc, sys->commands.program);
  ASSERT_EQ(v.MaxX, 799);
  EXPECT_EQ(v.mouse.scale, 1);
  EXPECT_EQ(v.mouse.acc_max_x, 805);
  EXPECT_EQ(v.mouse.acc_max_y, 605);
  SetPointer(sys->video, sys->pc, 10, 20);
  EXPECT_EQ(pc.set_position, std::make_pair(10, 20));
  ShowPointer(sys->video, sys->pc, sys->commands.program, true);
  platform::MouseEvent e = At(0, 0);
  e.mickey_x = 30;
  e.mickey_y = -50;
  pc.FireMouse(e);
  EXPECT_EQ(v.mouse.x, 40);
  EXPECT_EQ(v.mouse.y, 0);  // clamped at 0
  // Each step of 100 is inside -128..127, so x climbs until it stops at acc_max_x 805 and y at
  // 605.
  for (int i = 0; i < 20; ++i) {
    e.mickey_x += 100;
    e.mickey_y += 100;
    pc.FireMouse(e);
  }
  EXPECT_EQ(v.mouse.x, 805);
  EXPECT_EQ(v.mouse.y, 605);
  e.mickey_x -= 500;  // a jump beyond -128..127 is not added
  pc.FireMouse(e);
  EXPECT_EQ(v.mouse.x, 805);
  // The ignored jump still became the new reference count, so only this -5 moves the pointer: 805
  // - 5 = 800.
  e.mickey_x -= 5;
  pc.FireMouse(e);
  EXPECT_EQ(v.mouse.x, 800);

  // MOUSES 2/3: a scale of 3 in the SVGA state divides the accumulated counts.
  sys->commands.program.mouse_scale_svga = 3;
  // Entering graphics again applies the new scale. With scale 3 the position is the accumulated
  // count divided by 3: from 100 the counts are 300 + 9 = 309, giving 103, and 300 + 4 = 304,
  // giving 101 with integer division.
  EnterGraphics(sys->video, sys->pc, sys->commands.program);
  EXPECT_EQ(v.mouse.acc_max_x, 805 * 3);
  SetPointer(sys->video, sys->pc, 100, 100);
  e.mickey_x += 9;
  e.mickey_y += 4;
  pc.FireMouse(e);
  EXPECT_EQ(v.mouse.x, 103);
  EXPECT_EQ(v.mouse.y, 101);
}

// For each case the motion counts advance by the same distance as the reported position. Every
// jump is larger than 127 counts, which scaled mode would otherwise skip, yet the pointer must
// land exactly on the reported point.
TEST_F(MouseFixture, APointerThatSaysWhereItIsIsFollowedInEveryDisplayState) {
  // A window's pointer reports positions: the drawn pointer is where the user's mouse is,
  // whatever MOUSES says, from the first event on and across any jump.
  struct Case {
    int state, scale_svga, scale_ega_vga;
  } cases[] = {{kEga, 1, 0}, {kVga, 1, 0}, {kSvga, 1, 0}, {kSvga, 3, 0}, {kVga, 1, 2}};
  for (const Case& c : cases) {
    // Shutting down and zeroing mouse_present makes InitMouse detect and set the mouse up again
    // with this case's MOUSES values.
    ShutdownMouse(sys->video, sys->pc);  // a fresh mouse for each case
    v.mouse_present = 0;
    v.MaxState = 2;
    sys->commands.program.mouse_scale_svga = static_cast<uint8_t>(c.scale_svga);
    sys->commands.program.mouse_scale_ega_vga = static_cast<uint8_t>(c.scale_ega_vga);
    InitMouse(sys->video, sys->pc, sys->commands.program);
    v.state = static_cast<int8_t>(c.state);
    EnterGraphics(sys->video, sys->pc, sys->commands.program);
    pc.mouse_ = At(v.MaxX - 50, v.MaxY - 40);  // where the user's mouse is now
    pc.mouse_.absolute = true;
    ShowPointer(sys->video, sys->pc, sys->commands.program, false);
    EXPECT_EQ(v.mouse.drawn_x, v.MaxX - 50) << c.state << "/" << c.scale_svga;
    // Jumps far beyond 127 counts, to both corners and back.
    const std::pair<int, int> jumps[] = {{2, 3}, {v.MaxX - 1, v.MaxY - 2}, {400, 200}};
    for (const auto& [x, y] : jumps) {
      platform::MouseEvent e = At(x, y);
      e.absolute = true;
      // The counts follow the jump, as a driver's would, so the position and the counts agree.
      e.mickey_x = pc.mouse_.mickey_x + (x - pc.mouse_.x);
      e.mickey_y = pc.mouse_.mickey_y + (y - pc.mouse_.y);
      pc.FireMouse(e);
      EXPECT_EQ(v.mouse.x, x) << c.state << "/" << c.scale_svga << " at " << x;
      EXPECT_EQ(v.mouse.y, y) << c.state << "/" << c.scale_svga << " at " << x;
      EXPECT_EQ(v.mouse.drawn_x, x);
    }
    HidePointer(sys->video);
  }
}

// The event's own position is 0,0 and only its counts move. The scaled counter starts from the
// driver position (400, 300) that ShowPointer read, so +5 and -4 give (405, 296).
TEST_F(MouseFixture, ScaledCountsGoOnFromTheDriversPosition) {
  v.MaxState = 2;
  InitMouse(sys->video, sys->pc, sys->commands.program);
  v.state = kSvga;
  EnterGraphics(sys->video, sys->pc, sys->commands.program);
  ASSERT_EQ(v.mouse.scale, 1);
  pc.mouse_ = At(400, 300);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  platform::MouseEvent e = At(0, 0);  // a device that only counts motion
  e.mickey_x = 5;
  e.mickey_y = -4;
  pc.FireMouse(e);
  EXPECT_EQ(v.mouse.x, 405);  // not 5: the counts start from where the pointer was
  EXPECT_EQ(v.mouse.y, 296);
}

// SetPointer sets drawn_x to -1 and draws nothing until the next event. The final restore to the
// original planes shows that the pointer at (100, 100) was removed as well.
TEST_F(MouseFixture, SetPointerRedrawsAtTheNextEvent) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  test::PaintPattern(v);
  const auto before = v.planes;
  pc.mouse_ = At(100, 100);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  SetPointer(sys->video, sys->pc, 200, 50);
  EXPECT_EQ(v.mouse.drawn_x, -1);
  pc.FireMouse(At(200, 50));
  ExpectPointerAt(before, 200, 50);
  HidePointer(sys->video);
  EXPECT_EQ(v.planes, before);
}

// RemoveEvents takes the handler away and returns to events off. After ShutdownMouse the status is
// uninitialised, no handler is installed and the screen stays blank.
TEST_F(MouseFixture, RemoveEventsAndShutdown) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  RemoveEvents(sys->video, sys->pc);
  EXPECT_EQ(v.mouse_status, kMouseEventsOff);
  EXPECT_FALSE(pc.HandlerInstalled());
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  ShutdownMouse(sys->video, sys->pc);
  EXPECT_EQ(v.mouse_status, kMouseUninitialised);
  EXPECT_FALSE(pc.HandlerInstalled());
  EXPECT_TRUE(test::LitPixels(v).empty());
}

}  // namespace
}  // namespace tvl::video

namespace tvl::video {
namespace {

// HOTMOU initialises a mouse whose status is uninitialised. A second HOTMOU leaves the shown
// pointer as it is. After a shutdown with MOUSER set, it detects again and finds no mouse.
TEST_F(MouseFixture, HotmouInitialisesOnlyAnUninitialisedMouse) {
  commands::ExecuteLine(*sys, "HOTMOU", true);
  EXPECT_EQ(v.mouse_status, kMouseEventsOff);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  commands::ExecuteLine(*sys, "HOTMOU", true);
  EXPECT_EQ(v.mouse_status, kPointerShown);
  ShutdownMouse(sys->video, sys->pc);
  pc.mouse_present = false;
  sys->commands.program.mouse_flag_r = 1;  // MOUSER: detect again
  commands::ExecuteLine(*sys, "HOTMOU", true);
  EXPECT_EQ(v.mouse_status, kNoMouse);
}

}  // namespace
}  // namespace tvl::video
