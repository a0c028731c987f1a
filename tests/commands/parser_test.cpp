// Parse and ExecuteLine: comments, the empty line, the numeric suffix of F, T and U, the
// refused CSET, the difference between classifying and executing, and the dispatch table.

#include "commands/parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"

namespace tvl::commands {
namespace {

struct ParseCase {
  const char* line;
  bool execute;
  int code;
  const char* buffer_after;  // the command buffer after parsing
};

// The rows pin down these rules. An empty line or a comment-only line gives 1 in both modes, and a
// leading blank gives 0. A comment is cut at '{'. Keywords ignore case, and a longer word such as
// "GRIDS" still matches, but "GR" is too short. For T, F and U, a suffix the handler refuses gives
// 0 when executing, while classifying alone still gives the keyword's code (e.g. "T 930815": 0
// executed, 132 classified).
TEST(Parse, EdgeCases) {
  const ParseCase cases[] = {
      {"", false, 1, ""},
      {"", true, 1, ""},
      {" ", true, 0, " "},
      {"      GRID", true, 0, "      GRID"},
      {"{", false, 1, ""},
      {"{ a comment", true, 1, ""},
      {"GRID { turn the grid on", true, 45, "GRID "},
      {"GRID{x}", false, 45, "GRID"},
      {"grid", true, 45, "grid"},
      {"GRIDS", true, 45, "GRIDS"},
      {"GR", true, 0, "GR"},
      {"T930815", true, 132, "T930815"},
      {"T930815   ", true, 132, "T930815"},
      {"T 930815", true, 0, "T 930815"},
      {"T 930815", false, 132, "T 930815"},
      {"t930815", true, 132, "t930815"},
      {"T", true, 0, "T"},
      {"T", false, 132, "T"},
      {"T93-08", true, 0, "T93-08"},
      {"F-1.5", true, 42, "F-1.5"},
      {"F.25", true, 42, "F.25"},
      {"F+1", true, 0, "F+1"},
      {"F+1", false, 42, "F+1"},
      {"F1.2.3", true, 0, "F1.2.3"},
      {"FOO", true, 0, "FOO"},
      {"FOO", false, 42, "FOO"},
      {"FAST", true, 30, "FAST"},
      {"U5", true, 134, "U5"},
      {"U 5", true, 0, "U 5"},
      {"U5 {seconds", true, 134, "U5"},
      {"USERAM", true, 133, "USERAM"},
      {"MAPCENTER 10/20", false, 61, "MAPCENTER 10/20"},
      {"MAP 10/20", false, 62, "MAP 10/20"},
      {"[", true, 0, "["},
      {"A", true, 0, "A"},
      {"?", false, 3, "?"},
      {"CSET 1", false, 12, "CSET 1"},
  };
  // A fresh System for each row, so no code, buffer or setting from an earlier row can affect this
  // one.
  for (const ParseCase& c : cases) {
    System sys;
    // The returned code and the one kept in result.code must agree in both modes.
    EXPECT_EQ(ExecuteLine(sys, c.line, c.execute), c.code)
        << '"' << c.line << "\" execute=" << c.execute;
    EXPECT_EQ(sys.commands.result.code, c.code) << c.line;
    EXPECT_EQ(sys.commands.buffer, c.buffer_after) << c.line;
  }
}

// The number after the keyword letter is kept whole, so a trailing point ("F5." gives 5.0) and a
// missing leading digit ("F.25" gives 0.25) both read as decimals.
TEST(Parse, NumericSuffixIsKeptForTheHandler) {
  const std::pair<const char*, double> cases[] = {
      {"F-1.5", -1.5}, {"F.25", 0.25}, {"F5.", 5.0}, {"U30", 30.0}, {"T930815", 930815.0}};
  for (auto [line, value] : cases) {
    System sys;
    ExecuteLine(sys, line, true);
    EXPECT_DOUBLE_EQ(sys.commands.suffix_number, value) << line;
  }
}

// While the map's colour set is in force, CSET gives 0 even when only classified. Once the flag is
// cleared, classifying gives 12, so the check is made before the handler would run.
TEST(Parse, CsetIsRefusedWhileTheMapsColourSetIsInForce) {
  System sys;
  sys.maps.colour_set_in_force = true;
  EXPECT_EQ(ExecuteLine(sys, "CSET", false), 0);
  EXPECT_EQ(ExecuteLine(sys, "CSET", true), 0);
  sys.maps.colour_set_in_force = false;
  EXPECT_EQ(ExecuteLine(sys, "CSET", false), 12);
}

// Classifying sets result.code and strips the comment from the buffer, but the working shading
// settings keep their defaults. Only the executing call reverses the shading and shifts the sun by
// 180.
TEST(Parse, ClassifyingChangesNothingButTheBuffer) {
  System sys;
  ExecuteLine(sys, "REV { night where day is", false);
  EXPECT_EQ(sys.commands.result.code, KeywordCode("REV"));
  EXPECT_EQ(sys.commands.working.shading_mode, kShadeNormal);
  EXPECT_EQ(sys.commands.working.sun_shift, 0);
  EXPECT_EQ(sys.commands.buffer, "REV ");

  ExecuteLine(sys, "REV { night where day is", true);
  EXPECT_EQ(sys.commands.working.shading_mode, kShadeReversed);
  EXPECT_EQ(sys.commands.working.sun_shift, 180);
}

// The handler never sees the "7" after '{', so the single value 5 sets both spacings.
TEST(Parse, CommentIsGoneForTheHandler) {
  System sys;
  ExecuteLine(sys, "LINE 5 {7", true);
  EXPECT_EQ(sys.commands.working.latitude_spacing, 5);
  EXPECT_EQ(sys.commands.working.longitude_spacing, 5);
}

// Register 16 makes the PAL handler refuse the line, so ExecuteLine and result.code give 0 while
// the rejected flag stays false. The same line only classified still counts as PAL, and register
// 15 is accepted.
TEST(Parse, RejectedCommandYieldsZero) {
  System sys;
  EXPECT_EQ(ExecuteLine(sys, "PAL 16/1/1/1", true), 0);
  EXPECT_EQ(sys.commands.result.code, 0);
  EXPECT_FALSE(sys.commands.rejected);
  // Only classifying does not run the handler, so the line is a PAL line.
  EXPECT_EQ(ExecuteLine(sys, "PAL 16/1/1/1", false), KeywordCode("PAL"));
  EXPECT_EQ(ExecuteLine(sys, "PAL 15/1/1/1", true), KeywordCode("PAL"));
}

// "REM " plus 300 x's is 304 characters, and only the first 160 survive.
TEST(ExecuteLine, CutsTheLineTo160Characters) {
  System sys;
  std::string line = "REM " + std::string(300, 'x');
  EXPECT_EQ(ExecuteLine(sys, line, true), KeywordCode("REM"));
  EXPECT_EQ(sys.commands.buffer.size(), 160u);
  EXPECT_EQ(sys.commands.buffer, line.substr(0, 160));

  // A buffer filled past its limit by hand is cut too.
  sys.commands.buffer = "LINE 7" + std::string(200, ' ') + "/3";
  EXPECT_EQ(Parse(sys, true), KeywordCode("LINE"));
  EXPECT_EQ(sys.commands.buffer.size(), 160u);
  EXPECT_EQ(sys.commands.working.latitude_spacing, 7);
}

// Each of these keywords classifies to a real keyword code with no dispatch entry, and executing
// still returns that code rather than 0. The unknown code, the empty-line code and the last table
// slot have no handler either.
TEST(Dispatch, CommandsAcceptedWithNoEffectHaveNoHandler) {
  const char* no_effect[] = {"CLOCK",  "DEBUG", "ELE",    "EQUI",   "EXEC",  "FLICK",
                             "HIDECH", "MODE",  "NOCOPY", "NODISP", "NOSCR", "PLOT",
                             "PS2BUG", "REM",   "SCREEN", "SHOWCH", "SPIXEL"};
  const DispatchTable& table = Dispatch();
  for (const char* keyword : no_effect) {
    System sys;
    uint8_t code = ExecuteLine(sys, keyword, false);
    ASSERT_GE(code, kFirstKeywordCode) << keyword;
    EXPECT_EQ(table[code], nullptr) << keyword;
    EXPECT_EQ(ExecuteLine(sys, keyword, true), code) << keyword;
  }
  EXPECT_EQ(table[kCodeUnknown], nullptr);
  EXPECT_EQ(table[kCodeEmptyLine], nullptr);
  EXPECT_EQ(table[kKeywordTableSize - 1], nullptr);
}

// Each keyword is classified first, and its code must then index a handler in the dispatch table.
TEST(Dispatch, DisplaySettingCommandsAreRegistered) {
  const char* registered[] = {"NORM", "REV",  "LLCO",  "PAL",    "SHOWMO",
                              "GRID", "TIME", "TIMEB", "FONT-X", "NOFLAS"};
  for (const char* keyword : registered) {
    System sys;
    EXPECT_NE(Dispatch()[ExecuteLine(sys, keyword, false)], nullptr) << keyword;
  }
}

}  // namespace
}  // namespace tvl::commands

