// The shared readers: real-number reading, rounding, NumberArgument, SplitWords and
// AngleValue.

#include "base/words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tvl::base {
namespace {

TEST(ParseReal, AcceptedAndRefusedTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // An optional sign, digits with at most one point and at least one digit, then an optional
  // exponent that has digits, are accepted. Spaces, signs inside the number, stray letters and
  // "1e999", which exceeds double range, are refused.
  const Case cases[] = {
      {"12", 12.0},
      {"-1.5", -1.5},
      {"+1", 1.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5", -0.5},
      {"-5.", -5.0},
      {"007", 7.0},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"-0", -0.0},
      {"930815", 930815.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"-.", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1-2", std::nullopt},
      {"--1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"1a", std::nullopt},
      {"+-1", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<double> got = ParseReal(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (got) {
      // The comparison is exact. "-0" still passes against 0, because -0.0 == 0.0 for doubles.
      EXPECT_EQ(*got, *c.value) << c.text;
    }
  }
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  // Exact halves go to the even integer. Values beyond int32 clamp to its limits, and NaN gives 0.
  const std::pair<double, int32_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {7.0, 7},
      {-7.0, -7},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::nan(""), 0},
  };
  for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfEven(x), expected) << x;
}

TEST(NumberArgument, Cases) {
  struct Case {
    const char* line;
    int n;
    double value;
    bool missing;
  };
  // The cases show NumberArgument reading the nth number after the command word, with '/'
  // separating arguments. Digits may follow the letters directly ("MAP3"). Spaces inside an
  // argument join its digits ("1 2" gives 12). Trailing letters are dropped ("3a" gives 3). An
  // empty slot, a malformed number or an n below 1 reports missing with 0.
  const Case cases[] = {
      {"MAP 3", 1, 3, false},
      {"MAP3", 1, 3, false},
      {"LLCO 12/-4", 1, 12, false},
      {"LLCO 12/-4", 2, -4, false},
      {"LLCO 12/-4", 3, 0, true},
      {"MAP 3a", 1, 3, false},
      {"MAP 1 2", 1, 12, false},
      {"MAP", 1, 0, true},
      {"SUNA -0.5", 1, -0.5, false},
      {"SUNA .5", 1, 0.5, false},
      {"POSMN 10/20/15/-1", 4, -1, false},
      {"POSMN 10//15", 2, 0, true},
      {"POSMN 10//15", 3, 15, false},
      {"YEAR4", 1, 4, false},
      {"TLMASK 1-2", 1, 0, true},
      {"LINE 1.2.3", 1, 0, true},
      {"LINE /5", 1, 0, true},
      {"LINE /5", 2, 5, false},
      {"MAP 3", 0, 0, true},
      {"MAP 3", -1, 0, true},
  };
  for (const Case& c : cases) {
    // missing starts as the opposite of the expected value, so a call that never sets it fails the
    // check.
    bool missing = !c.missing;
    EXPECT_EQ(NumberArgument(c.line, c.n, missing), c.value) << c.line << " n=" << c.n;
    EXPECT_EQ(missing, c.missing) << c.line << " n=" << c.n;
  }
}

struct SplitCase {
  const char* line;
  std::vector<std::string> words;  // words 1, 2, ... (the rest empty)
  // One character per listed word. Words that are not listed are expected to have ' ' before them.
  std::string preceding;           // the character before each listed word
  const char* argument_text;
};

TEST(SplitWords, Cases) {
  // The cases show that space, tab, ':' and '/' separate words, and each word records the
  // separator before it. A double or single quote groups a word across separators and is itself
  // removed; an unclosed quote runs to the end of the line, and 'x'y joins to "xy". argument_text
  // is the line after the first word, without trailing spaces.
  const SplitCase cases[] = {
      {"", {}, "", ""},
      {"NORM", {"NORM"}, " ", ""},
      {"NORM   ", {"NORM"}, " ", ""},
      {"SHOWMO Jan Feb", {"SHOWMO", "Jan", "Feb"}, "   ", "Jan Feb"},
      {"  HTA 51:28:40N/0 7 W",
       {"HTA", "51", "28", "40N", "0", "7", "W"},
       "  ::/  ",
       "51:28:40N/0 7 W"},
      {"HAMDB  cty.dat   ", {"HAMDB", "cty.dat"}, "  ", "cty.dat"},
      {"FONTLO \"my font.fnt\" x", {"FONTLO", "my font.fnt", "x"}, "   ", "\"my font.fnt\" x"},
      {"A 'b:c/d' e", {"A", "b:c/d", "e"}, "   ", "'b:c/d' e"},
      {"A 'unclosed rest", {"A", "unclosed rest"}, "  ", "'unclosed rest"},
      {"A 'x'y z", {"A", "xy", "z"}, "   ", "'x'y z"},
      {"A ''", {"A", ""}, "  ", "''"},
      {"A\tB", {"A", "B"}, " \t", "B"},
      {"ZONE CET/+1/CEST", {"ZONE", "CET", "+1", "CEST"}, "  //", "CET/+1/CEST"},
  };
  for (const SplitCase& c : cases) {
    WordTable t;
    // A stale entry is planted so the test checks that SplitWords clears words the new line does
    // not fill.
    t.words[5] = "stale";
    SplitWords(t, c.line);
    for (int n = 1; n <= WordTable::kWordCount; ++n) {
      std::size_t k = static_cast<std::size_t>(n - 1);
      std::string expected = k < c.words.size() ? c.words[k] : "";
      EXPECT_EQ(t.Word(n), expected) << c.line << " word " << n;
      char before = k < c.preceding.size() ? c.preceding[k] : ' ';
      EXPECT_EQ(t.Preceding(n), before) << c.line << " word " << n;
    }
    EXPECT_EQ(t.argument_text, c.argument_text) << c.line;
  }
}

TEST(SplitWords, WordsBeyondTheTwentiethJoinTheTwentieth) {
  std::string line;
  // 23 words. Words 20 to 23 are joined into the twentieth, with their separators dropped.
  for (int i = 1; i <= 23; ++i) line += "w" + std::to_string(i) + " ";
  WordTable t;
  SplitWords(t, line);
  EXPECT_EQ(t.Word(1), "w1");
  EXPECT_EQ(t.Word(19), "w19");
  EXPECT_EQ(t.Word(20), "w20w21w22w23");
  EXPECT_EQ(t.Preceding(20), ' ');
  EXPECT_EQ(t.Word(21), "");
  EXPECT_EQ(t.Word(0), "");
}

TEST(SplitWords, WordsKeep31CharactersAndArgumentText50) {
  std::string long_word(40, 'a');
  long_word[35] = 'z';
  std::string rest(60, 'b');
  WordTable t;
  // The 'z' at index 35 lies beyond the 31-character cut, so word 2 is all 'a'. argument_text is
  // cut to 50 characters, not to the line without its trailing spaces.
  SplitWords(t, "X " + long_word + " " + rest + "   ");
  EXPECT_EQ(t.Word(2), std::string(31, 'a'));
  EXPECT_EQ(t.Word(3), std::string(31, 'b'));
  EXPECT_EQ(t.argument_text, (long_word + " " + rest).substr(0, 50));
  EXPECT_EQ(t.argument_text.size(), 50u);

  // A quoted word is cut the same way.
  SplitWords(t, "X \"" + std::string(40, 'q') + "\" y");
  EXPECT_EQ(t.Word(2), std::string(31, 'q'));
  EXPECT_EQ(t.Word(3), "y");
}

TEST(AngleValue, Cases) {
  const double greenwich = 51.0 + 28.0 / 60 + 40.0 / 3600;
  const double seven_minutes = 7.0 / 60;
  struct Case {
    const char* text;
    double value;
  };
  // Groups are split by space, ':' or '/', and group k is divided by 1, 60 or 3600 in turn. N and
  // E make the value positive and S and W make it negative, and the last sign letter wins. A
  // leading '-' negates the value. A '-' inside a group does not split it, so "51-28" reads as the
  // digits 5128, negated.
  const Case cases[] = {
      {"51 28 40 N", greenwich},
      {"51:28:40", greenwich},
      {"51/28/40", greenwich},
      {"51 28 40 S", -greenwich},
      {"S51 28 40", -greenwich},
      {"51.4778", 51.4778},
      {"0 7 W", -seven_minutes},
      {"-0 7", -seven_minutes},
      {"0 7 w e", seven_minutes},  // the last sign letter wins
      {"-0 7 n", seven_minutes},
      {"1 0 0 19392", 2.0},     // a fourth group is divided by 19392
      {"0 0 0 0 16128", -1.0},  // a fifth group is divided by -16128
      {"", 0.0},
      {"   ", 0.0},
      {"12", 12.0},
      {"12.5.1 30", 0.5},  // an invalid group counts as 0
      {"51-28", -5128.0},  // a sign letter does not end a group
      {"-12 30", -12.5},
      {"1 1 1 1 1 1 1 1 1 1", 0.0},  // checked below against the wrapped divisors
  };
  // The bound k + 1 skips the last case, whose value is checked against the full divisor sum
  // below.
  for (std::size_t k = 0; k + 1 < std::size(cases); ++k) {
    EXPECT_NEAR(AngleValue(cases[k].text), cases[k].value, 1e-12) << cases[k].text;
  }
  // Ten groups of 1: divisors 1, 60, 3600, 19392, -16128, 15360, 4096, -16384, then 0 twice
  // (the wrapped divisor reaches 0, and those groups add nothing).
  const double expected = 1 + 1.0 / 60 + 1.0 / 3600 + 1.0 / 19392 - 1.0 / 16128 + 1.0 / 15360 +
                          1.0 / 4096 - 1.0 / 16384;
  EXPECT_NEAR(AngleValue("1 1 1 1 1 1 1 1 1 1"), expected, 1e-12);
}

}  // namespace
}  // namespace tvl::base
