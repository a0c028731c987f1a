/*
 * Maps a map file's trailer record to sixteen fields, each 8 bytes: a length byte followed by
 * kFieldChars characters. field(k) gives the stored order, and ParseTrailer and SerializeTrailer
 * walk it. The other functions turn field texts into numbers, titles, tags, pixel pairs and
 * margins and back. When a field is malformed, the readers give nullopt, 0, an empty text or a
 * fixed default rather than failing.
 */
#include "maps/map_trailer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tvl::maps {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// An unsigned decimal integer with optional leading blanks and nothing else.
std::optional<int32_t> UnsignedText(std::string_view text) {
  // Blanks are allowed only before the digits. " 12" gives 12, while "12 ", "-3", "" and all-blank
  // text give nullopt.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string ShortField::text() const {
  // A length byte read from a file can exceed kFieldChars, so it is capped here.
  return std::string(chars.data(), std::min<size_t>(length, kFieldChars));
}

void ShortField::set(std::string_view value) {
  const size_t n = std::min(value.size(), kFieldChars);
  length = static_cast<uint8_t>(n);
  // Unused characters become blanks, so a serialized short value is blank-padded.
  chars.fill(' ');
  std::copy_n(value.begin(), n, chars.begin());
}

ShortField& MapTrailer::field(int k) {
  // The non-const overload reuses the const switch so both share one field order.
  return const_cast<ShortField&>(static_cast<const MapTrailer&>(*this).field(k));
}

const ShortField& MapTrailer::field(int k) const {
  switch (k) {
    case 0:
      return projection_name;
    case 1:
      return north_bound;
    case 2:
      return south_bound;
    case 3:
      return west_bound;
    case 4:
      return east_bound;
    case 5:
      return first_projection_parameter;
    case 6:
      return second_projection_parameter;
    case 7:
      return third_projection_parameter;
    case 8:
      return fourth_projection_parameter;
    case 9:
      return globe_centre;
    case 10:
      return globe_size_factor;
    case 11:
      return margin_tag;
    case 12:
      return resolution_tag;
    case 13:
      return title_1;
    case 14:
      return title_2;
    // Every k outside 0..14, including 15, gives title_3.
    default:
      return title_3;
  }
}

MapTrailer ParseTrailer(std::span<const uint8_t, kTrailerSize> record) {
  MapTrailer trailer;
  for (int k = 0; k < 16; ++k) {
    ShortField& f = trailer.field(k);
    const size_t base = static_cast<size_t>(k) * 8;
    // The raw length byte is kept even when it exceeds kFieldChars. text() caps it, while
    // LoaderTitle, ResolutionTag and the tag readers check it.
    f.length = record[base];
    for (size_t i = 0; i < kFieldChars; ++i) f.chars[i] = static_cast<char>(record[base + 1 + i]);
  }
  return trailer;
}

std::optional<MapTrailer> ParseTrailerAt(std::span<const uint8_t> file, size_t offset) {
  // offset is compared first so that file.size() - offset cannot wrap around.
  if (offset > file.size() || file.size() - offset < kTrailerSize) return std::nullopt;
  return ParseTrailer(file.subspan(offset).first<kTrailerSize>());
}

std::array<uint8_t, kTrailerSize> SerializeTrailer(const MapTrailer& trailer) {
  std::array<uint8_t, kTrailerSize> record{};
  for (int k = 0; k < 16; ++k) {
    const ShortField& f = trailer.field(k);
    const size_t base = static_cast<size_t>(k) * 8;
    record[base] = f.length;
    for (size_t i = 0; i < kFieldChars; ++i)
      record[base + 1 + i] = static_cast<uint8_t>(f.chars[i]);
  }
  return record;
}

// Accepts leading blanks, an optional sign, digits with an optional fraction and an optional
// exponent, and nothing after them. "  -12.5" gives -12.5, while "1e", "3 " and "." give 0.
double NumberText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A '+' is dropped because std::from_chars does not accept a leading plus sign.
    if (text[i] == '-') number += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    size_t exponent_digits = 0;
    while (i < text.size() && IsDigit(text[i])) number += text[i++], ++exponent_digits;
    if (exponent_digits == 0) return 0;
  }
  if (i != text.size()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return 0;
  return value;
}

