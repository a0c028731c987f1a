/*
 * Tests the help viewer by driving it from a scripted fake PC and reading back the text console.
 * KeyPc keeps typed keys back until the Terminal's wait callback releases them one at a time, so
 * each key arrives as a burst of its own. When a wait finds nothing left, Release throws
 * OutOfKeys, and Run catches it to end a viewer loop that would otherwise wait for ever. Row and
 * AttrAt read characters and attributes by 1-based column and row. Tests that need their own input
 * build a fresh KeyPc and Terminal so that leftover keys never carry over.
 */
#include "help/viewer.h"

#include <gtest/gtest.h>

#include <deque>

#include "help/state.h"
#include "help_fixture.h"
#include "platform/frame_render.h"
#include "support/golden.h"
#include "support/null_platform.h"

namespace tvl::help {
namespace {

// Keys that arrive one per wait, so that each is a burst of its own; a wait with no key left
// ends the test's run of the viewer.
struct OutOfKeys {};

// Two queues: queue_ holds keys typed but not yet delivered, and waiting_ holds the keys that
// KeyWaiting and ReadKey can see; Release moves one key from the first to the second.
class KeyPc : public test::NullPlatform {
 public:
  // Only queues the keys; none of them is visible to the viewer until a wait calls Release.
  void Type(std::initializer_list<platform::Key> keys) {
    for (const platform::Key& k : keys) queue_.push_back(k);
  }
  // One key per byte with a second field of 0, so a dialog reply is typed as plain characters, and
  // a "\r" inside the text ends each reply.
  void Text(const std::string& text) {
    for (const char c : text) queue_.push_back({static_cast<uint8_t>(c), 0});
  }
  // Throwing here unwinds out of the viewer from inside its wait; this is the only way a test
  // stops a viewer that is still waiting for input.
  void Release() {
    if (queue_.empty()) throw OutOfKeys{};
    waiting_.push_back(queue_.front());
    queue_.pop_front();
  }
  // Lets the rest arrive at once, as one burst.
  void ReleaseAll() {
    while (!queue_.empty()) Release();
  }
  bool KeyWaiting() override { return !waiting_.empty(); }
  platform::Key ReadKey() override {
    // With nothing released, the read returns a default Key instead of blocking.
    if (waiting_.empty()) return {};
    const platform::Key k = waiting_.front();
    waiting_.pop_front();
    return k;
  }

