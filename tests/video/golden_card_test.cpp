// The video test card: one screen per display state with every primitive of this layer,
// rendered through the palette to a PNG and compared exactly with the stored golden image.
// TVL_UPDATE_GOLDEN=1 rewrites the goldens; on a mismatch the actual image and a
// difference image (differing pixels red, the rest dimmed) are written beside the build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/system.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "support/golden.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/ellipses.h"
#include "video/fonts.h"
#include "video/lines.h"
#include "video/planes.h"
#include "video/pointer.h"
#include "video/present.h"
#include "video/shapes.h"
#include "video/spans.h"
#include "video/text.h"

namespace tvl::video {
namespace {

// A 12 x 10 font for codes 48..90: a frame with the code's bits in its middle rows.
std::vector<uint8_t> CardFont() {
  std::vector<uint8_t> f{12, 10, 48, 90};
  for (int code = 48; code <= 90; ++code) {
    for (int r = 0; r < 10; ++r) {
      uint16_t row = 0;
      if (r == 0 || r == 9) {
        row = 0xFFE0 & 0x7FC0;  // top and bottom bars, columns 1..9
      } else if (r >= 2 && r <= 7) {
        row = static_cast<uint16_t>(0x4000 | 0x0040 | (((code >> (r - 2)) & 1) ? 0x1F00 : 0x0400));
      } else {
        row = 0x4040;
      }
      f.push_back(static_cast<uint8_t>(row >> 8));
      f.push_back(static_cast<uint8_t>(row & 0xFF));  // columns 8..11; beyond 12 ignored
    }
  }
  return f;
}

void DrawCard(System& sys, int state) {
  State& v = sys.video;
  v.MaxState = 2;
  v.state = static_cast<int8_t>(state);
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  const int w = v.MaxX + 1, h = v.MaxY + 1;

  // Background: sixteen colour bands down the left half, the shading plane set on the
  // lower right quarter (plane mask 8).
  for (int c = 0; c < 16; ++c) {
    ApplyDrawState(v, kReplace, c);
    for (int y = 0; y < h / 2; ++y) DrawSpan(v, c * 20, y, c * 20 + 19);
  }
  v.PlaneMask = 8;
  ApplyDrawState(v, kReplace, 8);
  for (int y = h / 2; y < h; ++y) DrawSpan(v, w / 2, y, w - 1);
  v.PlaneMask = 15;

  // Fans of lines in the four raster functions across the bands, each in its own rows.
  const int ops[] = {kReplace, kAnd, kOr, kXor};
  for (int i = 0; i < 4; ++i) {
    ApplyDrawState(v, ops[i], 10 + i);
    const int y0 = 10 + i * 40;
    for (int k = 0; k < 12; ++k) DrawLine(v, 5, y0, 315, y0 + k * 3 - 4);
    DrawLine(v, 20 + i * 70, 0, 60 + i * 70, h / 2 - 1);  // steep
  }
  ApplyDrawState(v, kReplace, 15);
  DrawLine(v, -50, h - 10, w + 50, h - 60);  // clipped at both ends
  DrawLine(v, w - 1, 0, w - 1, 30);

  // Spans at every alignment, short and long, one a row.
  for (int a = 0; a < 24; ++a) {
    ApplyDrawState(v, kReplace, 1 + a % 15);
    DrawSpan(v, 330 + a, 10 + a * 2, 330 + a + a * 5);
  }
  ApplyDrawState(v, kXor, 15);
  DrawSpan(v, 320, 40, w + 40);  // XOR over the spans, clamped at the right

  // Ellipses: outlines, fills, the degenerate axes, partly off the screen.
  ApplyDrawState(v, kReplace, 14);
  DrawEllipse(v, 420, 120, 60, 30);
  DrawEllipse(v, 420, 120, 3, 3);
  DrawEllipse(v, 500, 120, 0, 20);
  DrawEllipse(v, 540, 120, 20, 0);
  ApplyDrawState(v, kReplace, 9);
  FillEllipse(v, 600, 90, 25, 40);
  ApplyDrawState(v, kXor, 7);
  FillEllipse(v, 590, 100, 30, 15);
  ApplyDrawState(v, kReplace, 12);
  FillEllipse(v, w - 5, h / 2, 30, 20);
  DrawEllipse(v, 10, h - 5, 40, 25);

  // Text in all five slots, opaque and transparent, aligned and not.
  const std::string path = "tvl_draw_card_font_" + std::to_string(state) + ".fnt";
  const std::vector<uint8_t> font = CardFont();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  LoadFontFile(sys.video, path);
  std::filesystem::remove(path);
  const int ty = h / 2 + 10;
  for (int slot = 0; slot < 5; ++slot) {
    v.FontSlot = static_cast<uint8_t>(slot);
    const int y = ty + slot * 30;
    v.BgColour = 1;
    ApplyDrawState(v, kReplace, 15);
    DrawText(v, 8, y, "Opaque 0123 AZ az {}");
    v.BgColour = 255;
    ApplyDrawState(v, kReplace, 11);
    DrawText(v, 203, y + 3, "Clear 4567 QW qw ~!");
    v.BgColour = 20;  // transparent for slots 0..3, colour 4 for slot 4
    ApplyDrawState(v, kXor, 13);
    DrawText(v, 390, y + 1, std::string("XOR \x01\x02\xB0\xDB\xC8 ") + static_cast<char>(200));
  }
  v.FontSlot = 0;
  v.PlaneMask = 7;  // text over the shading plane leaves it as it is
  v.BgColour = 255;
  ApplyDrawState(v, kReplace, 2);
  DrawText(v, w - 150, h - 20, "Planes 0-2");
  v.PlaneMask = 15;

  // Markers near every edge and corner, and the mouse pointer.
  ShapeBackground saved{};
  const int mx = v.MaxX, my = v.MaxY;
  const std::pair<int, int> points[] = {{0, 0},      {mx, 0},       {0, my},     {mx, my},
                                        {mx / 3, 0}, {mx / 3, my},  {0, my / 3}, {mx, my / 3},
                                        {3, 100},    {mx - 2, 150}, {250, 2},    {250, my - 3}};
  int colour = 1;
  for (auto [x, y] : points) SaveAndDrawMarker(v, saved, x, y, static_cast<uint8_t>(colour++));
  v.mouse_status = kMouseEventsOff;
  v.mouse.drawn_x = static_cast<int16_t>(w / 2 + 40);
  v.mouse.drawn_y = static_cast<int16_t>(h / 2 + 20);
  DrawMousePointer(v, v);
}

class GoldenCard : public ::testing::TestWithParam<int> {};

TEST_P(GoldenCard, MatchesTheStoredImage) {
  const int state = GetParam();
  const char* names[] = {"ega", "vga", "svga"};
  auto sys = std::make_unique<System>();
  DrawCard(*sys, state);
  ASSERT_EQ(sys->video.state, state);
  const platform::Image got = platform::RenderFrame(MakeFrame(sys->video, nullptr));
  ASSERT_EQ(got.w, sys->video.MaxX + 1);

  test::ExpectMatchesGolden(got, std::string("video_card_") + names[state], "the test card");
}

INSTANTIATE_TEST_SUITE_P(DisplayStates, GoldenCard, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tvl::video
