#include "platform/frame_render.h"

#include <gtest/gtest.h>

#include "platform/pc_fonts.h"

namespace tvl::platform {
namespace {

TEST(PaletteCodeToRgb, AllSixtyFourCodesAgainstTheBitRule) {
  for (int code = 0; code < 64; ++code) {
    auto level = [&](int hi, int lo) {
      return ((code >> hi) & 1) * 0xAA + ((code >> lo) & 1) * 0x55;
    };
    const uint32_t want = static_cast<uint32_t>(level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3));
    EXPECT_EQ(PaletteCodeToRgb(static_cast<uint8_t>(code)), want) << code;
  }
  struct Case {
    uint8_t code;
    uint32_t rgb;
  } cases[] = {{0x00, 0x000000}, {0x01, 0x0000AA}, {0x02, 0x00AA00}, {0x04, 0xAA0000},
               {0x07, 0xAAAAAA}, {0x14, 0xAA5500}, {0x38, 0x555555}, {0x39, 0x5555FF},
               {0x3E, 0xFFFF55}, {0x3F, 0xFFFFFF}};
  for (const Case& k : cases) EXPECT_EQ(PaletteCodeToRgb(k.code), k.rgb) << int(k.code);
}

// A 16x2 graphics frame whose row 0 holds colours 0..15 and row 1 colour 15 - x.
struct TestPicture {
  std::array<std::vector<uint8_t>, 4> planes;
  Frame frame;
  TestPicture() {
    frame.graphics = true;
    frame.width = 16;
    frame.height = 2;
    frame.bytes_per_row = 2;
    for (int k = 0; k < 4; ++k) planes[k].assign(4, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 16; ++x) {
        const int colour = y == 0 ? x : 15 - x;
        for (int k = 0; k < 4; ++k)
          if (colour & (1 << k)) planes[k][y * 2 + x / 8] |= 0x80 >> (x % 8);
      }
    for (int k = 0; k < 4; ++k) frame.planes[k] = planes[k].data();
    for (int i = 0; i < 16; ++i) frame.rgb[i] = 0x010203u * static_cast<uint32_t>(i + 1);
  }
};

TEST(RenderFrame, GraphicsPixelsTakeColourFromPlanesThroughRgb) {
  TestPicture p;
  const Image img = RenderFrame(p.frame);
  ASSERT_EQ(img.w, 16);
  ASSERT_EQ(img.h, 2);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(img.At(x, 0), p.frame.rgb[x]) << x;
    EXPECT_EQ(img.At(x, 1), p.frame.rgb[15 - x]) << x;
  }
}

TEST(RenderFrame, MissingPlaneReadsAsZero) {
  TestPicture p;
  p.frame.planes[3] = nullptr;
  const Image img = RenderFrame(p.frame);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(img.At(x, 0), p.frame.rgb[x & 7]) << x;
}

TEST(RenderFrame, TextCellsUseFontAndAttributeColours) {
  TextConsole con;
  con.SetAttr(0x9E);  // blink bit set, background 1 (blue), foreground 14 (yellow)
  con.Write("A");
  // Writing the last cell through the console would scroll the screen; set it directly.
  con.Cell(79, 24) = TextCell{0xDB, 0x60};  // full block, black on brown
  con.Cell(78, 24) = TextCell{' ', 0x60};
  con.Touch();
  con.SetCursorVisible(false);
  Frame f;
  f.text = &con;
  const Image img = RenderFrame(f);
  ASSERT_EQ(img.w, 640);
  ASSERT_EQ(img.h, 350);
  const uint8_t* glyph = Cp437Font8x14() + 'A' * 14;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(img.At(x, y), (glyph[y] & (0x80 >> x)) ? 0xFFFF55u : 0x0000AAu) << x << "," << y;
  for (int y = 336; y < 350; ++y)
    for (int x = 632; x < 640; ++x) EXPECT_EQ(img.At(x, y), 0x000000u);  // black full block
  EXPECT_EQ(img.At(631, 349), 0xAA5500u);  // the blank to its left shows the brown
  EXPECT_EQ(TextColourRgb(6), 0xAA5500u);
  EXPECT_EQ(img.At(8, 0), 0x000000u);  // default cell: attribute 7, blank
}

TEST(RenderFrame, CursorIsAnUnderlineInTheCellForeground) {
  TextConsole con;
  con.SetAttr(0x1F);
  con.ClrScr();
  con.GotoXY(3, 2);  // cell (2, 1): blank
  Frame f;
  f.text = &con;
  Image img = RenderFrame(f);
  for (int y = 14; y < 28; ++y) {
    const bool underline = y - 14 >= 12;
    for (int x = 16; x < 24; ++x) EXPECT_EQ(img.At(x, y), underline ? 0xFFFFFFu : 0x0000AAu);
  }
  con.SetCursorVisible(false);
  img = RenderFrame(f);
  EXPECT_EQ(img.At(16, 27), 0x0000AAu);
}

