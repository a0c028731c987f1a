// Screen rectangles, the line editor's keys and colours, and the text and number prompts.

#include "video/prompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/system.h"
#include "fake_platform.h"
#include "pixels.h"
#include "video/display.h"
#include "video/line_editor.h"
#include "video/mouse.h"
#include "video/save_restore.h"

namespace tvl::video {
namespace {

constexpr uint8_t kHome = 71, kLeft = 75, kRight = 77, kEnd = 79, kInsert = 82, kDelete = 83;

struct PromptFixture : test::FakePlatformTest {};

TEST(SaveRectangle, SizeAndExactRestoreOnAllPlanes) {
  struct Case {
    int x1, y1, x2, y2, size;
  };
  const Case cases[] = {
      {8, 8, 8 + 8 * 20, 22, 10 + 15 * 21 * 4},  // bytes 1..21: pixels 8..175
      {3, 0, 4, 0, 10 + 1 * 2 * 4},
      {0, 0, 639, 349, 10 + 350 * 80 * 4},    // the right edge cannot reach beyond the row
      {630, 340, 700, 400, 10 + 10 * 2 * 4},  // clipped to the screen
      {-50, -50, -10, -10, 10},               // nothing on the screen
  };
  for (const Case& c : cases) {
    auto v = std::make_unique<State>();
    test::PaintPattern(*v);
    const auto before = v->planes;
    SavedRectangle r = SaveRectangle(*v, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(r.Size(), c.size) << c.x1 << "," << c.y1;
    for (auto& p : v->planes) std::fill(p.begin(), p.end(), 0x5A);
    RestoreRectangle(*v, r);
    EXPECT_TRUE(r.bytes.empty());
    for (int y = 0; y <= v->MaxY; ++y) {
      for (int x = 0; x <= v->MaxX; ++x) {
        const bool inside = x >= c.x1 / 8 * 8 && x <= c.x2 + 7 && y >= c.y1 && y <= c.y2;
        const uint32_t off = v->RowOffset[y] + x / 8;
        for (int k = 0; k < 4; ++k) {
          ASSERT_EQ(v->planes[k][off], inside ? before[k][off] : 0x5A) << x << "," << y << " " << k;
        }
        x |= 7;  // one check per byte
      }
    }
  }
}

struct EditCase {
  const char* name;
  std::string value;
  std::vector<platform::Key> keys;  // Enter is added at the end
  std::string expected;
  bool upper = false;
  int start = 1;
  bool overwrite = true;
  bool ends_itself = false;  // Escape in upper-case mode returns without Enter
};

TEST_F(PromptFixture, EditorKeys) {
  const std::string blanks12(12, ' ');
  auto text = [](const std::string& s) {
    std::vector<platform::Key> k;
    for (char c : s) k.push_back({static_cast<uint8_t>(c), 0});
    return k;
  };
  auto plus = [](std::vector<platform::Key> a, const std::vector<platform::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<EditCase> cases = {
      {"typing", blanks12, text("W1AW"), "W1AW        "},
      {"beyond the 12th position", blanks12, text("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKO"},
      {"insert with a full field drops the last", "ABCDEFGHIJKL", text("xy"), "xyABCDEFGHIJ", false,
       1, false},
      {"Insert key toggles", "ABCD", plus({{0, kInsert}}, text("x")), "xABC"},
      {"backspace", "ABCD", plus({{0, kEnd}}, {{8, 14}, {8, 14}}), "AD  "},
      {"backspace at 1 does nothing", "ABCD", {{8, 14}}, "ABCD"},
      {"delete at the cursor", "ABCD", {{0, kRight}, {0, kDelete}}, "ACD "},
      {"home, left, right", "ABCD",
       plus({{0, kEnd}, {0, kLeft}, {0, kHome}, {0, kRight}}, text("z")), "AzCD"},
      {"left stops at 1, right at the width", "AB",
       plus({{0, kLeft}, {0, kRight}, {0, kRight}, {0, kRight}}, text("q")), "Aq"},
      {"a code above 128 sets the position", "ABCD", plus({{128 + 3, 0}}, text("!")), "AB!D"},
      {"a code above 128 beyond the field writes nothing", "ABCD", plus({{128 + 9, 0}}, text("!")),
       "ABCD"},
      {"codes 123 to 128 and controls are ignored",
       "AB",
       {{'{', 0}, {128, 0}, {5, 0}, {0, 99}},
       "AB"},
      {"escape puts the value back", "ABCD", plus(text("xyz"), {{27, 1}}), "ABCD"},
      {"escape in upper-case mode empties", "W1ABC", plus(text("k"), {{27, 1}}), "", true, 1, true,
       true},
      {"upper-case mode", "      ", text("dl1xyz"), "DL1XYZ", true},
      {"start position", "ABCD", text("9"), "AB9D", false, 3},
      {"the value is padded to the field", "AB", {}, "AB"},
  };
  for (const EditCase& c : cases) {
    v.UpperCaseInput = c.upper;
    v.EditStart = c.start;
    v.OverwriteMode = c.overwrite;
    for (const auto& k : c.keys) pc.QueueKey(k.ch, k.scan);
    if (!c.ends_itself) pc.QueueKey(13, 28);
    std::string value = c.value;
    const int width = static_cast<int>(c.value.size());
    EditLine(sys->video, sys->pc, sys->InputWait(), "Call Sign - ", value, 12, width, 8, 83,
             kPromptColours, kValueColours, kCursorColours);
    EXPECT_EQ(value, c.expected) << c.name;
    EXPECT_FALSE(pc.KeyWaiting()) << c.name;
  }
}

TEST_F(PromptFixture, EditorColours) {
  v.BgColour = 255;
  pc.QueueKey(0, kRight);
  pc.QueueKey(0, kRight);
  v.EditStart = 1;
  std::string value = "    ";
  // Ends with the cursor at position 3 when the script runs out: stop it with a click.
  InitMouse(sys->video, sys->pc, sys->commands.program);
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  platform::MouseEvent click;
  click.x = 300;
  click.y = 200;
  click.buttons = 1;
  pc.QueueMouse(click);
  EditLine(sys->video, sys->pc, sys->InputWait(), "Go", value, 2, 4, 16, 30, kPromptColours,
           kValueColours, kCursorColours);
  // The prompt's cells (two characters and the blank added after them, partly covered by
  // the value) in light red, the value in white; after a click no cursor is drawn.
  EXPECT_EQ(ReadPixel(v, 16, 30 + 13), 12);
  EXPECT_EQ(ReadPixel(v, 16 + 8 * 2 - 1, 30), 12);
  EXPECT_EQ(ReadPixel(v, 16 + 8 * 2, 30), 15);
  EXPECT_EQ(ReadPixel(v, 16 + 8 * 6 - 1, 30 + 13), 15);
  EXPECT_EQ(ReadPixel(v, 16 + 8 * 6, 30), 0);
  EXPECT_EQ(ReadPixel(v, 16, 30 + 14), 0);
  EXPECT_EQ(v.mouse.click_buttons, 0);
}

TEST_F(PromptFixture, CursorCellInItsColours) {
  v.BgColour = 255;
  v.EditStart = 2;
  std::vector<int> seen;  // background colour of cells 1..3 at each wait
  pc.on_wait = [&] {
    for (int cell = 0; cell < 3; ++cell) seen.push_back(ReadPixel(v, 100 + 8 * cell, 100));
  };
  pc.QueueKey(0, kRight);
  pc.QueueKey(13, 28);
  std::string value = "ABC";
  EditLine(sys->video, sys->pc, sys->InputWait(), "", value, 0, 3, 100, 100, kPromptColours,
           kValueColours, kCursorColours);
  // Light cyan under the cursor (position 2, then 3), white elsewhere.
  EXPECT_EQ(seen, (std::vector<int>{15, 11, 15, 15, 15, 11}));
  // The last drawing, after Enter, has no cursor.
  for (int cell = 0; cell < 3; ++cell) EXPECT_EQ(ReadPixel(v, 100 + 8 * cell, 100), 15);
}

TEST_F(PromptFixture, ClicksOnThePromptRowsAreIgnoredOthersEndIt) {
  InitMouse(sys->video, sys->pc, sys->commands.program);
  pc.mouse_.x = 600;
  pc.mouse_.y = 300;
  ShowPointer(sys->video, sys->pc, sys->commands.program, false);
  v.mouse.click_buttons = 1;  // a click before the prompt is forgotten
  platform::MouseEvent e;
  e.x = 50;
  e.buttons = 1;
  e.y = 100;  // within y .. y + 14
  pc.QueueMouse(e);
  e.buttons = 0;
  pc.QueueMouse(e);
  pc.QueueText("X");
  e.y = 98;
  e.buttons = 1;
  pc.QueueMouse(e);  // still within: ignored
  e.buttons = 0;
  pc.QueueMouse(e);
  e.y = 98 + 14;
  e.buttons = 1;
  pc.QueueMouse(e);  // the last row of the field: ignored
  e.buttons = 0;
  pc.QueueMouse(e);
  e.y = 113;  // below: ends the prompt
  e.buttons = 2;
  pc.QueueMouse(e);
  std::string value = "  ";
  EditLine(sys->video, sys->pc, sys->InputWait(), "", value, 0, 2, 40, 98, kPromptColours,
           kValueColours, kCursorColours);
  EXPECT_EQ(value, "X ");
  EXPECT_EQ(v.mouse.click_buttons, 0);
}

TEST_F(PromptFixture, PromptTextRestoresTheScreenOnAllPlanes) {
  test::PaintPattern(v);
  const auto before = v.planes;
  v.FgColour = 3;
  v.BgColour = 9;
  v.FontSlot = 1;
  pc.QueueText("dl1abc");
  pc.QueueKey(13, 28);
  const std::string got = PromptText(sys->video, sys->pc, sys->InputWait(), 8, 8, "Call Sign - ",
                                     "W" + std::string(11, ' '));
  EXPECT_EQ(got, "dl1abc      ");
  EXPECT_EQ(v.planes, before);
  EXPECT_EQ(v.FgColour, 3);
  EXPECT_EQ(v.BgColour, 9);
  EXPECT_EQ(v.FontSlot, 1);
}

TEST_F(PromptFixture, PromptNumberRetriesWithATone) {
  test::PaintPattern(v);
  const auto before = v.planes;
  pc.QueueText("3601");
  pc.QueueKey(13, 28);
  pc.QueueText("abc");
  pc.QueueKey(13, 28);
  pc.QueueText("3600");
  pc.QueueKey(13, 28);
  const double n = PromptNumber(sys->video, sys->pc, sys->InputWait(), 8, 8,
                                "Enter Update interval (sec) - ", "0   ", 0, 3600);
  EXPECT_EQ(n, 3600);
  EXPECT_EQ(pc.tones, (std::vector<std::pair<int, int>>{{440, 100}, {440, 100}}));
  EXPECT_EQ(v.planes, before);
}

TEST(ReadPromptNumber, Forms) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {" 1 2 ", true, 12},  {"3600", true, 3600}, {"-2.5", true, -2.5}, {"+7", true, 7},
      {"1E20", true, 1e20}, {"0", true, 0},       {"", false, 0},       {"   ", false, 0},
      {"12a", false, 0},    {"1.2.3", false, 0},  {"inf", false, 0},    {"nan", false, 0},
      {"\t4\x01", true, 4}, {"-", false, 0},
  };
  for (const Case& c : cases) {
    double n = -99;
    EXPECT_EQ(ReadPromptNumber(c.text, n), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(n, c.value) << c.text;
    }
  }
}

// A system made without a PC runs on the null PC, which has no keyboard: the prompts draw
// and give up at once instead of waiting for a key that cannot come.
TEST(NullPc, PromptsDrawAndGiveUpAtOnce) {
  System sys;
  EXPECT_FALSE(sys.pc.HasKeyboard());
  EnterGraphics(sys.video, sys.pc, sys.commands.program);
  std::string value = "AB";
  EditLine(sys.video, sys.pc, sys.InputWait(), "Go", value, 2, 4, 16, 30, kPromptColours,
           kValueColours, kCursorColours);
  EXPECT_EQ(value, "AB  ");
  EXPECT_EQ(ReadPixel(sys.video, 16, 30 + 13), 12);  // the prompt's cell in light red
  EXPECT_EQ(PromptNumber(sys.video, sys.pc, sys.InputWait(), 8, 8, "N - ", "x  ", 5, 10), 5);
}

}  // namespace
}  // namespace tvl::video
