// The palette editor of CSET: the answers it takes, its screen (letters, swatches in the
// registers' own colours, the COLOR command of each pair, which sets the pair again), the
// text palette given back when it ends, and CSET refused while a map's colour set is in
// force; 387 accepted.

#include "commands/palette_editor.h"

#include <gtest/gtest.h>

#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "support/golden.h"
#include "support/test_system.h"

namespace tvl::commands {
namespace {

TEST(PaletteEditor, AnswersSetOneRegister) {
  struct Case {
    const char* answer;
    long number;
    uint8_t value;
    bool applied;
  } cases[] = {
      {"3RGB", 3, 0x07, true},     {"11rgbRGB", 11, 0x3F, true}, {"3", 3, 0x00, true},
      {"16R", 16, 0x04, false},    {"x", 0, 0x00, true},         {"", 0, 0x00, true},
      {"1 2 r-B", 12, 0x21, true}, {"bg7", 7, 0x18, true},       {"99999999999R", 999999, 4, false},
      {"15rrrR?", 15, 0x24, true},
  };
  for (const Case& c : cases) {
    const PaletteAnswer a = ReadPaletteAnswer(c.answer);
    EXPECT_EQ(a.register_number, c.number) << c.answer;
    EXPECT_EQ(a.value, c.value) << c.answer;
    std::array<uint8_t, 17> palette{};
    palette.fill(0x2A);
    EXPECT_EQ(ApplyPaletteAnswer(palette, a), c.applied) << c.answer;
    for (size_t i = 0; i < palette.size(); ++i) {
      const bool changed = c.applied && static_cast<long>(i) == c.number;
      EXPECT_EQ(palette[i], changed ? c.value : 0x2A) << c.answer << " register " << i;
    }
  }
}

TEST(PaletteEditor, LettersAndTheColourCommand) {
  EXPECT_EQ(PaletteCodeLetters(0x00), "      ");
  EXPECT_EQ(PaletteCodeLetters(0x3F), "rgbRGB");
  EXPECT_EQ(PaletteCodeLetters(0x14), " g R  ");
  EXPECT_EQ(PaletteCodeLetters(0x01), "     B");
  EXPECT_EQ(ColourCommandText(0, 1, 9), "COLOR00109");
  EXPECT_EQ(ColourCommandText(7, 63, 62), "COLOR76362");
  // The text is a command line that sets the pair again.
  test::TestSystem t;
  System& sys = t.sys();
  EXPECT_EQ(ExecuteLine(sys, ColourCommandText(3, 20, 58), true), KeywordCode("COL"));
  EXPECT_EQ(sys.video.palette[3], 20);
  EXPECT_EQ(sys.video.palette[11], 58);
}

TEST(PaletteEditor, ScreenAnswersAndTheTextPaletteAfterwards) {
  test::TestSystem t(
      "at 1 keys 3RGB\nat +1 key Enter\nat +1 keys 16R\nat +1 key Enter\n"
      "at +1 keys 9gR\nat +1 key Enter\nat +2 snapshot cset.png\nat +1 key Enter\n");
  System& sys = t.sys();
  ExecuteLine(sys, "CSET", true);
  EXPECT_EQ(sys.video.palette[3], 0x07);
  EXPECT_EQ(sys.video.palette[9], 0x14);
  EXPECT_EQ(sys.video.palette[0], 0x00);  // "16R" changed nothing
  EXPECT_TRUE(sys.commands.extras.palette_changed);
  // Leaving sets the text mode again: its own palette, the yellow attribute.
  EXPECT_EQ(t.pc().Console().Palette(), platform::kStandardTextPalette);
  EXPECT_EQ(t.pc().Console().Attr(), 14);
  const std::string out = t.Output();
  EXPECT_NE(out.find(" feature             dark   ##           light  ##     COLOR command"),
            std::string::npos);
  EXPECT_NE(out.find(" land/water      RGB ██████  3    rgb GB ██████ 11      COLOR30759"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" ocean             B ██████  1     g R   ██████  9      COLOR10120"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Enter change ## and rgb Code - 9gR"), std::string::npos);
  platform::Image shot;
  ASSERT_TRUE(platform::ReadPng((t.dir() / "cset.png").string(), shot));
  test::ExpectMatchesGolden(shot, "palette_editor", "the palette editor");
}

TEST(PaletteEditor, RefusedWhileTheMapsColourSetIsInForce) {
  test::TestSystem t;
  System& sys = t.sys();
  sys.maps.colour_set_in_force = true;
  EXPECT_EQ(ExecuteLine(sys, "CSET", true), 0);
  EXPECT_TRUE(t.Output().empty());
}

TEST(PaletteEditor, CoprocessorCommandIsAccepted) {
  test::TestSystem t;
  System& sys = t.sys();
  EXPECT_EQ(ExecuteLine(sys, "387", true), KeywordCode("387"));
  EXPECT_TRUE(sys.commands.native_sine);
  EXPECT_EQ(ExecuteLine(sys, "387", true), KeywordCode("387"));
}

}  // namespace
}  // namespace tvl::commands
