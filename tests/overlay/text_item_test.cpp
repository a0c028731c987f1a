// The fixed text item of the overlay files, drawn over a refreshed map.

#include "overlay/text_item.h"

#include <gtest/gtest.h>

#include "settings/program_settings.h"
#include "support/refresh_fixture.h"

namespace tvl::overlay {
namespace {

using test::RefreshTest;
using test::WriteMap;

class TextItemTest : public RefreshTest {
 protected:
  TextItemTest() { WriteMap(1, {}); }
};

TEST_F(TextItemTest, TextItemCountsFromTheRightAndBottom) {
  Refresh(1);
  video::State& v = sys.video;
  video::FillPlanes(v, 0, 15, video::kReplace);
  settings::OverlayText item;
  item.numbers = {-1, -1, 2, 3, 4};  // 8x8 font, colour 3 on background 4
  item.text = "AB";
  v.PlaneMask = 7;
  DrawTextItem(v, item);
  // x = -1 + MaxX - 2 cells of 8: the cells cover columns 622..637 and, for y = -1, rows
  // 340..347 of the 350.
  const int left = v.MaxX - 1 - 16, top = v.MaxY - 1 - 8;
  EXPECT_NE(Pixel(left, top), 0);
  EXPECT_NE(Pixel(left + 15, top + 7), 0);
  EXPECT_EQ(Pixel(left - 1, top), 0);
  EXPECT_EQ(Pixel(left + 16, top), 0);
  EXPECT_EQ(Pixel(left, top - 1), 0);
  EXPECT_EQ(Pixel(left, top + 8), 0);
  EXPECT_EQ(v.PlaneMask, 7);  // the drawing state is left as it was
  item.numbers[0] = 0;        // no item
  video::FillPlanes(v, 0, 15, video::kReplace);
  DrawTextItem(v, item);
  EXPECT_EQ(CountColour(0), (v.MaxX + 1) * (v.MaxY + 1));
}

}  // namespace
}  // namespace tvl::overlay