std::string FormatNumberText(double value, size_t width) {
  char buffer[64];
  std::string best;
  // Tries 6 decimals down to 0, stripping trailing zeros, and returns the first result that fits.
  // For 12.345678 at width 7, "12.345678" and "12.34568" are too long, so "12.3457" is returned.
  // If nothing fits, the 0-decimal text is returned.
  for (int decimals = 6; decimals >= 0; --decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Integer text such as "100" is left alone; only zeros after a point are stripped.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value rounds to "-0.000000", which strips to "-0" and is written as "0".
    if (text == "-0") text = "0";
    best = text;
    if (text.size() <= width) return text;
  }
  return best;
}

MapBounds ReadBounds(const MapTrailer& trailer) {
  return {NumberField(trailer.north_bound), NumberField(trailer.south_bound),
          NumberField(trailer.west_bound), NumberField(trailer.east_bound)};
}

void SetBounds(MapTrailer& trailer, const MapBounds& bounds) {
  trailer.north_bound.set(FormatNumberText(bounds.north));
  trailer.south_bound.set(FormatNumberText(bounds.south));
  trailer.west_bound.set(FormatNumberText(bounds.west));
  trailer.east_bound.set(FormatNumberText(bounds.east));
}

int ProjectionCode(const MapTrailer& trailer) {
  const std::string name = trailer.projection_name.text();
  if (name == "POLAR") return 1;
  if (name == "ORTHO") return 4;
  if (name == "EQAZ") return 5;
  // Any name other than these three, including an empty or unknown one, gives 0.
  return 0;
}

std::string LoaderTitle(const MapTrailer& trailer) {
  // One over-long length byte empties the whole title, whereas JoinedTitle would just cap each
  // part.
  if (trailer.title_1.length > kFieldChars || trailer.title_2.length > kFieldChars ||
      trailer.title_3.length > kFieldChars) {
    return "";
  }
  return JoinedTitle(trailer);
}

std::string JoinedTitle(const MapTrailer& trailer) {
  return trailer.title_1.text() + trailer.title_2.text() + trailer.title_3.text();
}

void SetTitle(MapTrailer& trailer, std::string_view title) {
  title = title.substr(0, 3 * kFieldChars);
  // All three parts are cleared first, so a shorter new title leaves no pieces of an older, longer
  // one.
  trailer.title_1.set("");
  trailer.title_2.set("");
  trailer.title_3.set("");
  trailer.title_1.set(title.substr(0, std::min(title.size(), kFieldChars)));
  if (title.size() > kFieldChars) trailer.title_2.set(title.substr(kFieldChars, kFieldChars));
  if (title.size() > 2 * kFieldChars) trailer.title_3.set(title.substr(2 * kFieldChars));
}

std::string ResolutionTag(const MapTrailer& trailer) {
  const uint8_t n = trailer.resolution_tag.length;
  // A length outside 2..kFieldChars gives the fixed tag "!0".
  if (n < 2 || n > kFieldChars) return "!0";
  return trailer.resolution_tag.text();
}

bool NeedsVga(std::string_view tag) {
  return tag.find('2') != std::string_view::npos;
}
bool NeedsSvga(std::string_view tag) {
  return tag.find('3') != std::string_view::npos;
}

char ColourSetLetter(std::string_view tag) {
  char letter = ' ';
  // The first character is skipped, and the last capital letter wins. "x3AC" gives 'C', and a tag
  // without capitals gives a blank.
  for (size_t i = 1; i < tag.size(); ++i) {
    if (tag[i] >= 'A' && tag[i] <= 'Z') letter = tag[i];
  }
  return letter;
}

