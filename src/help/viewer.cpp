/*
 * Runs the help viewer on the console and keyboard held by Terminal, reading every line it shows
 * through HelpLine: section 1 holds one title per line, index page p's own text is section p + 1,
 * and index entry e is both line e of section 1 and topic section e. ShowHelp feeds each
 * IndexResult back into RunIndexPage until page 0 comes back. An index page hands Enter on an
 * entry to RunTopicPage, and both kinds of page call RunPrintDialog, which keeps the edited print
 * destination and lines per page in State. Every wait for input goes through Terminal's wait.
 */
#include "help/viewer.h"

#include <algorithm>
#include <charconv>

#include "help/help_file.h"
#include "help/printing.h"
#include "help/state.h"
#include "platform/platform.h"
#include "platform/text_console.h"

// The viewer runs page by page: ShowHelp checks the file once and loops over index pages;
// an index page opens another index page or a topic page; both open the print dialog on
// Ctrl-Y. Every page is drawn whole on entry and after the dialog; moving the selection or
// scrolling repaints only what changed.

namespace tvl::help {

namespace {

// PC text attributes: the background colour is in the high nibble, the foreground in the low
// nibble, and 0x80 is the blink bit.
constexpr uint8_t kPlain = 7;
constexpr uint8_t kSelected = 30;    // yellow on blue
constexpr uint8_t kKeySummary = 27;  // light cyan on blue
constexpr uint8_t kDialog = 31;      // white on blue
constexpr uint8_t kYellow = 14;
constexpr uint8_t kBlinkingLightRed = 0x8C;

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Ctrl-Y arrives as character 25, Y being the 25th letter.
constexpr int kCtrlY = 25;
// Extended keys arrive as their scan codes.
constexpr int kF1 = 59;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;

// Topic text fills rows 2 to 23, between the title on row 1 and the key summary on row 24.
constexpr int kTopicRows = 22;
constexpr size_t kDestinationLength = 35;

constexpr const char* kMissing = " TERVALIN.HLP file missing or bad";
constexpr const char* kMismatch =
    "***** Warning ***** Help File does not match TERVALIN version ***";

// Topics and entries are numbered from 1 up to this count of directory sections.
int Sections(const State& state) {
  return static_cast<int>(state.directory.size());
}

// Pages outside 1..kMaxIndexPages give entry 0, so a selection bounded to such a page stays at 0.
int FirstOf(const State& state, int p) {
  return p >= 1 && p <= kMaxIndexPages ? state.header.first[static_cast<size_t>(p - 1)] : 0;
}

int LastOf(const State& state, int p) {
  return p >= 1 && p <= kMaxIndexPages ? state.header.last[static_cast<size_t>(p - 1)] : 0;
}

// Within lo .. hi, the lower bound winning when they cross.
int Bounded(int v, int lo, int hi) {
  return std::max(lo, std::min(v, hi));
}

// Blocks through Terminal's wait, which may end the program, until a key is queued.
void WaitForKey(Terminal& term) {
  while (!term.pc.KeyWaiting()) term.wait();
}

// The last key of a burst; an extended key gives its scan code.
int ReadLastKey(Terminal& term) {
  // Keys queued while a page was being drawn are dropped except the last, so a backlog of held
  // arrow keys counts as one press.
  WaitForKey(term);
  int last = 0;
  while (term.pc.KeyWaiting()) {
    const platform::Key k = term.pc.ReadKey();
    last = k.ch == 0 ? k.scan : k.ch;
  }
  return last;
}

// Writes at (col, row) of the window, cut at the screen's right edge.
void WriteAt(platform::TextConsole& con, int col, int row, uint8_t attr, const std::string& text) {
  con.GotoXY(col, row);
  con.SetAttr(attr);
  // Counts the columns from col to the window's right edge: in the dialog window (screen columns
  // 10 to 70, width 61), writing at column 60 leaves room for 2 characters.
  const int room = con.WindowRight0() - con.WindowLeft0() + 1 - (col - 1);
  con.Write(text.substr(0, static_cast<size_t>(std::max(room, 0))));
}

void WriteCentred(platform::TextConsole& con, int row, uint8_t attr, const std::string& text) {
  // The start column is 39 less half the length: a 20-character title starts at column 29, and
  // text of 76 or more characters starts at column 1.
  WriteAt(con, std::max(1, 39 - static_cast<int>(text.size()) / 2), row, attr, text);
}

// A line typed in the dialog, echoed; Enter ends it; extended keys are ignored.
std::string ReadDialogLine(Terminal& term, size_t max) {
  std::string line;
  for (;;) {
    WaitForKey(term);
    const platform::Key k = term.pc.ReadKey();
    // Extended keys carry ch 0 and are skipped.
    if (k.ch == 0) continue;
    if (k.ch == '\r') break;
    // Backspace removes the last character and blanks it on screen by stepping back over it.
    if (k.ch == 8) {
      if (!line.empty()) {
        line.pop_back();
        term.con.Write("\b \b");
      }
    } else if (k.ch >= ' ' && line.size() < max) {
      line += static_cast<char>(k.ch);
      term.con.Write(std::string(1, static_cast<char>(k.ch)));
    }
  }
  term.con.FlushLine();
  return line;
}

// The row of index entry e: after the page's text, counted from the largest first entry of
// any page that is not above e.
int EntryRow(const State& state, int text_lines, int e) {
  // f is the first entry of the page e belongs to. For example, with text_lines 3 and pages
  // starting at entries 5 and 12, entry 14 gets f = 12 and row 3 + 10 + 2 = 15; the text is on
  // rows 10 to 12, and entry 12 goes on row 13.
  int f = 0;
  for (int i = 1; i <= std::min<int>(state.header.index_pages, kMaxIndexPages); ++i) {
    const int first = FirstOf(state, i);
    if (first <= e) f = std::max(f, first);
  }
  return text_lines + 10 + e - f;
}

void PaintEntry(State& state, Terminal& term, int text_lines, int e, uint8_t attr) {
  const int row = EntryRow(state, text_lines, e);
  // Entries that would fall on or past the last row are not drawn, so the key summary there stays
  // whole.
  if (row < 1 || row > platform::TextConsole::kRows - 1) return;
  WriteAt(term.con, 1, row, attr, HelpLine(state, 1, e));
}

// Page p's title is line p + 1 of section 1 and its text is section p + 1. The text starts at row
// 10 and stops before the last row. The function returns the text's line count, which EntryRow
// needs to place the entries.
int DrawIndexPage(State& state, Terminal& term, int p) {
  platform::TextConsole& con = term.con;
  ShowBanner(con, 1, term.saved_text_attr, term.coprocessor);
  con.GotoXY(1, platform::TextConsole::kRows);
  con.SetAttr(kKeySummary);
  con.ClrEol();
  con.Write(kIndexKeys);
  WriteCentred(con, 7, kSelected, HelpLine(state, 1, p + 1));
  const int text_lines = SectionLineCount(state, p + 1);
  for (int k = 1; k <= text_lines && 9 + k < platform::TextConsole::kRows; ++k) {
    WriteAt(con, 1, 9 + k, kPlain, HelpLine(state, p + 1, k));
  }
  // Entries are drawn only within 1..Sections, whatever range the header gives.
  const int last = std::min(LastOf(state, p), Sections(state));
  for (int e = std::max(FirstOf(state, p), 1); e <= last; ++e) {
    PaintEntry(state, term, text_lines, e, kPlain);
  }
  con.FlushLine();
  return text_lines;
}

// Shows topic lines top to top + 21, clearing each row first so that a shorter line leaves nothing
// of the line drawn there before.
void DrawTopicLines(State& state, Terminal& term, int t, int top) {
  for (int i = 0; i < kTopicRows; ++i) {
    term.con.GotoXY(1, 2 + i);
    term.con.SetAttr(kPlain);
    term.con.ClrEol();
    WriteAt(term.con, 1, 2 + i, kPlain, HelpLine(state, t, top + i));
  }
  term.con.FlushLine();
}

void DrawTopicPage(State& state, Terminal& term, int t, int top) {
  platform::TextConsole& con = term.con;
  con.Window(1, 1, platform::TextConsole::kColumns, platform::TextConsole::kRows);
  con.SetAttr(kPlain);
  con.ClrScr();
  // The topic's title is line t of section 1.
  WriteCentred(con, 1, kSelected, HelpLine(state, 1, t));
  con.GotoXY(1, 24);
  con.SetAttr(kKeySummary);
  con.ClrEol();
  con.Write(kTopicKeys);
  DrawTopicLines(state, term, t, top);
}

// The dialog's rows, in the box's window (columns 10-70, rows 8-22 of the screen).
constexpr int kDialogLeft = 10, kDialogTop = 8, kDialogRight = 70, kDialogBottom = 22;
constexpr int kTextColumn = 5;
constexpr int kDestinationRow = 5, kPageRow = 6, kChoiceRow = 8;
constexpr int kNameRow = 10, kLinesRow = 11, kLinesAnswerRow = 12, kPrintingRow = 13;

void DrawBox(platform::TextConsole& con) {
  con.Window(kDialogLeft, kDialogTop, kDialogRight, kDialogBottom);
  con.SetAttr(kDialog);
  con.ClrScr();
  // The box is 15 rows high; the border spans window columns 2 to 60, 59 characters with the
  // corners, and leaves columns 1 and 61 blank.
  const int height = kDialogBottom - kDialogTop + 1;
  // CP437 double lines: 57 across between the corners.
  std::string top = "\xC9" + std::string(57, '\xCD') + "\xBB";
  std::string bottom = "\xC8" + std::string(57, '\xCD') + "\xBC";
  WriteAt(con, 2, 1, kDialog, top);
  for (int row = 2; row < height; ++row) {
    WriteAt(con, 2, row, kDialog, "\xBA");
    WriteAt(con, 60, row, kDialog, "\xBA");
  }
  WriteAt(con, 2, height, kDialog, bottom);
}

void ClearDialogRows(platform::TextConsole& con, int from, int to) {
  // Blanks window columns 3 to 59, between the side bars at columns 2 and 60.
  for (int row = from; row <= to; ++row) WriteAt(con, 3, row, kDialog, std::string(57, ' '));
}

// A whole number of at least 0 that fits 16 bits, or nothing.
bool ReadLinesPerPage(const std::string& text, int16_t& value) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return false;
  const size_t end = text.find_last_not_of(' ') + 1;
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, v);
  // The number must take every character between the outer spaces: " 40 " gives 40, while "12a",
  // "1 2" and "-5" fail. On failure value keeps what it held.
  if (ec != std::errc() || ptr != text.data() + end || v < 0 || v > 32767) return false;
  value = static_cast<int16_t>(v);
  return true;
}

}  // namespace

