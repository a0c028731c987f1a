#pragma once
// One place of an overlay file: a line that is not a command and begins with a character
// below ":" (a digit, a sign, a point or a blank). "lat long name words !options ZONE":
// the name runs up to the first word that begins with "!", the option letters follow the
// "!", and the word after the option word names a time zone ("*ZONE" also shows the zone's
// abbreviation).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvl::zones {
struct State;
}

namespace tvl::overlay {

// Where a label may go around its cross.
enum LabelSide : uint8_t { kAnySide = 0, kRight = 1, kLeft = 2, kBelow = 3, kAbove = 4 };

struct PlaceRecord {
  double lat_deg = 0;
  double lon_deg = 0;
  std::string name;  // at most 80 characters
  uint8_t colour = 7;
  uint8_t font_slot = 2;
  LabelSide side = kAnySide;
  bool cross_only_when_forced = false;  // option N
  bool country = false;                 // option Z
  uint8_t time_mode = 0;                // 0 no clock, 1 clock, 2 clock and zone abbreviation
  uint8_t zone = 0;                     // zone table entry of the clock (0: "GMT")
};

// What a place takes when its record does not say otherwise.
struct PlaceDefaults {
  uint8_t font_slot = 2;           // the `font choice`
  bool extra_font_loaded = false;  // option X selects slot 4 only then
};

// True when `line` is a place record by its first character.
bool IsPlaceLine(std::string_view line);

// Reads a place record; nullopt when the line is not one. Numbers that do not read give 0,
// a zone word that is not in the table gives entry 0 with the clock still on.
std::optional<PlaceRecord> ReadPlaceRecord(std::string_view line, const PlaceDefaults& defaults,
                                           const zones::State& zones);

}  // namespace tvl::overlay