TEST(FrameCopy, DetectsChangesAndKeepsItsOwnCopy) {
  TestPicture p;
  FrameCopy copy;
  EXPECT_TRUE(copy.Update(p.frame));
  EXPECT_FALSE(copy.Update(p.frame));
  p.planes[2][3] ^= 0x01;  // one pixel
  EXPECT_TRUE(copy.Update(p.frame));
  EXPECT_FALSE(copy.Update(p.frame));
  const Image before = copy.Render();
  p.planes[0][0] = 0xFF;  // video memory changes; the copy does not
  EXPECT_EQ(copy.Render(), before);
  p.frame.rgb[5] = 0xABCDEF;
  EXPECT_TRUE(copy.Update(p.frame));

  TextConsole con;
  Frame text;
  text.text = &con;
  EXPECT_TRUE(copy.Update(text));  // graphics to text
  EXPECT_FALSE(copy.Update(text));
  con.GotoXY(2, 1);  // the cursor moved
  EXPECT_TRUE(copy.Update(text));
  con.Write("x");
  EXPECT_TRUE(copy.Update(text));
  EXPECT_EQ(copy.Render(), RenderFrame(text));
  con.Write("y");
  EXPECT_NE(copy.Render(), RenderFrame(text));
}

// An image kept up to date by converting only the rows FrameCopy reports as changed must
// equal a full render after every change, and the reported rows must be exactly the edited
// ones (what the window back end relies on to upload only those rows).
TEST(FrameCopy, ChangedRowsKeepAPartlyRenderedImageExact) {
  constexpr int kW = 24, kH = 12, kRowBytes = 3;
  std::array<std::vector<uint8_t>, 4> planes;
  for (int k = 0; k < 4; ++k) {
    planes[k].resize(kRowBytes * kH);
    for (size_t i = 0; i < planes[k].size(); ++i)
      planes[k][i] = static_cast<uint8_t>(i * 37 + k * 91);
  }
  Frame f;
  f.graphics = true;
  f.width = kW;
  f.height = kH;
  f.bytes_per_row = kRowBytes;
  for (int k = 0; k < 4; ++k) f.planes[k] = planes[k].data();
  for (int i = 0; i < 16; ++i) f.rgb[i] = static_cast<uint32_t>(0x010203 * i + 0x100000);

  FrameCopy copy;
  ASSERT_TRUE(copy.Update(f));
  ASSERT_EQ(copy.changed_rows.size(), size_t{kH});
  for (uint8_t c : copy.changed_rows) EXPECT_EQ(c, 1);  // the first frame: every row
  Image img = copy.Render();

  struct Edit {
    int plane, row, byte;
  };
  const std::vector<std::vector<Edit>> steps = {
      {{3, 0, 0}},                        // the top row
      {{0, 11, 2}},                       // the bottom row
      {{1, 4, 1}, {2, 9, 0}},             // two rows apart
      {{0, 5, 0}, {3, 5, 2}, {1, 6, 1}},  // a band of two rows
  };
  for (size_t s = 0; s < steps.size(); ++s) {
    std::vector<uint8_t> want(kH, 0);
    for (const Edit& e : steps[s]) {
      planes[e.plane][e.row * kRowBytes + e.byte] ^= 0x5A;
      want[e.row] = 1;
    }
    ASSERT_TRUE(copy.Update(f)) << s;
    EXPECT_EQ(copy.changed_rows, want) << s;
    const Frame view = copy.View();
    for (int y = 0; y < kH; ++y)
      if (copy.changed_rows[y]) RenderGraphicsRows(view, y, y, img);
    EXPECT_EQ(img, RenderFrame(f)) << s;
    EXPECT_FALSE(copy.Update(f)) << s;
  }

  // New colours change every row; so does a different size.
  f.rgb[3] = 0x123456;
  ASSERT_TRUE(copy.Update(f));
  EXPECT_EQ(copy.changed_rows, std::vector<uint8_t>(kH, 1));
  f.height = kH - 2;
  ASSERT_TRUE(copy.Update(f));
  EXPECT_EQ(copy.changed_rows, std::vector<uint8_t>(kH - 2, 1));
}

// Rows outside the frame are clipped, and an image of the wrong size is left alone.
TEST(RenderGraphicsRows, ClipsRowsAndIgnoresAMismatchedImage) {
  TestPicture p;
  Image img(16, 2, 0x777777);
  RenderGraphicsRows(p.frame, -5, 0, img);
  const Image full = RenderGraphics(p.frame);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(img.At(x, 0), full.At(x, 0));
    EXPECT_EQ(img.At(x, 1), 0x777777u);
  }
  RenderGraphicsRows(p.frame, 1, 99, img);
  EXPECT_EQ(img, full);
  Image wrong(8, 2, 0x777777);
  RenderGraphicsRows(p.frame, 0, 1, wrong);
  EXPECT_EQ(wrong, Image(8, 2, 0x777777));
}

}  // namespace
}  // namespace tvl::platform
