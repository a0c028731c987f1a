// The keyword table and its first-letter index, and the classification of every keyword.

#include "commands/keyword_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/parser.h"
#include "core/system.h"

namespace tvl::commands {
namespace {

// The keywords of codes 2 to 142 in table order, written out independently of the table.
constexpr const char* kExpectedKeywords =
    "387 ? BLANK CITY CLINE CLOCK CNLINK COL CON COUNTR CSET CALL DARK DATAF DATECH DEBUG "
    "DRAWA DRAWC DRAWFC DRAWL DST EGA ELE ECOLOR EMOUSE EQUI EXEC EXTERN FAST FCOLOR FMOUSE "
    "FONT-E FONT-M FONT-S FONT-T FONTLO FONT-X FORCEM FLICK FULL F GLINC GLSPE GRID HAMDB HAM "
    "HALT HELP HIDECH HIDELL HIDEMN HOTMOU HTA HTS I LIGHT LINE LLCO MAINMA MAPCEN MAP MARKLI "
    "MARK MCOLOR MODE MOON MOUSER MOUSES MOUSEX NAUTIC NOBLIN NOCITY NOCON NOCOPY NODAY "
    "NODISP NOFILL NOFLAS NOGRID NOHAM NOHT NOLINE NOMAP NOMARK NOMON NONE NORAM NORM NOSCR "
    "NOSEC NOVMS PAL PCZONE PLOT POSMN PS2BUG QUIET QUIT REM REV RANDOM REPEAT R SCREEN "
    "SCRIPT SHOWCH SHOWDA SHOWLL SHOWMN SHOWMO SHOWSE SHOWSV SHOWVG SHOWZO SLOW SOUND SPIXEL "
    "STATUT SUNA SUNL SUN SVGA TEXTBG TEXT TIMEB TIME TLINC TLMASK TLSPE TWIL T USERAM U VGA "
    "V WCGLOB YEAR2 YEAR4 ZONE ZOOMBU ZOOMST";

std::vector<std::string> ExpectedKeywords() {
  std::istringstream in(kExpectedKeywords);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string EntryText(int code) {
  const KeywordEntry& e = kKeywordTable[static_cast<std::size_t>(code)];
  return std::string(e.begin(), e.end());
}

// Each expected word is padded with spaces to the six-character entry width before it is compared;
// for example "F" at code 42 must read as "F" followed by five spaces.
TEST(KeywordTable, EntriesMatchTheCodeList) {
  const std::vector<std::string> expected = ExpectedKeywords();
  ASSERT_EQ(expected.size(), 141u);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // Code 2 is the first keyword, so word k of the list sits at code k + 2.
    const int code = static_cast<int>(k) + 2;
    std::string padded = expected[k];
    padded.resize(6, ' ');
    EXPECT_EQ(EntryText(code), padded) << "code " << code;
  }
  // Codes 0 and 1 hold all-NUL entries and code 143 holds spaces; these are the slots just outside
  // the 141 keywords.
  EXPECT_EQ(EntryText(0), std::string(6, '\0'));
  EXPECT_EQ(EntryText(1), std::string(6, '\0'));
  EXPECT_EQ(EntryText(143), std::string(6, ' '));
}

// ExecuteLine returns the keyword code and also leaves it in result.code. The same System is
// reused for every line, so both checks must be met on each call and not only on the first.
TEST(KeywordTable, EveryKeywordClassifiesAsItsCode) {
  const std::vector<std::string> expected = ExpectedKeywords();
  System sys;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const int code = static_cast<int>(k) + 2;
    EXPECT_EQ(ExecuteLine(sys, expected[k], false), code) << expected[k];
    EXPECT_EQ(sys.commands.result.code, code) << expected[k];
    // Lower case matches too: only the key is upper-cased.
    std::string lower = expected[k];
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ExecuteLine(sys, lower, false), code) << lower;
    // The buffer keeps the line exactly as given (here in lower case), which shows that matching
    // upper-cases a copy of the key and not the stored line.
    EXPECT_EQ(sys.commands.buffer, lower);
  }
}

