// Re-centring world maps on a chosen longitude.

#include "maps/recentre.h"

#include <gtest/gtest.h>

#include "video/display.h"
#include "video/state.h"

namespace tvl::maps {
namespace {

TEST(Recentre, ShiftTable) {
  struct Case {
    double west, centre;
    int bytes, shift;
  };
  const Case cases[] = {
      {-180, 0, 80, 0},         // -Round(360 / 4.5) = -80, reduced to 0
      {-180, 90, 80, 60},       // -100 reduced to 60
      {-180, -90, 80, 20},      // -60 reduced to 20
      {-180, 180, 80, 40},      // -120 reduced to 40
      {-180, -348.75, 80, 78},  // -Round(2.5) = -2 (ties to even)
      {-180, -344.25, 80, 76},  // -Round(3.5) = -4
      {0, 0, 80, 40},           // a map from 0 to 360 centred on 0 turns half a row
      {-180, 90, 100, 75},      // 3.6 degrees a byte at 800 pixels: -125 reduced to 75
      {-170, 0, 100, 3},        // -Round(350 / 3.6) = -Round(97.2) = -97, reduced to 3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecentreShift(c.west, c.centre, c.bytes), c.shift) << c.west << ' ' << c.centre;
  }
  EXPECT_TRUE(RecentringOn(0));
  EXPECT_TRUE(RecentringOn(-360));
  EXPECT_TRUE(RecentringOn(360.09));
  EXPECT_FALSE(RecentringOn(360.1));
  EXPECT_FALSE(RecentringOn(720));
}

TEST(Recentre, BoundsFollowTheTurn) {
  MapBounds b{90, -90, -180, 180};
  ShiftBounds(b, 60, 80);  // west -180 - 270 = -450, then -90
  EXPECT_DOUBLE_EQ(b.west, -90);
  EXPECT_DOUBLE_EQ(b.east, 270);
  EXPECT_DOUBLE_EQ(b.north, 90);

  MapBounds unchanged{90, -90, -200, 160};
  ShiftBounds(unchanged, 0, 80);
  EXPECT_DOUBLE_EQ(unchanged.west, -200);

  MapBounds small{90, -90, -180, 180};
  ShiftBounds(small, 20, 80);  // -180 - 90 = -270, then 90
  EXPECT_DOUBLE_EQ(small.west, 90);
  EXPECT_DOUBLE_EQ(small.east, 450);
}

TEST(Recentre, RowsTurnRightWithWrapAround) {
  video::State v;
  v.MaxState = 2;
  for (int state : {0, 2}) {
    video::SetDisplayState(v, state);
    const int bytes = (v.MaxX + 1) / 8;
    for (size_t k = 0; k < 4; ++k) {
      for (int y = 0; y <= v.MaxY; ++y) {
        for (int i = 0; i < bytes; ++i) {
          v.planes[k][v.RowOffset[static_cast<size_t>(y)] + static_cast<size_t>(i)] =
              static_cast<uint8_t>(i + 3 * static_cast<int>(k) + y);
        }
      }
    }
    const int shift = 60;
    TurnRows(v, shift);
    for (size_t k = 0; k < 4; ++k) {
      for (int y : {0, 1, static_cast<int>(v.MaxY)}) {
        for (int i = 0; i < bytes; ++i) {
          const int source = (i - shift + bytes) % bytes;
          ASSERT_EQ(v.planes[k][v.RowOffset[static_cast<size_t>(y)] + static_cast<size_t>(i)],
                    static_cast<uint8_t>(source + 3 * static_cast<int>(k) + y))
              << "state " << state << " plane " << k << " row " << y << " byte " << i;
        }
      }
    }
    // Nothing below the last row moves.
    EXPECT_EQ(v.planes[0][static_cast<size_t>(v.LastPlaneByte) + 1], 0);
  }
}

}  // namespace
}  // namespace tvl::maps
