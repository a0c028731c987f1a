// The toolbar over the band: drawn only in its byte columns and rows on planes 0 to 2,
// the band saved on all planes and put back on planes 0 to 2 (the shading plane keeps what
// was drawn meanwhile), 80 pixels further right on the SVGA display, and nothing at all
// for the radio display on an equi-azimuthal map.

#include "maps/toolbar.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "maps/state.h"
#include "video/display.h"
#include "video/state.h"

namespace tvl::maps {
namespace {

// A recognisable pattern in every byte of the visible page, different per plane.
void FillPattern(video::State& v) {
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= v.LastPlaneByte; ++i)
      v.planes[static_cast<size_t>(k)][static_cast<size_t>(i)] =
          static_cast<uint8_t>(i * 7 + k * 61 + 3);
}

int RowBytes(const video::State& v) {
  return (v.MaxX + 1) / 8;
}

struct Layout {
  int state;
  ToolbarRequest request;
  // Byte columns (inclusive) and last row the pictures may write, on the screen.
  int first_col, last_col, last_row;
  int offset;
};

class ToolbarBand : public ::testing::TestWithParam<Layout> {};

TEST_P(ToolbarBand, DrawsInItsPlaceAndRestoresTheBand) {
  const Layout l = GetParam();
  video::State v;
  v.MaxState = video::kSvga;
  video::SetDisplayState(v, l.state);
  State m;
  FillPattern(v);
  const std::array<std::vector<uint8_t>, 4> before = v.planes;

  ShowToolbar(v, m, l.request);
  EXPECT_TRUE(m.picture_shown);
  EXPECT_EQ(m.picture_offset, l.offset);
  bool changed = false;
  for (int k = 0; k < 4; ++k) {
    for (int y = 0; y <= v.MaxY; ++y) {
      for (int x = 0; x < RowBytes(v); ++x) {
        const size_t at = static_cast<size_t>(v.RowOffset[static_cast<size_t>(y)] + x);
        const bool may = k < 3 && y >= 1 && y <= l.last_row && x >= l.first_col && x <= l.last_col;
        if (!may) {
          ASSERT_EQ(v.planes[k][at], before[k][at]) << k << " " << y << " " << x;
        }
        changed |= v.planes[k][at] != before[k][at];
      }
    }
  }
  EXPECT_TRUE(changed);
  // The band, 50 rows of 61 bytes from byte column offset + 10, on all four planes.
  for (int k = 0; k < 4; ++k) {
    for (int r = 0; r < kBandRows; ++r) {
      for (int c = 0; c < kBandBytes; ++c) {
        const size_t screen = static_cast<size_t>(v.RowOffset[static_cast<size_t>(r + 1)] +
                                                  l.offset + kBandFirstColumn + c);
        ASSERT_EQ(v.planes[k][static_cast<size_t>(kSavedBandOffset + r * kBandBytes + c)],
                  before[k][screen]);
      }
    }
  }

  // The shading changes under the toolbar meanwhile; hiding keeps that.
  const size_t shaded = static_cast<size_t>(v.RowOffset[20] + l.first_col + 2);
  v.planes[3][shaded] ^= 0xFF;
  HideToolbar(v, m);
  EXPECT_FALSE(m.picture_shown);
  EXPECT_EQ(m.picture_offset, 0);
  // The line-mode button lies right of the band: it stays until the refresh draws over it.
  const int band_end = l.offset + kBandFirstColumn + kBandBytes - 1;
  bool button_stays = false;
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y <= v.MaxY; ++y) {
      for (int x = 0; x < RowBytes(v); ++x) {
        const size_t at = static_cast<size_t>(v.RowOffset[static_cast<size_t>(y)] + x);
        if (x <= band_end) {
          ASSERT_EQ(v.planes[k][at], before[k][at]) << k << " " << y << " " << x;
        } else {
          button_stays |= v.planes[k][at] != before[k][at];
        }
      }
    }
  }
  EXPECT_EQ(button_stays, l.request.line_mode);
  EXPECT_EQ(v.planes[3][shaded], static_cast<uint8_t>(before[3][shaded] ^ 0xFF));
}

ToolbarRequest Request(bool line_mode, bool time_changed, bool countries) {
  ToolbarRequest r;
  r.line_mode = line_mode;
  r.time_changed = time_changed;
  r.countries_shown = countries;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ToolbarBand,
    ::testing::Values(Layout{video::kEga, Request(false, false, false), 18, 61, 49, 0},
                      Layout{video::kVga, Request(false, false, false), 18, 61, 49, 0},
                      // The RESET button reaches row 50.
                      Layout{video::kVga, Request(false, true, true), 18, 61, 50, 0},
                      Layout{video::kSvga, Request(false, true, false), 28, 71, 50, 10},
                      Layout{video::kEga, Request(true, false, false), 74, 79, 50, 0},
                      Layout{video::kSvga, Request(true, false, false), 94, 99, 50, 20}));

TEST(Toolbar, ResetAndCityButtonsChangeOnlyTheirColumns) {
  video::State plain, both;
  video::SetDisplayState(plain, video::kVga);
  video::SetDisplayState(both, video::kVga);
  State m1, m2;
  ShowToolbar(plain, m1, Request(false, false, false));
  ShowToolbar(both, m2, Request(false, true, true));
  std::array<bool, 80> differs{};
  for (int k = 0; k < 3; ++k)
    for (int y = 1; y <= 50; ++y)
      for (int x = 0; x < 80; ++x)
        differs[static_cast<size_t>(x)] |= plain.planes[k][static_cast<size_t>(y * 80 + x)] !=
                                           both.planes[k][static_cast<size_t>(y * 80 + x)];
  for (int x = 0; x < 80; ++x) {
    const bool may = (x >= 34 && x <= 39) || (x >= 56 && x <= 61);
    if (!may) {
      EXPECT_FALSE(differs[static_cast<size_t>(x)]) << x;
    }
  }
  EXPECT_TRUE(differs[36]);
  EXPECT_TRUE(differs[58]);
}

TEST(Toolbar, SuppressedForTheStationPanelDrawsNothing) {
  video::State v;
  FillPattern(v);
  const auto before = v.planes;
  State m;
  ToolbarRequest r;
  r.suppressed = true;
  ShowToolbar(v, m, r);
  EXPECT_FALSE(m.picture_shown);
  EXPECT_EQ(v.planes, before);
  HideToolbar(v, m);  // nothing shown: nothing restored
  EXPECT_EQ(v.planes, before);
}

TEST(Toolbar, ShownTwiceKeepsTheMapsBand) {
  video::State v;
  FillPattern(v);
  const auto before = v.planes;
  State m;
  ShowToolbar(v, m, Request(false, false, false));
  ShowToolbar(v, m, Request(false, true, false));
  HideToolbar(v, m);
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i <= v.LastPlaneByte; ++i) {
      ASSERT_EQ(v.planes[k][static_cast<size_t>(i)], before[k][static_cast<size_t>(i)]) << k;
    }
  }
}

}  // namespace
}  // namespace tvl::maps
