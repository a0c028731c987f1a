/*
 * Checks TextConsole, a text screen of character-and-attribute cells with a cursor and a window.
 * GotoXY, Window, WhereX and WhereY use 1-based positions; GotoXY, WhereX and WhereY are also
 * relative to the window. Cell, CursorCol0/Row0 and WindowLeft0/Right0 use 0-based screen
 * coordinates. Writing stays inside the window: it wraps at the window's right edge and scrolls
 * only the window's rows. A line listener receives finished lines converted from code page 437 to
 * UTF-8. Generation changes with every visible change.
 */
#include "platform/text_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvl::platform {
namespace {

// Reads cells from0 to to0 inclusive, 0-based; the defaults cover a whole 80-column row.
std::string RowText(const TextConsole& c, int row0, int from0 = 0, int to0 = 79) {
  std::string s;
  for (int col = from0; col <= to0; ++col) s.push_back(static_cast<char>(c.Cell(col, row0).ch));
  return s;
}

struct Recorder {
  std::vector<std::string> lines;
  void Attach(TextConsole& c) {
    c.SetLineListener([this](std::string_view l) { lines.emplace_back(l); });
  }
};

// Every cell starts as a blank with attribute 7, the light grey of the test's name.
TEST(TextConsole, StartsBlankWithLightGreyAndCursorHome) {
  TextConsole c;
  for (int r = 0; r < TextConsole::kRows; ++r)
    for (int col = 0; col < TextConsole::kColumns; ++col) {
      ASSERT_EQ(c.Cell(col, r).ch, ' ');
      ASSERT_EQ(c.Cell(col, r).attr, 7);
    }
  EXPECT_EQ(c.WhereX(), 1);
  EXPECT_EQ(c.WhereY(), 1);
}

TEST(TextConsole, WriteUsesAttributeAndAdvances) {
  TextConsole c;
  c.SetAttr(0x1E);
  c.Write("Hi");
  EXPECT_EQ(c.Cell(0, 0), (TextCell{'H', 0x1E}));
  EXPECT_EQ(c.Cell(1, 0), (TextCell{'i', 0x1E}));
  EXPECT_EQ(c.Cell(2, 0), (TextCell{' ', 7}));
  EXPECT_EQ(c.WhereX(), 3);
}

// x and y are the 1-based WhereX and WhereY after writing. LF moves down and keeps the column, CR
// returns to column 1, and BS moves left without erasing.
TEST(TextConsole, ControlCharacters) {
  struct Case {
    const char* text;
    int x, y;
    const char* row0;  // first 6 cells of row 0
    const char* row1;
  } cases[] = {
      {"abc\rX", 2, 1, "Xbc   ", "      "},
      {"abc\nX", 5, 2, "abc   ", "   X  "},  // LF keeps the column
      {"abc\r\nX", 2, 2, "abc   ", "X     "},
      {"abc\b\bX", 3, 1, "aXc   ", "      "},  // BS does not erase
      {"\bX", 2, 1, "X     ", "      "},       // BS stops at the left column
      {"a\aZ", 3, 1, "aZ    ", "      "},      // BEL occupies no cell
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    TextConsole c;
    c.Write(k.text);
    EXPECT_EQ(c.WhereX(), k.x);
    EXPECT_EQ(c.WhereY(), k.y);
    EXPECT_EQ(RowText(c, 0, 0, 5), k.row0);
    EXPECT_EQ(RowText(c, 1, 0, 5), k.row1);
  }
}

TEST(TextConsole, BellIsCounted) {
  TextConsole c;
  c.Write("\a\a");
  EXPECT_EQ(c.Bells(), 2u);
}

// Window(11, 3, 15, 6) covers 0-based columns 10..14 and rows 2..5. After five characters the text
// wraps to the window's next row, so "67" leaves the cursor at window column 3, row 2.
TEST(TextConsole, WrapsAtRightEdgeOfWindow) {
  TextConsole c;
  c.Window(11, 3, 15, 6);  // 5 columns, 4 rows
  c.Write("1234567");
  EXPECT_EQ(RowText(c, 2, 10, 14), "12345");
  EXPECT_EQ(RowText(c, 3, 10, 14), "67   ");
  EXPECT_EQ(c.WhereX(), 3);
  EXPECT_EQ(c.WhereY(), 2);
  EXPECT_EQ(c.Cell(9, 2).ch, ' ');  // nothing outside the window
  EXPECT_EQ(c.Cell(15, 2).ch, ' ');
}

// The window covers screen rows 2..4 (0-based 1..3). Four lines need one scroll, which pushes
// "one" out. Row 0 above the window and row 4 below it stay as they were.
TEST(TextConsole, ScrollsOnlyTheWindow) {
  TextConsole c;
  c.GotoXY(1, 1);
  c.Write("outside");
  c.Window(1, 2, 10, 4);
  c.SetAttr(0x20);
  c.WriteLn("one");
  c.WriteLn("two");
  c.WriteLn("three");
  c.Write("four");
  EXPECT_EQ(RowText(c, 0, 0, 6), "outside");
  EXPECT_EQ(RowText(c, 1, 0, 9), "two       ");
  EXPECT_EQ(RowText(c, 2, 0, 9), "three     ");
  EXPECT_EQ(RowText(c, 3, 0, 9), "four      ");
  EXPECT_EQ(c.Cell(9, 3).attr, 0x20);  // the new row takes the current attribute
  EXPECT_EQ(c.Cell(10, 3).attr, 7);    // right of the window untouched
  EXPECT_EQ(RowText(c, 4, 0, 4), "     ");
}

// The screen has 25 rows. The WriteLn after L24 scrolls L0 away and the one after L25 scrolls L1
// away, leaving L2 at the top, L25 on row 23 and the cursor on the blank last row.
TEST(TextConsole, ScrollAtBottomOfFullScreen) {
  TextConsole c;
  for (int i = 0; i < 26; ++i) c.WriteLn("L" + std::to_string(i));
  EXPECT_EQ(RowText(c, 0, 0, 2), "L2 ");
  EXPECT_EQ(RowText(c, 23, 0, 2), "L25");
  EXPECT_EQ(RowText(c, 24, 0, 2), "   ");
  EXPECT_EQ(c.WhereY(), 25);
}

// Window(5, 5, 10, 10) puts the window origin at 0-based (4, 4), so GotoXY(3, 4) lands at column
// 6, row 7. The window is 6 columns wide, so x = 7 and x = 0 are out of range and leave the cursor
// where it was. A reversed window, or one reaching past column 80, is ignored and the old window
// stays.
TEST(TextConsole, GotoXYAndWindowRejectImpossibleValues) {
  TextConsole c;
  c.Window(5, 5, 10, 10);
  c.GotoXY(3, 4);
  EXPECT_EQ(c.CursorCol0(), 6);
  EXPECT_EQ(c.CursorRow0(), 7);
  c.GotoXY(7, 1);  // beyond the window: ignored
  c.GotoXY(0, 1);
  EXPECT_EQ(c.WhereX(), 3);
  EXPECT_EQ(c.WhereY(), 4);
  c.Window(10, 5, 5, 10);  // left > right: ignored
  c.Window(1, 1, 81, 25);
  EXPECT_EQ(c.WindowLeft0(), 4);
  EXPECT_EQ(c.WindowRight0(), 9);
}

// Window(3, 1, 8, 2) covers columns 2..7. ClrEol at window column 3 (screen column 4) blanks
// columns 4..7 in the current attribute, and column 8 keeps 7. ClrScr then blanks the whole window
// from column 2 and moves the cursor to the window's top left.
TEST(TextConsole, ClrScrAndClrEolUseAttributeWithinWindow) {
  TextConsole c;
  c.Write("xxxxxxxxxxxxxxxxxxxx");
  c.Window(3, 1, 8, 2);
  c.SetAttr(0x4F);
  c.GotoXY(3, 1);
  c.ClrEol();
  EXPECT_EQ(RowText(c, 0, 0, 10), "xxxx    xxx");
  EXPECT_EQ(c.Cell(4, 0).attr, 0x4F);
  EXPECT_EQ(c.Cell(8, 0).attr, 7);
  EXPECT_EQ(c.WhereX(), 3);  // ClrEol keeps the cursor
  c.ClrScr();
  EXPECT_EQ(RowText(c, 0, 0, 10), "xx      xxx");
  EXPECT_EQ(c.Cell(2, 1).attr, 0x4F);
  EXPECT_EQ(c.WhereX(), 1);
  EXPECT_EQ(c.WhereY(), 1);
}

// Setting the cursor visibility it already has is not a change and leaves Generation alone.
TEST(TextConsole, GenerationChangesWithEveryVisibleChange) {
  TextConsole c;
  uint64_t g = c.Generation();
  auto changed = [&] {
    const bool ch = c.Generation() != g;
    g = c.Generation();
    return ch;
  };
  c.Write("a");
  EXPECT_TRUE(changed());
  c.GotoXY(5, 5);
  EXPECT_TRUE(changed());
  c.SetCursorVisible(false);
  EXPECT_TRUE(changed());
  c.SetCursorVisible(false);
  EXPECT_FALSE(changed());
  c.ClrEol();
  EXPECT_TRUE(changed());
}

// Each WriteLn sends one line, and an empty WriteLn sends an empty line. The unfinished "tail"
// waits until FlushLine sends it.
TEST(TextConsole, ListenerGetsLinesAsUtf8) {
  TextConsole c;
  Recorder rec;
  rec.Attach(c);
  c.WriteLn("Abnormal end");
  c.Write("\xC9\xCD\xBB ");  // box corners
  c.WriteLn("\x9B\xF8");     // cent, degree
  c.WriteLn();
  c.Write("tail");
  EXPECT_EQ(rec.lines.size(), 3u);
  c.FlushLine();
  c.FlushLine();  // nothing pending: no empty line
  const std::vector<std::string> want = {"Abnormal end", "\u2554\u2550\u2557 \u00A2\u00B0", "",
                                         "tail"};
  EXPECT_EQ(rec.lines, want);
}

// The listener's line follows the cursor row, not the screen. A GotoXY within row 3 continues the
// line, the 85 w's wrap over two screen rows but stay one line, and a backspace takes the last
// character out of the pending line. The ClrScr at the end delivers the pending line.
TEST(TextConsole, ListenerLineEndsAtRowChangeButNotAtWrap) {
  TextConsole c;
  Recorder rec;
  rec.Attach(c);
  c.GotoXY(1, 3);
  c.Write("first row");
  c.GotoXY(20, 3);  // same row: the line continues
  c.Write("+more");
  c.GotoXY(1, 4);
  c.Write(std::string(85, 'w'));  // wraps on screen, one line for the listener
  c.Write("ab\bc");               // backspace takes back a character
  c.ClrScr();
  const std::vector<std::string> want = {"first row+more", std::string(85, 'w') + "ac"};
  EXPECT_EQ(rec.lines, want);
}

// Printable ASCII passes through unchanged and 00h becomes a space. Control codes and bytes from
// 7Fh up become their code page 437 symbols.
TEST(Cp437ToUtf8, Table) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ABC xyz", "ABC xyz"},
      {std::string("\x01\x02\x03", 3), "\u263A\u263B\u2665"},
      {std::string(1, '\0'), " "},
      {"\x7F", "\u2302"},
      {"\x80\x81\x9B", "\u00C7\u00FC\u00A2"},
      {"\xB0\xB1\xB2\xDB", "\u2591\u2592\u2593\u2588"},
      {"\xC4\xB3\xDA\xBF", "\u2500\u2502\u250C\u2510"},
      {"\xE0\xE1\xE3\xF8\xFB\xFE\xFF", "\u03B1\u00DF\u03C0\u00B0\u221A\u25A0\u00A0"},
  };
  for (const Case& k : cases) EXPECT_EQ(Cp437ToUtf8(k.in), k.out) << k.in;
}

}  // namespace
}  // namespace tvl::platform