// For each character from '0' to 'Z', the index slot c - '0' holds the code of the first keyword
// that begins with c, or 0 if none does. For example, 'D' maps to 14 because DARK follows CALL at
// 13. Characters such as '1' or 'A', which start no keyword, must give 0.
TEST(KeywordTable, FirstLetterIndexHasTheListedValues) {
  const std::vector<std::pair<char, int>> listed = {
      {'3', 2},   {'?', 3},   {'B', 4},   {'C', 5},   {'D', 14},  {'E', 23},  {'F', 30}, {'G', 43},
      {'H', 46},  {'I', 56},  {'L', 57},  {'M', 60},  {'N', 71},  {'P', 93},  {'Q', 98}, {'R', 100},
      {'S', 105}, {'T', 124}, {'U', 133}, {'V', 135}, {'W', 137}, {'Y', 138}, {'Z', 140}};
  for (char c = '0'; c <= 'Z'; ++c) {
    int expected = 0;
    for (auto [ch, code] : listed) {
      if (ch == c) expected = code;
    }
    EXPECT_EQ(kFirstLetterIndex[static_cast<std::size_t>(c - '0')], expected) << c;
  }
}

// KeywordCode can be evaluated at compile time, so static_assert checks it. KeywordLength counts
// the keyword without its padding, so TEXT gives 4, not 6. Codes that are not keywords give 0.
TEST(KeywordTable, KeywordCodeAndLength) {
  static_assert(KeywordCode("387") == 2);
  static_assert(KeywordCode("MAPCEN") == 61);
  static_assert(KeywordCode("ZOOMST") == 142);
  EXPECT_EQ(KeywordLength(KeywordCode("F")), 1);
  EXPECT_EQ(KeywordLength(KeywordCode("FONT-X")), 6);
  EXPECT_EQ(KeywordLength(KeywordCode("TEXT")), 4);
  EXPECT_EQ(KeywordLength(0), 0);
  EXPECT_EQ(KeywordLength(1), 0);
  EXPECT_EQ(KeywordLength(143), 0);
}

// Longer words match the first keyword, in table order, that is a prefix of their first six
// characters; abbreviations match nothing.
TEST(KeywordTable, PrefixMatching) {
  struct Case {
    const char* line;
    int code;
  };
  // The cases trace the rule through the table. "COLOUR 30512" gives 9 because COL precedes CON.
  // "MAP3" gives 62 because MAPCEN is not a prefix of it but MAP is. "USER" gives 134 because
  // USERAM is longer than the word, but U is a prefix. "GR" gives 0 because no keyword is a prefix
  // of it. "3870" gives 2 because 387 is a prefix.
  const Case cases[] = {
      {"MAPPING", 62},     {"NORMAL", 89},     {"COLOR", 9},      {"COLOUR 30512", 9},
      {"CONTINUE", 10},    {"COUNTRIES", 11},  {"GRIDS", 45},     {"grid", 45},
      {"GR", 0},           {"MA", 0},          {"MAPCENTER", 61}, {"MAPCEN", 61},
      {"MAP3", 62},        {"TEXTBGX", 124},   {"TEXTX", 125},    {"TEXB", 132},
      {"USERAM", 133},     {"USER", 134},      {"VGA", 135},      {"VG", 136},
      {"FONT-Q", 42},      {"FONTLOAD x", 37}, {"FO", 42},        {"HAMBURG", 47},
      {"TIMEBASE", 126},   {"TIMES", 127},     {"SUNLIGHT", 121}, {"SUNDAY", 122},
      {"SU", 0},           {"NO", 0},          {"NOTHING", 0},    {"ZOO", 0},
      {"ZOOMBUTTON", 141}, {"A", 0},           {"KEY", 0},        {"Jan", 0},
      {"OPEN", 0},         {"XYZ", 0},         {"0", 0},          {"386", 0},
      {"3870", 2},         {"??", 3},          {"[", 0},          {"]", 0},
      {"_GRID", 0},        {"@", 0},           {"-GRID", 0},      {"\x80GRID", 0},
  };
  System sys;
  for (const Case& c : cases) {
    EXPECT_EQ(ExecuteLine(sys, c.line, false), c.code) << c.line;
  }
}

}  // namespace
}  // namespace tvl::commands