// Draws the box, then loops: each pass redraws both settings and reads one key. C edits both
// settings, P prints, Escape leaves, and any other key only redraws. Whichever key ends the loop,
// the window is put back to the whole screen; the callers redraw their page after this returns.
void RunPrintDialog(State& state, Terminal& term, int x) {
  platform::TextConsole& con = term.con;
  DrawBox(con);
  WriteAt(con, 13, 2, kDialog, "Print Help Topic:");
  const PrintScope scope = ScopeOf(state, x);
  // Centred in the box (whose middle is the window's column 31).
  WriteAt(con, std::max(3, 31 - static_cast<int>(scope.text.size()) / 2), 3, kDialog, scope.text);
  int key = 0;
  do {
    ClearDialogRows(con, kDestinationRow, kPrintingRow);
    WriteAt(con, kTextColumn, kDestinationRow, kDialog, "Print to " + state.print_destination);
    WriteAt(con, kTextColumn, kPageRow, kDialog,
            state.lines_per_page > 0
                ? "Print " + std::to_string(state.lines_per_page) + " lines per page"
                : std::string("Print without page breaks"));
    WriteAt(con, kTextColumn, kChoiceRow, kDialog, "Press P to print, ESCAPE to quit, C to change");
    con.FlushLine();
    do {
      WaitForKey(term);
      const platform::Key k = term.pc.ReadKey();
      key = k.ch;
    } while (key == 0);
    // Lower-case letters fold to upper case ('a' - 'A' is 32), so p and c work too.
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (key == 'C') {
      WriteAt(con, kTextColumn, kNameRow, kDialog, "Enter print file name - ");
      const std::string name = ReadDialogLine(term, kDestinationLength);
      // An empty or one-character name keeps the old destination.
      if (name.size() > 1) state.print_destination = name;
      WriteAt(con, kTextColumn, kLinesRow, kDialog,
              "Enter Lines Per Page (0 for laser printer or continuous)");
      WriteAt(con, kTextColumn, kLinesAnswerRow, kDialog, "- ");
      int16_t lines = 0;
      // At most 6 characters are read; an answer that is not a whole number from 0 to 32767 keeps
      // the old setting.
      if (ReadLinesPerPage(ReadDialogLine(term, 6), lines)) state.lines_per_page = lines;
    }
  } while (key != 'P' && key != kEscape);
  if (key == 'P') {
    WriteAt(con, kTextColumn, kPrintingRow, kDialog, "Printing...");
    con.FlushLine();
    PrintScopeToDestination(state, x);
  }
  con.Window(1, 1, platform::TextConsole::kColumns, platform::TextConsole::kRows);
}

