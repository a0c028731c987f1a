// The display record, the drawing state and the whole-plane operations over the frame buffer.

#include <gtest/gtest.h>

#include "core/system.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/palette.h"
#include "video/planes.h"

namespace tvl::video {
namespace {

// Writes a colour straight into the four planes, without the raster function or plane mask, so a
// test can set a known starting pixel. Bit k of the colour goes to plane k. Pixel x sits in byte
// x/8 of its row, with the leftmost pixel in the high bit: x=10 gives byte 1, bit 0x20.
void SetPixel(State& v, int x, int y, uint8_t colour) {
  const uint32_t off = v.RowOffset[y] + x / 8;
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  for (int k = 0; k < 4; ++k) {
    if (colour & (1 << k)) {
      v.planes[k][off] |= bit;
    } else {
      v.planes[k][off] &= static_cast<uint8_t>(~bit);
    }
  }
}

// The requested state is clamped to the range 0..MaxState: 2 with a cap of 0 gives 0, and -3 gives
// 0. Rows take 80 bytes at 640 wide and 100 at 800 wide. The last plane byte is rows times row
// bytes minus one: 350*80-1=27999, 480*80-1=38399, 600*100-1=59999.
TEST(DisplayState, ClampsToDisplayClassAndBuildsRowTable) {
  struct Case {
    int max_state, requested;
    int state, max_x, max_y, last_byte, row1;
  } cases[] = {
      {0, 2, 0, 639, 349, 27999, 80},  {1, 2, 1, 639, 479, 38399, 80},
      {2, 2, 2, 799, 599, 59999, 100}, {2, 0, 0, 639, 349, 27999, 80},
      {1, -3, 0, 639, 349, 27999, 80},
  };
  for (const Case& c : cases) {
    State v;
    v.MaxState = static_cast<int8_t>(c.max_state);
    // The bitmap target is set only so the test can see SetDisplayState clear it back to null.
    uint8_t bitmap[4];
    v.DrawTarget = bitmap;
    SetDisplayState(v, c.requested);
    EXPECT_EQ(v.state, c.state);
    EXPECT_EQ(v.MaxX, c.max_x);
    EXPECT_EQ(v.MaxY, c.max_y);
    EXPECT_EQ(v.LastPlaneByte, c.last_byte);
    EXPECT_EQ(v.RowOffset[1], c.row1);
    EXPECT_EQ(v.RowOffset[c.max_y], c.max_y * c.row1);
    EXPECT_EQ(v.DrawTarget, nullptr);
  }
}

// Starting from kXor and colour 7, an operation or colour that is refused leaves the old value,
// while each valid one is taken alone. Operation 8 is accepted and gives kAnd. The colours 16, -1
// and 255 are refused, and 0..15 are taken.
TEST(DrawState, ApplyKeepsInvalidValues) {
  struct Case {
    int op, colour;
    uint8_t want_op, want_colour;
  } cases[] = {
      {4, 3, kXor, 3},       {-1, 16, kXor, 7},  {8, -1, kAnd, 7},
      {0, 15, kReplace, 15}, {25, 255, kXor, 7},
  };
  for (const Case& c : cases) {
    State v;
    v.RasterOp = kXor;
    v.FgColour = 7;
    ApplyDrawState(v, c.op, c.colour);
    EXPECT_EQ(v.RasterOp, c.want_op) << c.op << "," << c.colour;
    EXPECT_EQ(v.FgColour, c.want_colour) << c.op << "," << c.colour;
  }
}

// Every colour x raster function x plane mask against the formula, on a pixel that holds
// a distinct colour beforehand, with the neighbouring pixel untouched.
TEST(DrawState, WritePixelsFollowsRasterFunctionAndPlaneMask) {
  // The starting colour steps 0, 5, 10, 15, so plane patterns vary without running all 16.
  for (int before = 0; before < 16; before += 5) {
    for (int colour = 0; colour < 16; ++colour) {
      for (uint8_t op : {kReplace, kAnd, kOr, kXor}) {
        for (int mask = 0; mask < 16; ++mask) {
          State v;
          SetPixel(v, 10, 3, static_cast<uint8_t>(before));
          SetPixel(v, 11, 3, 9);
          v.PlaneMask = static_cast<uint8_t>(mask);
          ApplyDrawState(v, op, colour);
          // Offset RowOffset[3]+1 with mask 0x80>>2 = 0x20 selects x = 8+2 = 10 on row 3, and
          // leaves x=11 (bit 0x10) in the same byte alone.
          WritePixels(v, v.RowOffset[3] + 1, 0x80 >> 2);
          int expect = before;
          switch (op) {
            case kReplace:
              expect = colour;
              break;
            case kAnd:
              expect = before & colour;
              break;
            case kOr:
              expect = before | colour;
              break;
            case kXor:
              expect = before ^ colour;
              break;
          }
          // Planes outside the mask keep the old bits. Before 5, colour 12 and kOr give 13; with
          // mask 3 this becomes (13&3)|(5&~3) = 1|4 = 5.
          expect = (expect & mask) | (before & ~mask);
          ASSERT_EQ(ReadPixel(v, 10, 3), expect)
              << before << " " << colour << " " << int(op) << " " << mask;
          ASSERT_EQ(ReadPixel(v, 11, 3), 9);
        }
      }
    }
  }
}

// With DrawTarget set, writes go to a one-bit bitmap and not to the planes. Bits are ORed in, so a
// second write still leaves 0x10, and colour 0 still sets them. Byte 5, bit 0x10 is x = 5*8+3 = 43
// on row 0.
TEST(BitmapTarget, PlotsSetBitsWhateverTheColour) {
  State v;
  std::vector<uint8_t> bitmap(v.LastPlaneByte + 1, 0);
  v.DrawTarget = bitmap.data();
  v.FgColour = 0;
  WritePixels(v, 5, 0x10);
  WritePixels(v, 5, 0x10);
  EXPECT_EQ(bitmap[5], 0x10);
  EXPECT_EQ(ReadPixel(v, 43, 0), 1);
  EXPECT_EQ(ReadPixel(v, 42, 0), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(v.planes[k][5], 0);
}

// FillPlanes with mask 15 sets the whole page to 5 and also makes 5 the foreground colour.
TEST(Planes, FillCopyLoadRecolour) {
  State v;
  SetDisplayState(v, 1);
  FillPlanes(v, 5, 15, kReplace);
  EXPECT_EQ(ReadPixel(v, 0, 0), 5);
  EXPECT_EQ(ReadPixel(v, 639, 479), 5);
  EXPECT_EQ(v.FgColour, 5);
  // Only the named planes change; 255 keeps the colour.
  v.FgColour = 8;
  // Colour 255 keeps FgColour 8, and mask 8 writes only plane 3, so 5 becomes 13.
  FillPlanes(v, 255, 8, kReplace);
  EXPECT_EQ(ReadPixel(v, 100, 100), 13);
  // Nothing past the page is touched.
  EXPECT_EQ(v.planes[0][v.LastPlaneByte + 1], 0);

  // Plane 1 of the page at offset 40000 is filled with ones and plane 0 with zeros. Copying it
  // back with mask 3 replaces only planes 0 and 1 on screen, so 13 (1101) becomes 14 (1110).
  FillPage(v, 40000, 6, 7);
  EXPECT_EQ(v.planes[1][40000], 0xFF);
  EXPECT_EQ(v.planes[0][40000], 0x00);
  CopyPage(v, 40000, kScreenPage, 3);  // planes 0 and 1 only
  EXPECT_EQ(ReadPixel(v, 7, 7), 8 | 4 | 2);

  // With mask 8 the layer replaces plane 3, setting it under set layer bits and clearing it
  // elsewhere. Pixels 0..3 of row 0 stay 14; x=4 and all of row 1 drop to 6.
  std::vector<uint8_t> layer(v.LastPlaneByte + 1, 0);
  layer[0] = 0xF0;
  LoadLayer(v, layer.data(), 8);
  EXPECT_EQ(ReadPixel(v, 0, 0), 14);
  EXPECT_EQ(ReadPixel(v, 4, 0), 6);
  EXPECT_EQ(ReadPixel(v, 4, 1), 6);
}

// Recolouring a colour to itself, or a colour no pixel holds, must leave every plane byte as it
// was. This is checked by comparing the whole plane arrays.
TEST(Planes, RecolourChangesOnlyTheColourNamed) {
  State v;
  SetPixel(v, 0, 0, 2);
  SetPixel(v, 1, 0, 3);
  SetPixel(v, 639, 349, 2);
  const auto before = v.planes;
  Recolour(v, 2, 2);
  EXPECT_EQ(v.planes, before);
  Recolour(v, 12, 10);  // no pixel has colour 12
  EXPECT_EQ(v.planes, before);
  Recolour(v, 2, 10);
  EXPECT_EQ(ReadPixel(v, 0, 0), 10);
  EXPECT_EQ(ReadPixel(v, 1, 0), 3);
  EXPECT_EQ(ReadPixel(v, 639, 349), 10);
  EXPECT_EQ(ReadPixel(v, 2, 0), 0);
}

// palette_programmings counts hardware writes. The first call is forced even though the palette is
// unchanged, and a repeat of the same palette writes nothing.
TEST(Palette, ProgramsOnlyWhenChangedOrForced) {
  System sys;
  State& v = sys.video;
  SetPalette(v, v.palette);  // forced at start
  EXPECT_EQ(v.palette_programmings, 1);
  SetPalette(v, v.palette);
  EXPECT_EQ(v.palette_programmings, 1);
  Palette p = v.palette;
  p[3] = 0x3F;
  SetPalette(v, p);
  EXPECT_EQ(v.palette_programmings, 2);
  EXPECT_EQ(v.hardware_palette[3], 0x3F);
  // After a switch to text, the same palette is programmed again.
  const Palette same = v.palette;
  // Switching to the text screen makes the next SetPalette program the hardware again, even with
  // an identical palette.
  SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
  EXPECT_EQ(v.palette, same);  // the user's palette keeps its colours
  SetPalette(v, same);
  EXPECT_EQ(v.palette_programmings, 3);
  // The direct path leaves the border alone.
  v.DirectPalette = true;
  p[16] = 0x07;
  SetPalette(v, p);
  EXPECT_EQ(v.hardware_palette[16], 0x00);
  EXPECT_EQ(v.palette[16], 0x07);
}

// Each low code bit adds 0xAA to one channel and each high bit adds 0x55: 0x01 gives blue 0xAA,
// 0x38 gives 0x55 in all three, and 0x3F gives 0xFF.
TEST(Palette, CodesGiveTheEgaColours) {
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x00)), 0x000000u);
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x01)), 0x0000AAu);
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x06)), 0xAAAA00u);
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x14)), 0xAA5500u);  // brown
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x3F)), 0xFFFFFFu);
  EXPECT_EQ(DacToRgb(EgaCodeToDac(0x38)), 0x555555u);
}

