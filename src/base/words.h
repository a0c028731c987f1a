#pragma once
// The word splitter and the number readers that the command language and the zone table
// share: the n-th number of a line (`NumberArgument`), the word splitter (`SplitWords`) with
// its word table and `argument text`, and the sexagesimal angle reader (`AngleValue`). Also
// the two small number helpers they rest on: reading a real number the way the command
// language accepts one, and rounding to the nearest integer with halves to the even
// neighbour.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvl::base {

// Reads `text` as a real number. Accepted: an optional "+" or "-", digits with at most one
// decimal point and at least one digit on either side of it ("12", "-1.5", ".5", "5.",
// "-.5"), then an optional exponent ("E" or "e", an optional sign, at least one digit). No
// blanks anywhere. Anything else, the empty text and values beyond the range of a double are
// not a number.
std::optional<double> ParseReal(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The result is a 32-bit integer: values beyond its range saturate, NaN gives 0.
int32_t RoundHalfEven(double x);

// The n-th numeric argument (n from 1) of `line`: the "-", "." and digit characters between
// the (n-1)-th and the n-th "/" run together and read as a real number. Argument 1 is
// everything before the first "/", keyword included. `missing` is set, and the result is 0.0,
// when nothing was collected or it is not a number.
double NumberArgument(std::string_view line, int n, bool& missing);

// The word table that SplitWords fills.
struct WordTable {
  static constexpr int kWordCount = 20;
  static constexpr std::size_t kWordLength = 31;
  static constexpr std::size_t kArgumentTextLength = 50;

  std::array<std::string, kWordCount> words;  // word n is words[n - 1]
  std::array<char, kWordCount> preceding{};   // the character that stood just before each word
  std::string argument_text;                  // the line after the first word, at most 50 chars

  // Word n (from 1); empty for n outside 1..20.
  const std::string& Word(int n) const;
  // The character before word n (from 1); a blank for n outside 1..20.
  char Preceding(int n) const;
};

// Splits `line` into words. Characters of code 32 or less, ":" and "/" separate words; a
// word that begins with a double or single quote runs to the matching quote (separators
// included, quotes left out). Words beyond the 20th are appended to the 20th; a word keeps
// at most 31 characters. `argument text` is the line from the start of word 2 to its end,
// trailing blanks removed, cut to 50 characters.
void SplitWords(WordTable& table, std::string_view line);

// The signed value of a sexagesimal number such as "51 28 40 N", "51:28:40" or "-0 7".
// Groups of digits and "." are divided by 1, 60, 3600, ... (the divisor is a 16-bit integer
// and wraps, so a fourth group is divided by 19392); "-", "S", "W" (either case) make the
// value negative and "N", "E" positive, the last one wins wherever it stands.
double AngleValue(std::string_view text);

}  // namespace tvl::base
