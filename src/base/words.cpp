// The word splitter and number readers shared by the command language and the zone table.
// They only read the text they are given.

#include "base/words.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tvl::base {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNumberCharacter(char c) {
  return IsDigit(c) || c == '-' || c == '.';
}

}  // namespace

// Accepts an optional sign, digits with at most one point (at least one digit in all) and an
// optional exponent that must carry digits; the whole text must match, so an empty string, "." or
// "1e" gives nullopt, while "-.5" gives -0.5.
std::optional<double> ParseReal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissa_start = i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  // from_chars takes no leading "+", so the sign is applied here.
  std::string_view body = text.substr(mantissa_start);
  double value = 0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // A value outside the double range makes from_chars report an error, so it also gives nullopt.
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

// Rounds from the floor: 2.5 has lower 2, which is even, so it stays 2; -2.5 has lower -3, which
// is odd, so it becomes -2. NaN gives 0 and values beyond the int32 range saturate.
int32_t RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  double lower = std::floor(x);
  double fraction = x - lower;
  double rounded = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1;
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}

// Keeps only digits, '-' and '.' from the part after the (n-1)th '/' and before the nth, so for
// "5/1.5/x" with n = 2 it reads 1.5. Other characters are dropped, so "a1b2" reads as 12. missing
// is set and 0 returned when the collected text does not parse.
double NumberArgument(std::string_view line, int n, bool& missing) {
  std::string collection;
  int counter = n;
  for (char c : line) {
    if (c == '/') {
      --counter;
    } else if (counter == 1 && IsNumberCharacter(c)) {
      collection.push_back(c);
    }
  }
  std::optional<double> value = ParseReal(collection);
  missing = !value.has_value();
  return value.value_or(0.0);
}

// Words are numbered from 1; an index outside 1..kWordCount gives an empty string, or a blank from
// Preceding.
const std::string& WordTable::Word(int n) const {
  static const std::string kNone;
  if (n < 1 || n > kWordCount) return kNone;
  return words[static_cast<std::size_t>(n - 1)];
}

char WordTable::Preceding(int n) const {
  if (n < 1 || n > kWordCount) return ' ';
  return preceding[static_cast<std::size_t>(n - 1)];
}

// Blanks, control characters, ':' and '/' separate words, and a run of them counts as one. Bytes
// above 127 count as word characters. Once the last word is reached, later text is appended to it.
// Each word is cut at kWordLength.
void SplitWords(WordTable& table, std::string_view line) {
  for (std::string& word : table.words) word.clear();
  table.preceding.fill(' ');
  std::size_t w = 0;  // index of the word being filled (word w + 1)
  bool at_separator = true;
  char quote = 0;  // the quote character while inside quotes, else 0
  std::size_t rest_start = line.size();

  auto append = [&](char c) {
    if (table.words[w].size() < WordTable::kWordLength) table.words[w].push_back(c);
  };

  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c != quote)
        append(c);
      else
        quote = 0;
      at_separator = false;
    } else if (static_cast<unsigned char>(c) <= 32 || c == ':' || c == '/') {
      if (!at_separator && w + 1 < WordTable::kWordCount) ++w;
      at_separator = true;
    } else {
      append(c);
      if (at_separator) {
        // Records the character just before the word's first character, or a blank at the start of
        // the line.
        table.preceding[w] = i > 0 ? line[i - 1] : ' ';
        at_separator = false;
        if (w == 1) rest_start = i;
        // Clearing the word drops the quote just appended; up to the matching quote, which is also
        // dropped, separators are kept as text.
        if (c == '"' || c == '\'') {
          table.words[w].clear();
          quote = c;
        }
      }
    }
  }

  // The argument text runs from the first character of word 2 to the end of the line, without
  // trailing blanks; it is empty when there is no second word.
  std::string_view rest = line.substr(rest_start);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  table.argument_text.assign(rest.substr(0, WordTable::kArgumentTextLength));
}

// Groups of digits and points are divided by 1, 60, 3600 and so on in turn, so "12 30 S" gives
// -12.5. The last sign character seen sets the sign. Sign letters do not end a group, so "12S30"
// reads as the single group 1230.
double AngleValue(std::string_view text) {
  double sign = 1;
  long double sum = 0;
  int16_t divisor = 1;
  std::string group;
  auto end_group = [&] {
    if (group.empty()) return;
    // A divisor that has wrapped to 0 (the ninth group) adds nothing rather than dividing by 0.
    if (divisor != 0) sum += static_cast<long double>(ParseReal(group).value_or(0.0)) / divisor;
    divisor = static_cast<int16_t>(static_cast<uint16_t>(divisor * 60));
    group.clear();
  };
  for (char c : text) {
    if (IsDigit(c) || c == '.') {
      group.push_back(c);
    } else if (c == '-' || c == 'S' || c == 's' || c == 'W' || c == 'w') {
      sign = -1;
    } else if (c == 'N' || c == 'n' || c == 'E' || c == 'e') {
      sign = 1;
    } else {
      end_group();
    }
  }
  end_group();  // the blank appended to the text
  return static_cast<double>(sign * sum);
}

}  // namespace tvl::base