// The pixel starts at 11 (colour 3 plus plane 3). Normal shading clears plane 3 and leaves 3, as
// does light shading when normal_map_display is false. The other shading cases, and a plain switch
// (kind 1), leave 11. Every case ends with plane mask 8 and graphics active.
TEST(SwitchScreen, ShadingPlaneFill) {
  struct Case {
    uint8_t mode;
    bool normal, colour_set;
    int kind;
    int expect;  // colour at a pixel that held 3 with plane 3 set (11); -1 unchanged
  } cases[] = {
      {settings::kShadeNormal, true, false, 2, 3}, {settings::kShadeLight, true, false, 2, 11},
      {settings::kShadeLight, false, false, 2, 3}, {settings::kShadeBlank, true, false, 2, 11},
      {settings::kShadeDark, true, true, 2, 11},   {settings::kShadeNormal, true, false, 1, 11},
  };
  for (const Case& c : cases) {
    System sys;
    sys.video.MaxState = 1;
    sys.video.state = 1;
    EnterGraphics(sys.video, sys.pc, sys.commands.program);
    SetPixel(sys.video, 5, 5, 11);
    sys.commands.working.shading_mode = c.mode;
    sys.video.normal_map_display = c.normal;
    sys.maps.colour_set_in_force = c.colour_set;
    // kind 2: graphics with a fresh shading layer, as the full refresh starts it.
    SwitchScreen(sys.video, sys.pc, sys.commands.program, c.kind == 2 ? 1 : c.kind);
    if (c.kind == 2) {
      StartShadingLayer(sys.video, sys.commands.working.shading_mode, sys.maps.colour_set_in_force);
    }
    EXPECT_EQ(ReadPixel(sys.video, 5, 5), c.expect) << int(c.mode) << " kind " << c.kind;
    EXPECT_EQ(sys.video.PlaneMask, 8);
    EXPECT_TRUE(sys.video.GraphicsActive);
  }
}