// Returns the topic last shown, which + and - can move away from the one opened; RunIndexPage
// makes that topic the selection when it returns.
int RunTopicPage(State& state, Terminal& term, int t) {
  int top = 1;
  DrawTopicPage(state, term, t, top);
  for (;;) {
    const int key = ReadLastKey(term);
    int new_top = top;
    switch (key) {
      case kEnter:
      case kEscape:
      case kF1:
        return t;
      case kCtrlY:
        RunPrintDialog(state, term, t);
        DrawTopicPage(state, term, t, top);
        continue;
      case '+':
      case '-':
        // + stops at the last section and - stops at topic 2, so section 1, the titles, is never
        // shown as a topic.
        if (key == '+' ? t < Sections(state) : t >= 3) {
          t += key == '+' ? 1 : -1;
          top = 1;
          DrawTopicPage(state, term, t, top);
        }
        continue;
      case kDown:
        ++new_top;
        break;
      case kUp:
        --new_top;
        break;
      case kHome:
        new_top = 1;
        break;
      case kPgUp:
        new_top -= kTopicRows;
        break;
      case kPgDn:
        new_top += kTopicRows;
        break;
      case kEnd:
        new_top = SectionLineCount(state, t) - kTopicRows + 1;
        break;
      default:
        continue;
    }
    // The last top line still shows the topic's last line at the bottom.
    new_top = Bounded(new_top, 1, SectionLineCount(state, t) - kTopicRows + 1);
    if (new_top != top) {
      top = new_top;
      DrawTopicLines(state, term, t, top);
    }
  }
}

