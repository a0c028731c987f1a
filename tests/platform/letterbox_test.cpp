#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace tvl::platform {
namespace {

TEST(FitAspect, KeepsFourToThreeCentred) {
  struct Case {
    int ww, wh;
    ViewRect r;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
      {800, 1000, {0, 200, 800, 600}},     // bars above and below
      {641, 480, {0, 0, 640, 480}},       {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    const ViewRect r = FitAspect(k.ww, k.wh);
    EXPECT_EQ(r.x, k.r.x) << k.ww << "x" << k.wh;
    EXPECT_EQ(r.y, k.r.y) << k.ww << "x" << k.wh;
    EXPECT_EQ(r.w, k.r.w) << k.ww << "x" << k.wh;
    EXPECT_EQ(r.h, k.r.h) << k.ww << "x" << k.wh;
  }
}

TEST(WindowToFrame, MapsBackThroughTheScaling) {
  const ViewRect v = FitAspect(1920, 1080);  // 240, 0, 1440 x 1080
  struct Case {
    int fw, fh, wx, wy, fx, fy;
  } cases[] = {
      {640, 350, 240, 0, 0, 0},          // top left of the picture
      {640, 350, 1679, 1079, 639, 349},  // bottom right
      {640, 350, 960, 540, 320, 175},    // centre
      {640, 480, 960, 540, 320, 240},   {800, 600, 1679, 1079, 799, 599},
      {640, 350, 239, 0, -1, 0},  // in the left bar: just off the picture
      {640, 350, 0, 0, -107, 0},        {640, 350, 1900, 0, 737, 0},  // in the right bar
  };
  for (const Case& k : cases) {
    int fx = 0, fy = 0;
    WindowToFrame(v, k.fw, k.fh, k.wx, k.wy, fx, fy);
    EXPECT_EQ(fx, k.fx) << k.wx << "," << k.wy;
    EXPECT_EQ(fy, k.fy) << k.wx << "," << k.wy;
  }
}

}  // namespace
}  // namespace tvl::platform
