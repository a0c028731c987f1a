/*
 * Turns one overlay line into a PlaceRecord. IsPlaceLine screens the line, SplitWords cuts it into
 * numbered words, words 1 and 2 give the position and the next words up to an option word make the
 * name. ApplyOptions then sets the side, font, colour and flags from the letters after the "!".
 */
#include "overlay/place_record.h"

#include "base/words.h"
#include "zones/zone_table.h"

namespace tvl::overlay {

namespace {

constexpr std::size_t kNameMax = 80;

// Applies the option letters after "!" (upper case only; other characters are ignored).
void ApplyOptions(std::string_view letters, const PlaceDefaults& defaults, PlaceRecord& p) {
  for (char c : letters) {
    if (c >= '0' && c <= '9') {
      const uint8_t d = static_cast<uint8_t>(c - '0');
      // A digit that follows a colour of 1 makes a two-digit colour: "!15" first sets 1, then 10 +
      // 5 = 15, while "!5" alone gives 5.
      p.colour = p.colour == 1 ? static_cast<uint8_t>(10 + d) : d;
      continue;
    }
    switch (c) {
      case 'A':
        p.side = kAbove;
        break;
      case 'B':
        p.side = kBelow;
        break;
      case 'L':
        p.side = kLeft;
        break;
      case 'R':
        p.side = kRight;
        break;
      case 'D':
      case 'M':
        p.font_slot = 2;
        break;
      case 'E':
        p.font_slot = 0;
        break;
      case 'S':
        p.font_slot = 1;
        break;
      case 'T':
        p.font_slot = 3;
        break;
      case 'X':
        // Without the extra font, X leaves the slot as it was.
        if (defaults.extra_font_loaded) p.font_slot = 4;
        break;
      case 'W':
        p.colour = 7;
        break;
      case 'Y':
        p.colour = 5;
        break;
      case 'N':
        p.cross_only_when_forced = true;
        break;
      case 'Z':
        p.country = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool IsPlaceLine(std::string_view line) {
  return !line.empty() && static_cast<unsigned char>(line[0]) < ':';
}

std::optional<PlaceRecord> ReadPlaceRecord(std::string_view line, const PlaceDefaults& defaults,
                                           const zones::State& zones) {
  if (!IsPlaceLine(line)) return std::nullopt;
  base::WordTable w;
  base::SplitWords(w, line);
  PlaceRecord p;
  p.font_slot = defaults.font_slot;
  p.lat_deg = base::AngleValue(w.Word(1));
  p.lon_deg = base::AngleValue(w.Word(2));

  int n = 3;
  // The name stops at an empty word, at the last word the table holds, or at a word beginning with
  // "!". Each name word after the first is joined with Preceding(n) in front of it.
  for (; n <= base::WordTable::kWordCount && !w.Word(n).empty(); ++n) {
    const std::string& word = w.Word(n);
    if (word[0] == '!') break;
    if (n > 3) p.name += w.Preceding(n);
    p.name += word;
  }
  if (p.name.size() > kNameMax) p.name.resize(kNameMax);

  // An option word exists only when the loop stopped on a "!" word, and the zone comes from the
  // word right after it.
  if (n <= base::WordTable::kWordCount && !w.Word(n).empty()) {
    ApplyOptions(std::string_view(w.Word(n)).substr(1), defaults, p);
    std::string_view zone = w.Word(n + 1);
    if (!zone.empty()) {
      p.time_mode = 1;
      if (zone[0] == '*') {
        p.time_mode = 2;
        zone.remove_prefix(1);
      }
      p.zone = static_cast<uint8_t>(zones::FindZone(zones, zone));
    }
  }
  return p;
}

}  // namespace tvl::overlay
