/*
 * Checks a date and time edited over a prefilled text. ReadTimeEdit first requires every non-digit
 * of the prefilled text to be unchanged at its position. It then splits the edit into words and
 * takes the first six as year to second, each checked by WholeNumber against the limit tables
 * below.
 */
#include "commands/time_prompt.h"

#include <array>
#include <cstdint>

#include "base/words.h"

namespace tvl::commands {

namespace {

// Year, month, day, hour, minute, second: the order of the words in the text.
constexpr std::array<long, 6> kMinimum{1, 1, 1, 0, 0, 0};
constexpr std::array<long, 6> kMaximum{9999, 12, 31, 23, 59, 59};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A word of digits only, within [minimum, maximum].
std::optional<long> WholeNumber(std::string_view word, long minimum, long maximum) {
  // At most nine digits, so the value stays below a billion and fits a 32-bit long without
  // overflow.
  if (word.empty() || word.size() > 9) return std::nullopt;
  long value = 0;
  for (const char c : word) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < minimum || value > maximum) return std::nullopt;
  return value;
}

}  // namespace

std::optional<astro::DateTimeRecord> ReadTimeEdit(std::string_view prefilled,
                                                  std::string_view edited) {
  for (size_t i = 0; i < prefilled.size(); ++i) {
    if (IsDigit(prefilled[i])) continue;
    // An edit shorter than the prefilled text reads as spaces there, so a trailing space separator
    // may be cut off but no other separator may.
    const char now = i < edited.size() ? edited[i] : ' ';
    if (now != prefilled[i]) return std::nullopt;
  }
  base::WordTable words;
  base::SplitWords(words, edited);
  std::array<long, 6> v{};
  for (int k = 0; k < 6; ++k) {
    const auto n = WholeNumber(words.Word(k + 1), kMinimum[k], kMaximum[k]);
    if (!n) return std::nullopt;
    v[k] = *n;
  }
  astro::DateTimeRecord r;
  r.year = static_cast<uint16_t>(v[0]);
  r.month = static_cast<uint16_t>(v[1]);
  r.day = static_cast<uint16_t>(v[2]);
  r.hour = static_cast<uint16_t>(v[3]);
  r.minute = static_cast<uint16_t>(v[4]);
  r.second = static_cast<uint16_t>(v[5]);
  return r;
}

}  // namespace tvl::commands
