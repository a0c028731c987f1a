// Text in the five font slots: cell sizes and advances, opaque and transparent
// backgrounds, the built-in glyphs, clipping, and loading font files.

#include "video/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/stop.h"
#include "commands/parser.h"
#include "core/system.h"
#include "pixels.h"
#include "video/draw_state.h"
#include "video/fonts.h"

namespace tvl::video {
namespace {

using test::LitPixels;
using test::PixelSet;

// A made-up adapter character set with a different byte in every glyph row.
struct TestAdapterFonts {
  std::vector<uint8_t> f14 = std::vector<uint8_t>(256 * 14), f8 = std::vector<uint8_t>(256 * 8);
  TestAdapterFonts() {
    for (int c = 0; c < 256; ++c) {
      for (int r = 0; r < 14; ++r) f14[c * 14 + r] = static_cast<uint8_t>(c * 7 + r * 37 + 1);
      for (int r = 0; r < 8; ++r) f8[c * 8 + r] = static_cast<uint8_t>(c * 11 + r * 53 + 3);
    }
  }
  void Install(State& v) const {
    v.adapter_font_8x14 = f14;
    v.adapter_font_8x8 = f8;
  }
};

// The pixels a string should light, glyph rows placed `advance` pixels apart.
PixelSet Expected(const State& v, int slot, int x, int y, const std::string& text, int advance) {
  PixelSet s;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto rows = GlyphRows(v, slot, static_cast<uint8_t>(text[i]));
    for (int r = 0; r < v.font_height[slot]; ++r) {
      for (int j = 0; j < 8; ++j) {
        if (rows[r] & (0x80 >> j)) s.emplace(x + static_cast<int>(i) * advance + j, y + r);
      }
    }
  }
  return s;
}

TEST(Fonts, SlotTablesStartAsGiven) {
  State v;
  EXPECT_EQ(v.font_height, (std::array<uint16_t, 5>{14, 8, 8, 6, 0}));
  EXPECT_EQ(v.font_width, (std::array<uint16_t, 5>{8, 5, 8, 5, 0}));
  EXPECT_FALSE(ExtraFontLoaded(v));
}

TEST(Fonts, AdapterSetsAreBoundAtStart) {
  State v;
  ASSERT_EQ(v.adapter_font_8x14.size(), 256u * 14);
  ASSERT_EQ(v.adapter_font_8x8.size(), 256u * 8);
  for (int slot : {kFontAdapter8x14, kFontAdapter8x8}) {
    int lit = 0;
    for (uint8_t r : GlyphRows(v, slot, 'A')) lit += __builtin_popcount(r);
    EXPECT_GT(lit, 10) << slot;
    for (uint8_t r : GlyphRows(v, slot, ' ')) EXPECT_EQ(r, 0) << slot;
    const auto full = GlyphRows(v, slot, 0xDB);  // the full block
    for (int r = 0; r < v.font_height[slot]; ++r) EXPECT_EQ(full[r], 0xFF) << slot << " " << r;
  }
}

TEST(Fonts, BuiltInGlyphs) {
  State v;
  struct Case {
    int slot;
    uint8_t code;
    std::array<uint8_t, 8> rows;
  };
  const Case cases[] = {
      {kFontTiny4x6, '0', {0x60, 0x90, 0x90, 0x90, 0x60, 0x00}},
      {kFontTiny4x6, 'g', {0x10, 0x70, 0x90, 0x70, 0x10, 0xE0}},
      {kFontTiny4x6, 24, {0x20, 0x70, 0x20, 0x20, 0x20, 0x00}},
      {kFontTiny4x6, 126, {0x50, 0xA0, 0, 0, 0, 0}},
      {kFontSmall4x8, 'A', {0x60, 0x90, 0x90, 0x90, 0xF0, 0x90, 0x90, 0x00}},
      {kFontSmall4x8, 'y', {0x00, 0x00, 0x90, 0x90, 0x90, 0x70, 0x10, 0xE0}},
      {kFontSmall4x8, 200, {}},  // outside 24..126: the blank of code 32
      {kFontSmall4x8, 23, {}},
      {kFontTiny4x6, 127, {}},
  };
  for (const Case& c : cases) {
    const auto rows = GlyphRows(v, c.slot, c.code);
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(rows[r], c.rows[r]) << c.slot << " " << int(c.code) << " " << r;
  }
}

TEST(DrawText, AdvancesAndCellsOfEverySlot) {
  TestAdapterFonts fonts;
  struct Case {
    int slot, x, y, advance;
    std::string text;
  };
  const Case cases[] = {
      {kFontAdapter8x14, 16, 20, 8, "Hi"}, {kFontAdapter8x14, 19, 20, 8, "Hi!"},
      {kFontSmall4x8, 3, 7, 5, "AB"},      {kFontAdapter8x8, 0, 0, 8, "xyz"},
      {kFontTiny4x6, 101, 33, 5, "09"},    {kFontTiny4x6, 101, 33, 5, ""},
  };
  for (const Case& c : cases) {
    State v;
    fonts.Install(v);
    v.FontSlot = static_cast<uint8_t>(c.slot);
    v.BgColour = 255;
    ApplyDrawState(v, kReplace, 13);
    DrawText(v, c.x, c.y, c.text);
    EXPECT_EQ(LitPixels(v, 0, 60), Expected(v, c.slot, c.x, c.y, c.text, c.advance))
        << c.slot << " " << c.text;
    for (auto [x, y] : LitPixels(v, 0, 60)) EXPECT_EQ(ReadPixel(v, x, y), 13);
  }
}

TEST(DrawText, OpaqueBackgroundCoversEightPixelsPerRow) {
  State v;
  v.FontSlot = kFontSmall4x8;
  v.BgColour = 2;
  ApplyDrawState(v, kReplace, 15);
  DrawText(v, 10, 10, std::string(1, static_cast<char>(200)));  // drawn as a blank
  PixelSet cell;
  for (int y = 10; y < 18; ++y) {
    for (int x = 10; x < 18; ++x) cell.emplace(x, y);
  }
  EXPECT_EQ(LitPixels(v, 0, 40), cell);
  for (auto [x, y] : cell) EXPECT_EQ(ReadPixel(v, x, y), 2);

  // Two characters: the second cell starts 5 pixels on and overwrites the overlap.
  State w;
  w.FontSlot = kFontTiny4x6;
  w.BgColour = 4;
  ApplyDrawState(w, kReplace, 15);
  DrawText(w, 0, 0, "11");
  const PixelSet glyphs = Expected(w, kFontTiny4x6, 0, 0, "11", 5);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 13; ++x) {
      EXPECT_EQ(ReadPixel(w, x, y), glyphs.count({x, y}) ? 15 : 4) << x << "," << y;
    }
    EXPECT_EQ(ReadPixel(w, 13, y), 0);
  }
}

