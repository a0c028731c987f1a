#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace tvl::platform {
namespace {

TEST(MouseDriver, PositionStaysInRange) {
  MouseDriver m;
  m.SetRange(648, 358);
  m.Input(700, -5, 0);
  EXPECT_EQ(m.State().x, 648);
  EXPECT_EQ(m.State().y, 0);
  m.SetPosition(100, 50);
  EXPECT_EQ(m.State().x, 100);
  m.SetRange(80, 40);  // a smaller range pulls the position in
  EXPECT_EQ(m.State().x, 80);
  EXPECT_EQ(m.State().y, 40);
}

TEST(MouseDriver, OffTheScreenUntilTheDeviceSaysWhereItIs) {
  // No pointer is drawn where the user is not: before the first report the position is the
  // far corner of the range, beyond the screen.
  MouseDriver m;
  m.SetRange(648, 358);
  EXPECT_EQ(m.State().x, 648);
  EXPECT_EQ(m.State().y, 358);
  EXPECT_FALSE(m.State().absolute);
  m.SetRange(808, 608);  // another display: still off its screen
  EXPECT_EQ(m.State().x, 808);
  m.Input(30, 40, 0);
  EXPECT_EQ(m.State().x, 30);
  EXPECT_TRUE(m.State().absolute);
  m.SetRange(648, 358);  // a known position stays where it is
  EXPECT_EQ(m.State().x, 30);
  m.InputRelative(1, 1, 0);
  EXPECT_FALSE(m.State().absolute);

  MouseDriver placed;  // a position the program set counts as known
  placed.SetPosition(5, 6);
  placed.SetRange(648, 358);
  EXPECT_EQ(placed.State().x, 5);
}

TEST(MouseDriver, MotionCountsFollowTheDeviceEvenAtTheEdge) {
  MouseDriver m;
  m.SetRange(100, 100);
  m.Input(50, 50, 0);  // first report: no motion known yet
  int mx = 0, my = 0;
  m.TakeMotion(mx, my);
  EXPECT_EQ(mx, 0);
  EXPECT_EQ(my, 0);
  m.Input(60, 45, 0);
  m.Input(130, 45, 0);  // beyond the range: the position stops, the counts do not
  m.TakeMotion(mx, my);
  EXPECT_EQ(mx, 80);
  EXPECT_EQ(my, -5);
  EXPECT_EQ(m.State().x, 100);
  EXPECT_EQ(m.State().mickey_x, 80);
  m.TakeMotion(mx, my);
  EXPECT_EQ(mx, 0);
  m.InputRelative(-3, 4, 0);
  m.TakeMotion(mx, my);
  EXPECT_EQ(mx, -3);
  EXPECT_EQ(my, 4);
  EXPECT_EQ(m.State().x, 97);
}

TEST(MouseDriver, EventRoutineGetsConditionsOfItsMask) {
  MouseDriver m;
  m.SetRange(639, 349);
  std::vector<MouseEvent> seen;
  m.SetHandler(0xFF, [&](const MouseEvent& e) { seen.push_back(e); });
  m.Input(10, 10, 0);
  m.Input(10, 10, kLeftButton);
  m.Input(12, 11, kLeftButton | kRightButton);
  m.Input(12, 11, 0);
  m.Input(12, 11, 0);  // nothing happened: no call
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].condition, kMouseMoved);
  EXPECT_EQ(seen[1].condition, kLeftDown);
  EXPECT_EQ(seen[1].buttons, kLeftButton);
  EXPECT_EQ(seen[2].condition, kMouseMoved | kRightDown);
  EXPECT_EQ(seen[2].x, 12);
  EXPECT_EQ(seen[2].y, 11);
  EXPECT_EQ(seen[3].condition, kLeftUp | kRightUp);

  seen.clear();
  m.SetHandler(kLeftDown, [&](const MouseEvent& e) { seen.push_back(e); });
  m.Input(20, 20, 0);
  m.Input(20, 20, kLeftButton);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].condition, kLeftDown);

  m.SetHandler(0xFF, nullptr);  // removed
  m.Input(30, 30, 0);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(m.State().buttons, 0);
}

}  // namespace
}  // namespace tvl::platform