 private:
  std::deque<platform::Key> queue_, waiting_;
};

constexpr platform::Key kEnter{13, 28}, kEscape{27, 1}, kCtrlY{25, 21};
constexpr platform::Key kUp{0, 72}, kDown{0, 80}, kHome{0, 71}, kEnd{0, 79}, kPgDn{0, 81},
    kF1{0, 59};

// Trailing spaces are trimmed, so expected rows leave out their padding; an all-blank row gives ""
// because npos + 1 wraps to 0.
std::string Row(const platform::TextConsole& con, int row) {
  std::string s;
  for (int c = 0; c < platform::TextConsole::kColumns; ++c)
    s += static_cast<char>(con.Cell(c, row - 1).ch);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A title centred as the viewer centres it: from column 39 - half its length.
std::string Centred(const std::string& text) {
  // Worked example: "Main index" has 10 characters, so 38 - 5 = 33 spaces, and the text starts at
  // 1-based column 34, which is 39 - 5; for an odd length the half is rounded down.
  return std::string(static_cast<size_t>(38 - static_cast<int>(text.size()) / 2), ' ') + text;
}

// Converts the 1-based column and row used in the tests to the 0-based cell indices of the
// console.
uint8_t AttrAt(const platform::TextConsole& con, int col, int row) {
  return con.Cell(col - 1, row - 1).attr;
}

class Viewer : public ::testing::Test {
 protected:
  // Every Viewer test starts from the small help book, loaded into state_.
  void SetUp() override { test::LoadHelpImage(state_, BuildHelpFile(test::SmallHelpBook())); }

  // Runs f until the keys run out.
  template <typename F>
  void Run(F f) {
    // Only OutOfKeys is swallowed, so a viewer that returns normally also ends Run, and any other
    // exception still fails the test.
    try {
      f();
    } catch (const OutOfKeys&) {
    }
  }

  State state_;
  KeyPc pc_;
  // pc_ is declared before term_, so it exists when term_ takes its console; each wait of the
  // terminal releases exactly one queued key.
  Terminal term_{pc_.Console(), pc_, [this] { pc_.Release(); }};
};

TEST_F(Viewer, MissingFileMessage) {
  // A fresh State with a file that cannot be opened; ShowHelp is called without Run, so the single
  // Enter must be enough for it to return.
  state_ = State{};
  state_.file_name = "/nonexistent/tervalin.hlp";
  pc_.Type({kEnter});
  ShowHelp(state_, term_, 1);
  EXPECT_EQ(state_.help_state, 1);
  EXPECT_EQ(Row(pc_.Console(), 8), " TERVALIN.HLP file missing or bad");
  EXPECT_EQ(AttrAt(pc_.Console(), 2, 8), 14);
}

TEST_F(Viewer, VersionMismatchWarnsThenWorks) {
  // The version text passed to SmallHelpBook makes the image load with help_state 2 instead of 3.
  test::LoadHelpImage(state_, BuildHelpFile(test::SmallHelpBook("Tervalin 0.0")));
  ASSERT_EQ(state_.help_state, 2);
  pc_.Type({kEnter});  // the key after the warning; then the index waits
  Run([&] { ShowHelp(state_, term_, 1); });
  // The index page has been drawn over the warning; the warning was there before.
  EXPECT_EQ(Row(pc_.Console(), 7), Centred("Main index"));
  state_ = State{};
  test::LoadHelpImage(state_, BuildHelpFile(test::SmallHelpBook("Tervalin 0.0")));
  // A second PC with no keys at all: the first wait, on the warning itself, throws, so the warning
  // is still on the screen to be checked.
  KeyPc pc;
  Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
  Run([&] { ShowHelp(state_, term, 1); });
  EXPECT_EQ(Row(pc.Console(), 8),
            "***** Warning ***** Help File does not match TERVALIN version ***");
  EXPECT_EQ(Row(pc.Console(), 9), "Press any key to continue");
  EXPECT_EQ(AttrAt(pc.Console(), 1, 8), 0x8C);  // blinking light red
}

TEST_F(Viewer, IndexPagesAndTheirKeys) {
  struct Case {
    int page, selected;
    std::vector<platform::Key> keys;
    IndexResult result;
  } cases[] = {
      {1, 0, {kEscape}, {0, 3}},        // page 1, the first entry selected: leave
      {1, 0, {kF1}, {0, 3}},            // F1 counts as Escape
      {1, 0, {kDown, kEnter}, {3, 0}},  // Enter on page 1 opens page (entry - 1)
      {1, 0, {kEnd, kEnter}, {3, 0}},   // End: entry N, held at the last of the page
      {1, 0, {kDown, kDown, kUp, kEnter}, {2, 0}},
      {2, 0, {kEscape}, {1, 3}},  // back to page 1 on this page's entry
      {3, 0, {kEscape}, {1, 4}},
      {2, 6, {kHome, kEnter, kEscape}, {2, 5}},  // a topic opened and left
      {2, 0, {kDown, kEnter, kEnter}, {2, 6}},
  };
  // Every case ends in a key that leaves the page, so RunIndexPage returns on its own without Run;
  // the result is {page, selected}.
  for (const Case& c : cases) {
    KeyPc pc;
    Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
    // Typing the keys one call at a time or all at once makes no difference: they are released one
    // per wait either way.
    for (const platform::Key& k : c.keys) pc.Type({k});
    const IndexResult r = RunIndexPage(state_, term, c.page, c.selected);
    EXPECT_EQ(r.page, c.result.page) << c.page << " " << c.keys.size();
    EXPECT_EQ(r.selected, c.result.selected) << c.page << " " << c.keys.size();
  }
}

TEST_F(Viewer, OnlyTheLastKeyOfABurstCounts) {
  pc_.Type({kDown, kDown, kEscape});
  // All three keys are waiting before the first read, so they form a single burst.
  pc_.ReleaseAll();
  const IndexResult r = RunIndexPage(state_, term_, 1, 0);
  EXPECT_EQ(r.page, 0);
  EXPECT_EQ(r.selected, 3);  // the Downs were dropped
}

TEST_F(Viewer, IndexPageLayout) {
  // There are no keys, so the page is drawn and the run ends at its first wait.
  Run([&] { RunIndexPage(state_, term_, 3, 0); });
  const platform::TextConsole& con = pc_.Console();
  EXPECT_EQ(Row(con, 7), Centred("Group B"));
  EXPECT_EQ(AttrAt(con, 36, 7), 30);
  EXPECT_EQ(Row(con, 10), "group B text");
  EXPECT_EQ(Row(con, 11), "second line");
  EXPECT_EQ(Row(con, 12), "  21 Gamma");  // text lines + 10 + e - f
  EXPECT_EQ(AttrAt(con, 1, 12), 30);      // selected
  EXPECT_EQ(Row(con, 25), kIndexKeys);
  EXPECT_EQ(AttrAt(con, 80, 25), 27);
}

TEST_F(Viewer, TopicScrollingKeepsTheLastLineReachable) {
  struct Case {
    std::vector<platform::Key> keys;
    const char* top_row;  // row 2
  } cases[] = {
      {{}, "Line 1 of Gamma"},
      {{kDown}, "Line 2 of Gamma"},
      {{kUp}, "Line 1 of Gamma"},
      {{kDown, kDown, kUp}, "Line 2 of Gamma"},
      {{kPgDn}, "Line 19 of Gamma"},  // 40 lines, 22 shown: the top stops at 19
      {{kEnd}, "Line 19 of Gamma"},
      {{kEnd, kHome}, "Line 1 of Gamma"},
      {{kEnd, {0, 73}}, "Line 1 of Gamma"},  // PgUp
      {{{'-', 12}}, "beta 1"},               // the topic before, from its top
  };
  // Each case starts topic 7 on a fresh PC; after the last key, the next wait runs out, and row 2
  // shows the top line of the text.
  for (const Case& c : cases) {
    KeyPc pc;
    Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
    for (const platform::Key& k : c.keys) pc.Type({k});
    Run([&] { RunTopicPage(state_, term, 7); });
    EXPECT_EQ(Row(pc.Console(), 2), c.top_row) << c.keys.size();
  }
  // After End, the title is on row 1, the text runs from row 2 to row 23, and the key line is on
  // row 24.
  KeyPc pc;
  Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
  pc.Type({kEnd});
  Run([&] { RunTopicPage(state_, term, 7); });
  EXPECT_EQ(Row(pc.Console(), 1), Centred("  21 Gamma"));
  EXPECT_EQ(Row(pc.Console(), 23), "Line 40 of Gamma");
  EXPECT_EQ(Row(pc.Console(), 24), kTopicKeys);
}

TEST_F(Viewer, TopicKeysLeaveWithTheTopicShown) {
  struct Case {
    std::vector<platform::Key> keys;
    int shown;
  } cases[] = {
      {{kEnter}, 5},
      {{kEscape}, 5},
      {{kF1}, 5},
      {{{'+', 13}, kEscape}, 6},
      {{{'+', 13}, {'+', 13}, {'+', 13}, kEscape}, 7},  // not past N
      {{{'-', 12}, kEscape}, 4},
      {{{'-', 12}, {'-', 12}, {'-', 12}, kEscape}, 2},  // not below 2
  };
  // RunTopicPage returns the number of the topic shown when the page is left; every case starts on
  // topic 5.
  for (const Case& c : cases) {
    KeyPc pc;
    Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
    for (const platform::Key& k : c.keys) pc.Type({k});
    EXPECT_EQ(RunTopicPage(state_, term, 5), c.shown) << c.keys.size();
  }
}

TEST_F(Viewer, PrintDialogChangesTheSettings) {
  struct Case {
    std::string name_reply, lines_reply;
    std::string destination;
    int16_t lines_per_page;
  } cases[] = {
      {"x", "0", "LPT1", 0},  // one character keeps "LPT1"
      {"", "60", "LPT1", 60},
      {"ab", "-5", "ab", 0},            // below 0: unchanged
      {"out.txt", "6x", "out.txt", 0},  // not a number: unchanged
      {"out.txt", " 12 ", "out.txt", 12},
  };
  for (const Case& c : cases) {
    // A fresh State for each case, so a changed destination or line count cannot leak into the
    // next case.
    State state;
    test::LoadHelpImage(state, BuildHelpFile(test::SmallHelpBook()));
    KeyPc pc;
    Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
    // The 'c' key starts the change: first the destination reply, then the lines-per-page reply,
    // each ended by "\r".
    pc.Type({{'c', 46}});
    pc.Text(c.name_reply + "\r" + c.lines_reply + "\r");
    pc.Type({{0, 59}, kEscape});  // an extended key is ignored
    RunPrintDialog(state, term, 5);
    EXPECT_EQ(state.print_destination, c.destination) << c.name_reply;
    EXPECT_EQ(state.lines_per_page, c.lines_per_page) << c.lines_reply;
  }
}

TEST_F(Viewer, PrintDialogLayout) {
  state_.lines_per_page = 60;
  // Index page 2 gives the scope "All topics under Group A", which row 10 shows.
  Run([&] { RunPrintDialog(state_, term_, 2); });
  const platform::TextConsole& con = pc_.Console();
  // The box from column 11 to 69 inside the blue window of columns 10 to 70.
  EXPECT_EQ(Row(con, 8), std::string(10, ' ') + "\xC9" + std::string(57, '\xCD') + "\xBB");
  // Row trims the right, so the expected row ends at the right border; indices 10 and 68 are the
  // border columns 11 and 69, and the title starts at column 22.
  std::string first_row(69, ' ');
  first_row[10] = first_row[68] = '\xBA';
  first_row.replace(21, 17, "Print Help Topic:");
  EXPECT_EQ(Row(con, 9), first_row);
  EXPECT_NE(Row(con, 10).find("All topics under Group A"), std::string::npos);
  EXPECT_NE(Row(con, 12).find("Print to LPT1"), std::string::npos);
  EXPECT_NE(Row(con, 13).find("Print 60 lines per page"), std::string::npos);
  EXPECT_NE(Row(con, 15).find("Press P to print, ESCAPE to quit, C to change"), std::string::npos);
  EXPECT_EQ(AttrAt(con, 10, 8), 31);
  EXPECT_EQ(AttrAt(con, 70, 22), 31);
  // Column 71 lies outside the window and keeps attribute 7.
  EXPECT_EQ(AttrAt(con, 71, 22), 7);
}

TEST_F(Viewer, ExitFormShowsTheBannerOnly) {
  // The screen is first filled with 0x1F, so that the check on row 20 proves the exit form
  // repaints it in saved_text_attr.
  pc_.Console().SetAttr(0x1F);
  pc_.Console().ClrScr();
  term_.saved_text_attr = 0x07;
  // Form 2 only shows the banner and does not wait, so no keys and no Run are needed.
  ShowHelp(state_, term_, 2);
  const platform::TextConsole& con = pc_.Console();
  EXPECT_EQ(Row(con, 1), BannerLines()[0]);
  EXPECT_EQ(AttrAt(con, 1, 1), 14);  // yellow on black
  EXPECT_EQ(AttrAt(con, 1, 3), 10);  // light green
  EXPECT_EQ(AttrAt(con, 1, 5), 11);  // light cyan
  EXPECT_EQ(AttrAt(con, 80, 20), 0x07);
  EXPECT_EQ(con.CursorRow0(), 5);
  EXPECT_EQ(con.CursorCol0(), 0);
  EXPECT_EQ(con.Attr(), 14);
}

TEST(Banner, CoprocessorTexts) {
  const std::string start = "  Produces 16 Color EGA/VGA/800x600 Graphics on a Hi-Res monitor with";
  EXPECT_EQ(BannerLines(Coprocessor::kNone)[2], start + "out 80x87");
  EXPECT_EQ(BannerLines(Coprocessor::k8087)[2], start + " 8087");
  EXPECT_EQ(BannerLines(Coprocessor::k80287)[2], start + " 80287");
  EXPECT_EQ(BannerLines(Coprocessor::k80387)[2], start + " 80387");
  // Every banner line is at most 79 characters long.
  for (const std::string& line : BannerLines()) EXPECT_LT(line.size(), 80u) << line;
}

// The screens as they look, checked by eye before they were stored.
TEST_F(Viewer, GoldenScreens) {
  {
    KeyPc pc;
    Terminal term{pc.Console(), pc, [&pc] { pc.Release(); }};
    // With no keys, ShowHelp stops on the first wait of index page 1.
    Run([&] { ShowHelp(state_, term, 1); });
    EXPECT_EQ(Row(pc.Console(), 11), "Group A");
    EXPECT_EQ(AttrAt(pc.Console(), 1, 11), 30);  // the first entry selected
    test::ExpectMatchesGolden(platform::RenderText(pc.Console()), "help_index_page1",
                              "the main index page");
  }
}

TEST_F(Viewer, GoldenTopicScrolled) {
  // Three Downs scroll topic 7 by three lines before the keys run out.
  pc_.Type({kDown, kDown, kDown});
  Run([&] { RunTopicPage(state_, term_, 7); });
  test::ExpectMatchesGolden(platform::RenderText(pc_.Console()), "help_topic_scrolled",
                            "a topic page scrolled by three lines");
}

TEST_F(Viewer, GoldenPrintDialog) {
  pc_.Type({kDown});
  // First, index page 2 is drawn with the selection moved down once; its keys then run out and the
  // screen stays as it is.
  Run([&] { RunIndexPage(state_, term_, 2, 0); });
  pc_.Type({{'c', 46}});
  // The destination reply is ended, then the keys run out while the dialog waits for the
  // lines-per-page reply, so the dialog is captured over page 2 in that state.
  pc_.Text("tervalin-help.txt\r");
  Run([&] { RunPrintDialog(state_, term_, 2); });
  test::ExpectMatchesGolden(platform::RenderText(pc_.Console()), "help_print_dialog",
                            "the print dialog over index page 2");
}

TEST_F(Viewer, GoldenBanner) {
  // Draws the banner in form 1 straight onto the console, with no key handling involved.
  ShowBanner(pc_.Console(), 1);
  test::ExpectMatchesGolden(platform::RenderText(pc_.Console()), "help_banner",
                            "the banner in the viewer's form");
}

}  // namespace
}  // namespace tvl::help