IndexResult RunIndexPage(State& state, Terminal& term, int p, int selected) {
  int text_lines = DrawIndexPage(state, term, p);
  const int lo = FirstOf(state, p);
  const int hi = LastOf(state, p);
  // Bounding moves the 0 that ShowHelp starts with, or a topic returned from a topic page, into
  // the page's range.
  int s = Bounded(selected, lo, hi);
  PaintEntry(state, term, text_lines, s, kSelected);
  term.con.FlushLine();
  for (;;) {
    int key = ReadLastKey(term);
    // F1 leaves the page as Escape does.
    if (key == kF1) key = kEscape;
    int next = s;
    switch (key) {
      case kCtrlY:
        // The scope is the page number, so on page 1 (x <= 1) it covers all topics.
        RunPrintDialog(state, term, p);
        text_lines = DrawIndexPage(state, term, p);
        PaintEntry(state, term, text_lines, s, kSelected);
        term.con.FlushLine();
        continue;
      case kEscape:
        // From any other page, Escape goes back to page 1 with entry p + 1 selected, the entry
        // that opened page p; Escape on page 1 leaves the viewer.
        if (p != 1) return {1, p + 1};
        return {0, s};
      case kEnter:
        if (p != 1) return {p, RunTopicPage(state, term, s)};
        // On page 1, entry s opens index page s - 1; entries with no such page do nothing.
        if (s - 1 >= 1 && s - 1 <= state.header.index_pages) return {s - 1, 0};
        continue;
      case kHome:
        next = lo;
        break;
      case kEnd:
        // End aims at the last section and is then bounded to the page's last entry.
        next = Sections(state);
        break;
      case kUp:
        --next;
        break;
      case kDown:
        ++next;
        break;
      default:
        continue;
    }
    next = Bounded(next, lo, hi);
    if (next != s) {
      PaintEntry(state, term, text_lines, s, kPlain);
      s = next;
      PaintEntry(state, term, text_lines, s, kSelected);
      term.con.FlushLine();
    }
  }
}

// Mode 2 draws only the banner and leaves the cursor on row 6 in yellow. In other modes the help
// file is checked on the first call only. A missing or bad file shows a message and returns after
// a key; a version mismatch warns, waits for a key, and then the viewer opens anyway.
void ShowHelp(State& state, Terminal& term, int mode) {
  platform::TextConsole& con = term.con;
  ShowBanner(con, mode, term.saved_text_attr, term.coprocessor);
  if (mode == 2) {
    con.GotoXY(1, 6);
    con.SetAttr(kYellow);
    con.FlushLine();
    return;
  }
  if (state.help_state == 0) CheckHelpFile(state, BannerLines(term.coprocessor)[0]);
  if (state.help_state == 1) {
    WriteAt(con, 1, 8, kYellow, kMissing);
    con.FlushLine();
    ReadLastKey(term);
    return;
  }
  if (state.help_state == 2) {
    WriteAt(con, 1, 8, kBlinkingLightRed, kMismatch);
    WriteAt(con, 1, 9, kBlinkingLightRed, "Press any key to continue");
    con.FlushLine();
    ReadLastKey(term);
  }
  // Starts on page 1 with selection 0, which RunIndexPage bounds to the page's first entry.
  IndexResult at{1, 0};
  while (at.page != 0) at = RunIndexPage(state, term, at.page, at.selected);
  CloseHelpFile(state);
  con.Window(1, 1, platform::TextConsole::kColumns, platform::TextConsole::kRows);
  con.SetAttr(kYellow);
  con.ClrScr();
}

}  // namespace tvl::help
