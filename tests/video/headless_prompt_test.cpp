// Prompts and the pointer on the headless PC: scripted keys and mouse events pass through
// the platform's keyboard buffer and mouse driver into the line editor and the event
// routine.

#include <gtest/gtest.h>

#include "pixels.h"
#include "support/test_system.h"
#include "video/display.h"
#include "video/mouse.h"
#include "video/prompt.h"

namespace tvl::video {
namespace {

TEST(HeadlessPrompt, TypedCallSignAndTheScreenRestored) {
  test::TestSystem t("at 1 keys dl1abc\nat +1 key Backspace\nat +1 key Enter\n");
  System& sys = t.sys();
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  test::PaintPattern(sys.video);
  const auto before = sys.video.planes;
  sys.video.UpperCaseInput = true;
  const std::string got = PromptText(sys.video, sys.pc, sys.InputWait(), 8, 83, "Call Sign - ",
                                     "W" + std::string(11, ' '));
  EXPECT_EQ(got, "DL1AB       ");
  EXPECT_EQ(sys.video.planes, before);
}

TEST(HeadlessPrompt, AClickBelowThePromptEndsItAndThePointerComesBack) {
  test::TestSystem t("at 1 mouse 300 200\nat +1 keys 12\nat +1 click 300 200\n");
  System& sys = t.sys();
  InitMouse(sys.video, sys.pc, sys.commands.program);
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  ASSERT_EQ(sys.video.mouse_status, kMouseEventsOff);
  test::PaintPattern(sys.video);
  const auto before = sys.video.planes;
  ShowPointer(sys.video, sys.pc, sys.commands.program, false);
  const double n = PromptNumber(sys.video, sys.pc, sys.InputWait(), 8, 8,
                                "Enter Update interval (sec) - ", "0   ", 0, 1e20);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(sys.video.mouse.x, 300);
  EXPECT_EQ(sys.video.mouse.y, 200);
  EXPECT_NE(sys.video.planes, before);  // the pointer is drawn at (300, 200)
  EXPECT_EQ(ReadPixel(sys.video, 300, 197), ReadPixel(sys.video, 300, 197) | 7);
  HidePointer(sys.video);
  EXPECT_EQ(sys.video.planes, before);
}

}  // namespace
}  // namespace tvl::video