EquiAzimuthalPixels ParseEquiAzimuthalPixels(std::string_view text) {
  std::array<int32_t, 4> numbers{};
  size_t index = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      if (index < numbers.size() && numbers[index] < 100000000) {
        numbers[index] = numbers[index] * 10 + (c - '0');
      }
    } else {
      // Every non-digit moves to the next slot. "12,34,56,78" gives 12, 34, 56, 78, while "12,,34"
      // gives 12, 0, 34, 0 and "-5" lands 5 in the second slot. Digits beyond the fourth slot are
      // ignored, and a value stops growing once it reaches 100000000.
      ++index;
    }
  }
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

EquiAzimuthalPixels ReadEquiAzimuthalPixels(const MapTrailer& trailer) {
  // The two fields are joined with a comma so their numbers fill x, y, rx and ry in order. If the
  // third field holds one number, the rest shift: "5" and "6,7" give 5, 6, 7, 0.
  return ParseEquiAzimuthalPixels(trailer.third_projection_parameter.text() + "," +
                                  trailer.fourth_projection_parameter.text());
}

void SetEquiAzimuthalPixels(MapTrailer& trailer, const EquiAzimuthalPixels& pixels) {
  // set keeps at most kFieldChars characters of each pair.
  trailer.third_projection_parameter.set(std::to_string(pixels.x) + "," + std::to_string(pixels.y));
  trailer.fourth_projection_parameter.set(std::to_string(pixels.rx) + "," +
                                          std::to_string(pixels.ry));
}

std::optional<PixelPoint> ReadGlobeCentre(const MapTrailer& trailer) {
  // x is read from characters 0..2 and y from 4..6, with character 3 unchecked. " 12 345" gives
  // (12, 345).
  if (trailer.globe_centre.length != kFieldChars) return std::nullopt;
  const std::string text = trailer.globe_centre.text();
  const auto x = UnsignedText(std::string_view(text).substr(0, 3));
  const auto y = UnsignedText(std::string_view(text).substr(4, 3));
  if (!x || !y) return std::nullopt;
  return PixelPoint{*x, *y};
}

void SetGlobeCentre(MapTrailer& trailer, PixelPoint centre) {
  char buffer[16];
  // Clamping to 0..999 keeps each number within its three columns. (12, 345) is written as " 12
  // 345".
  std::snprintf(buffer, sizeof buffer, "%3d %3d", std::clamp(centre.x, 0, 999),
                std::clamp(centre.y, 0, 999));
  trailer.globe_centre.set(buffer);
}

std::optional<std::array<uint8_t, 4>> ReadMarginTag(const MapTrailer& trailer) {
  const ShortField& f = trailer.margin_tag;
  // The tag counts only at full length with the "LMT" prefix. Its four raw bytes follow at
  // characters 3..6.
  if (f.length != kFieldChars || f.chars[0] != 'L' || f.chars[1] != 'M' || f.chars[2] != 'T') {
    return std::nullopt;
  }
  return std::array<uint8_t, 4>{static_cast<uint8_t>(f.chars[3]), static_cast<uint8_t>(f.chars[4]),
                                static_cast<uint8_t>(f.chars[5]), static_cast<uint8_t>(f.chars[6])};
}

void SetMarginTag(MapTrailer& trailer, const std::array<uint8_t, 4>& raw) {
  ShortField& f = trailer.margin_tag;
  f.length = kFieldChars;
  f.chars = {'L',
             'M',
             'T',
             static_cast<char>(raw[0]),
             static_cast<char>(raw[1]),
             static_cast<char>(raw[2]),
             static_cast<char>(raw[3])};
}

Margins ReadMargins(const MapTrailer& trailer) {
  const auto raw = ReadMarginTag(trailer);
  if (!raw) return {};
  // East and south are stored as 255 minus the margin, so an east margin of 10 is stored as 245
  // and read back as 10. A field without a valid tag gives default Margins.
  return {(*raw)[0], static_cast<uint8_t>(255 - (*raw)[1]), (*raw)[2],
          static_cast<uint8_t>(255 - (*raw)[3])};
}

void SetMargins(MapTrailer& trailer, const Margins& margins) {
  SetMarginTag(trailer, {margins.west, static_cast<uint8_t>(255 - margins.east), margins.north,
                         static_cast<uint8_t>(255 - margins.south)});
}

}  // namespace tvl::maps