namespace tvl::commands {
namespace {

// Malformed lines of every kind, executed: the parser and the handlers read them as well as
// they go and never step outside their data (the sanitizer build checks the second part).
TEST(Parse, ArbitraryLinesAreHandledSafely) {
  // The empty keyword lets some lines start with arbitrary characters instead of a command.
  const std::vector<std::string> keywords = {
      "",      "PAL",   "COL", "ECOLOR", "MCOLOR", "TLMASK", "LLCO", "SHOWMO", "SHOWDA",
      "TLSPE", "POSMN", "T",   "F",      "U",      "SUNL",   "MOON", "LINE"};
  // The alphabet holds separators, quotes, both braces, a tab, the bytes 0x01 and 0xFF, signs and
  // exponent letters.
  const std::string alphabet = "0123456789-./:'\" {}abcXYZ\t\x01\xff+eE";
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so every run replays the same 5000 lines.
  // Each call yields 15 bits (0 to 32767).
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  // One System serves all rounds, so whatever one line leaves behind meets the next line.
  System sys;
  for (int round = 0; round < 5000; ++round) {
    std::string line = keywords[next() % keywords.size()];
    // Lengths of 0 to 199 characters, plus the keyword, so many lines pass the 160-character cut.
    const std::size_t length = next() % 200;
    for (std::size_t i = 0; i < length; ++i) line.push_back(alphabet[next() % alphabet.size()]);
    const uint8_t code = ExecuteLine(sys, line, true);
    EXPECT_LE(code, kLastKeywordCode);
    EXPECT_EQ(sys.commands.result.code, code);
    EXPECT_LE(sys.commands.buffer.size(), State::kBufferLength);
    EXPECT_EQ(sys.commands.buffer.find('{'), std::string::npos);
  }
}

}  // namespace
}  // namespace tvl::commands