// A BIOS already in mode 0x12 on the first switch is taken as VGA graphics, with no mode set
// counted.
TEST(SwitchScreen, FirstCallTakesOverVgaGraphics) {
  System sys;
  sys.video.bios_mode = 0x12;
  SwitchScreen(sys.video, sys.pc, sys.commands.program, 1);
  EXPECT_EQ(sys.video.state, kVga);
  EXPECT_EQ(sys.video.mode_sets, 0);  // graphics already active: no mode set
}

// Entering graphics sets BIOS mode 0x10. A plane byte survives the mode set only while
// PreserveVideoMemory is true, and is cleared otherwise.
TEST(EnterGraphics, ModeSetClearsUnlessMemoryIsKept) {
  System sys;
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  EXPECT_EQ(sys.video.bios_mode, 0x10);
  sys.video.planes[2][9] = 0x55;
  EnterText(sys.video, sys.pc);
  sys.video.PreserveVideoMemory = true;
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  EXPECT_EQ(sys.video.planes[2][9], 0x55);
  EnterText(sys.video, sys.pc);
  sys.video.PreserveVideoMemory = false;
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  EXPECT_EQ(sys.video.planes[2][9], 0x00);
  // Skipping a mode the BIOS already reports.
  sys.video.SkipModeIfSame = true;
  // The BIOS still reports 0x10, so with SkipModeIfSame the mode-set count stays the same even
  // though GraphicsActive was cleared.
  const int sets = sys.video.mode_sets;
  sys.video.GraphicsActive = false;
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  EXPECT_EQ(sys.video.mode_sets, sets);
}

}  // namespace
}  // namespace tvl::video