TEST(DrawText, BackgroundValuesOutsideTheColoursAreTransparentForSlotsZeroToThree) {
  TestAdapterFonts fonts;
  for (int bg : {255, 20, 16}) {
    State v;
    fonts.Install(v);
    v.BgColour = static_cast<uint8_t>(bg);
    ApplyDrawState(v, kReplace, 9);
    DrawText(v, 40, 40, "Mq");
    EXPECT_EQ(LitPixels(v, 30, 60), Expected(v, 0, 40, 40, "Mq", 8)) << bg;
  }
}

TEST(DrawText, XorTwiceClearsAndPlaneMaskHolds) {
  TestAdapterFonts fonts;
  State v;
  fonts.Install(v);
  v.BgColour = 255;
  v.PlaneMask = 7;
  ApplyDrawState(v, kXor, 15);
  DrawText(v, 5, 5, "Xor");
  for (auto [x, y] : LitPixels(v, 0, 30)) EXPECT_EQ(ReadPixel(v, x, y), 7);
  DrawText(v, 5, 5, "Xor");
  EXPECT_TRUE(LitPixels(v, 0, 30).empty());
}

TEST(DrawText, CellsBeyondTheScreenAreClipped) {
  TestAdapterFonts fonts;
  State v;
  fonts.Install(v);
  v.BgColour = 1;
  DrawText(v, 636, 345, "WW");
  DrawText(v, -6, -3, "W");
  for (auto [x, y] : LitPixels(v)) {
    EXPECT_TRUE((x >= 636 && y >= 345) || (x <= 1 && y <= 10)) << x << "," << y;
  }
  EXPECT_EQ(ReadPixel(v, 639, 349) != 0, true);
}

// A command can place text anywhere an int reaches: far right or below, nothing is drawn
// and the pen does not overflow (the sanitizer build checks the latter).
TEST(DrawText, PositionsNearTheLargestIntDrawNothing) {
  TestAdapterFonts fonts;
  constexpr int kFar = std::numeric_limits<int>::max();
  const std::pair<int, int> places[] = {{kFar, 10}, {kFar - 3, 10}, {10, kFar}, {640, 0}};
  for (int slot : {int{kFontAdapter8x14}, int{kFontTiny4x6}}) {
    for (auto [x, y] : places) {
      State v;
      fonts.Install(v);
      v.FontSlot = static_cast<uint8_t>(slot);
      v.BgColour = 1;
      DrawText(v, x, y, "WWWWWWWW");
      EXPECT_TRUE(LitPixels(v).empty()) << slot << " " << x << "," << y;
    }
  }
}

