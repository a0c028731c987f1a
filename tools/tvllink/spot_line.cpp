/*
 * Turns one cluster line into a Spot. Trailing CR, LF and blanks are trimmed first. The "DX de "
 * head is then matched without regard to case, and the spotter is taken up to the first colon. The
 * next two blank-separated words must pass the frequency and call checks before the rest of the
 * line becomes the comment.
 */
#include "tvllink/spot_line.h"

#include "tvllink/checks.h"

namespace tvl::link {

namespace {

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// The next word after `at`, blanks skipped; `at` moves past it.
std::string_view NextWord(std::string_view line, size_t& at) {
  while (at < line.size() && Blank(line[at])) ++at;
  const size_t start = at;
  while (at < line.size() && !Blank(line[at])) ++at;
  // When only blanks remain the word is empty, and the checks then refuse it.
  return line.substr(start, at - start);
}

bool StartsWithDxDe(std::string_view line) {
  static constexpr std::string_view kHead = "DX DE ";
  if (line.size() < kHead.size()) return false;
  for (size_t i = 0; i < kHead.size(); ++i) {
    char c = line[i];
    // Only a to z are folded, so "dx de " and "Dx De " match; the blank after "DE" must be a
    // space, not a tab.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kHead[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Spot> ParseSpotLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || Blank(line.back()))) {
    line.remove_suffix(1);
  }
  if (!StartsWithDxDe(line)) return std::nullopt;
  line.remove_prefix(6);
  // The spotter runs to the first colon (a skimmer writes "CALL-#:").
  const size_t colon = line.find(':');
  // A colon at 0 leaves no spotter, and one past 20 means this is not a spot line; "W3LPL:" gives
  // 5.
  if (colon == std::string_view::npos || colon == 0 || colon > 20) return std::nullopt;
  Spot s;
  s.spotter = std::string(line.substr(0, colon));
  size_t at = colon + 1;
  const std::string_view frequency = NextWord(line, at);
  const std::string_view call = NextWord(line, at);
  const auto khz = CheckedKilohertz(frequency);
  const auto checked = CheckedCall(call);
  if (!khz || !checked) return std::nullopt;
  s.khz = *khz;
  s.frequency = std::string(frequency);
  s.call = *checked;
  while (at < line.size() && Blank(line[at])) ++at;
  s.comment = std::string(line.substr(at));
  return s;
}

}  // namespace tvl::link