// Writes a font file: header then bitmaps.
std::filesystem::path WriteFont(const std::string& name, std::vector<uint8_t> bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(LoadFontFile, LoadsAndDrawsPixelByPixel) {
  auto sys = std::make_unique<System>();
  // 10 pixels wide (2 bytes a row), 3 rows, codes 65..66.
  const auto path = WriteFont("tvl_draw_test_Font.fnt", {10, 3, 65, 66,
                                                         // 'A': rows
                                                         0xC0, 0x40, 0x00, 0xFF, 0x80, 0x00,
                                                         // 'B'
                                                         0x00, 0xC0, 0xFF, 0xC0, 0x81, 0x40});
  LoadFontFile(sys->video, path.string());
  State& v = sys->video;
  EXPECT_TRUE(ExtraFontLoaded(v));
  EXPECT_EQ(v.font_width[4], 10);
  EXPECT_EQ(v.font_height[4], 3);
  EXPECT_EQ(v.font_first, 65);
  EXPECT_EQ(v.font_last, 66);

  v.FontSlot = kFontLoaded;
  v.BgColour = 255;
  ApplyDrawState(v, kReplace, 12);
  DrawText(v, 100, 50, "A!");  // '!' is below the first code: drawn as 'A'
  PixelSet a;
  // Row 1 of 'A' is 00 FF: columns 8 and 9 only (the rest of the second byte lies beyond w).
  for (int left : {100, 110}) {
    a.insert(
        {{left, 50}, {left + 1, 50}, {left + 9, 50}, {left + 8, 51}, {left + 9, 51}, {left, 52}});
  }
  EXPECT_EQ(LitPixels(v, 40, 60), a);

  // Any background but 255 paints the rest of the cell in its low four bits.
  State& w = sys->video;
  for (auto& p : w.planes) std::fill(p.begin(), p.end(), 0);
  w.BgColour = 20;
  DrawText(w, 0, 0, "B");
  EXPECT_EQ(ReadPixel(w, 0, 0), 4);
  EXPECT_EQ(ReadPixel(w, 9, 0), 12);
  EXPECT_EQ(ReadPixel(w, 10, 0), 0);
  EXPECT_EQ(LitPixels(w, 0, 5).size(), 30u);

  // Case does not matter in the name.
  auto sys2 = std::make_unique<System>();
  std::string upper = path.string();
  upper.replace(upper.size() - 8, 4, "FONT");
  LoadFontFile(sys2->video, upper);
  EXPECT_EQ(sys2->video.font_width[4], 10);
  std::filesystem::remove(path);
}

TEST(LoadFontFile, FailuresStopWithTheirCodes) {
  struct Case {
    std::vector<uint8_t> bytes;  // empty name: no file at all
    bool create;
    int code;
  };
  const Case cases[] = {
      {{}, false, 2},
      {{8, 8}, true, 100},                     // short header
      {{8, 2, 65, 66, 1, 2, 3}, true, 100},    // one glyph byte missing
      {{8, 2, 65, 66, 1, 2, 3, 4}, true, -1},  // complete
      {{8, 2, 66, 65}, true, -1},              // last below first: no glyphs, trusted
  };
  for (const Case& c : cases) {
    auto sys = std::make_unique<System>();
    const std::string name = "tvl_draw_test_fail.fnt";
    std::filesystem::remove(std::filesystem::temp_directory_path() / name);
    const auto path =
        c.create ? WriteFont(name, c.bytes) : std::filesystem::temp_directory_path() / name;
    int code = -1;
    try {
      LoadFontFile(sys->video, path.string());
    } catch (const base::StopSignal& s) {
      code = s.code;
    }
    EXPECT_EQ(code, c.code);
    if (code != -1) {
      EXPECT_FALSE(ExtraFontLoaded(sys->video));
    }
    // Drawing with whatever was loaded stays inside the glyph block.
    sys->video.FontSlot = kFontLoaded;
    DrawText(sys->video, 0, 0, "ABC");
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace tvl::video

namespace tvl::video {
namespace {

TEST(FontCommands, FontloLoadsSlotFourAndEnablesFontX) {
  auto sys = std::make_unique<System>();
  commands::ExecuteLine(*sys, "FONT-X", true);
  EXPECT_EQ(sys->commands.working.font_choice, 2);  // nothing loaded yet: unchanged
  // In the working directory: the command line may come in upper case, and names match
  // without regard to case there.
  const std::filesystem::path path = "tvl_draw_test_cmd.fnt";
  std::ofstream(path, std::ios::binary).write("\x06\x01\x30\x30\xFC", 5);
  commands::ExecuteLine(*sys, "FONTLO " + path.string(), true);
  EXPECT_TRUE(sys->commands.extra_font_loaded);
  EXPECT_EQ(sys->video.font_width[kFontLoaded], 6);
  commands::ExecuteLine(*sys, "FONT-X", true);
  EXPECT_EQ(sys->commands.working.font_choice, 4);
  std::filesystem::remove(path);
  try {
    commands::ExecuteLine(*sys, "FONTLO " + path.string(), true);
    ADD_FAILURE() << "a missing font file must stop the program";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 2);
  }
}

}  // namespace
}  // namespace tvl::video
