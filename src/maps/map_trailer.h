#pragma once
// The 128-byte trailer record of a map file: sixteen 8-byte short-string fields (a length
// byte and 7 character bytes) saying how the picture lies on the globe, which display the
// map needs, and its title. The record is kept byte for byte (length bytes above 7
// included), so that reading and writing a trailer gives back the same 128 bytes; the
// readers below interpret the fields.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvl::maps {

inline constexpr size_t kTrailerSize = 128;
inline constexpr size_t kFieldChars = 7;

// One short-string field: a length byte 0..7 and 7 character bytes of which only the first
// `length` count. A length byte above 7 is kept as it is; text() never reads past the
// field's own 7 characters.
struct ShortField {
  uint8_t length = 0;
  std::array<char, kFieldChars> chars{' ', ' ', ' ', ' ', ' ', ' ', ' '};

  std::string text() const;
  // Sets the text (cut to 7 characters); unused character bytes become blanks.
  void set(std::string_view value);
};

struct MapTrailer {
  ShortField projection_name;              // 0: "POLAR", "EQAZ", "ORTHO"; other = rectangular
  ShortField north_bound;                  // 8: degrees of latitude (number text)
  ShortField south_bound;                  // 16
  ShortField west_bound;                   // 24: degrees of longitude
  ShortField east_bound;                   // 32: may exceed 180
  ShortField first_projection_parameter;   // 40: equi-azimuthal centre latitude;
                                           //     orthographic central longitude
  ShortField second_projection_parameter;  // 48: equi-azimuthal centre longitude;
                                           //     orthographic tilt angle
  ShortField third_projection_parameter;   // 56: equi-azimuthal centre pixel "x,y";
                                           //     orthographic turn angle
  ShortField fourth_projection_parameter;  // 64: equi-azimuthal radii "rx,ry"
  ShortField globe_centre;                 // 72: orthographic centre "xxx yyy"
  ShortField globe_size_factor;            // 80: orthographic size factor R
  ShortField margin_tag;                   // 88: "LMT" and four raw margin bytes
  ShortField resolution_tag;               // 96: e.g. "!0", "!2", "!0N"
  ShortField title_1;                      // 104: title characters 1 to 7
  ShortField title_2;                      // 112: title characters 8 to 14
  ShortField title_3;                      // 120: title characters 15 to 21

  // The field at offset 8k (k = 0..15).
  ShortField& field(int k);
  const ShortField& field(int k) const;
};

// Reading and writing the 128-byte record (exact in both directions).
MapTrailer ParseTrailer(std::span<const uint8_t, kTrailerSize> record);
// The record at `offset` of a file; nullopt when fewer than 128 bytes are there.
std::optional<MapTrailer> ParseTrailerAt(std::span<const uint8_t> file, size_t offset);
std::array<uint8_t, kTrailerSize> SerializeTrailer(const MapTrailer& trailer);

// Number text: a decimal number with optional leading blanks, sign, fraction and exponent;
// anything else (trailing characters, an empty text) reads as 0.
double NumberText(std::string_view text);
inline double NumberField(const ShortField& field) {
  return NumberText(field.text());
}
// The shortest text of `value` that fits `width` characters and reads back as near to it
// as that width allows (for writing number fields).
std::string FormatNumberText(double value, size_t width = kFieldChars);

// Bounds (fields 8 to 32) as numbers.
struct MapBounds {
  double north = 0, south = 0, west = 0, east = 0;
};
MapBounds ReadBounds(const MapTrailer& trailer);
void SetBounds(MapTrailer& trailer, const MapBounds& bounds);

// Projection code from the projection name: "POLAR" 1, "ORTHO" 4, "EQAZ" 5, any other 0.
int ProjectionCode(const MapTrailer& trailer);

// Title. The loader's rule: the three title fields joined, or empty when any length byte is
// above 7. The lenient rule (index, stepmaps, resdrop): joined without that test.
std::string LoaderTitle(const MapTrailer& trailer);
std::string JoinedTitle(const MapTrailer& trailer);
// Splits a title (cut to 21 characters) into the three fields: characters 1-7, 8-14, 15-21;
// fields not reached get length 0 and seven blanks.
void SetTitle(MapTrailer& trailer, std::string_view title);

// Resolution tag: the field's text when its length is 2..7, else "!0".
std::string ResolutionTag(const MapTrailer& trailer);
bool NeedsVga(std::string_view tag);   // the tag contains "2"
bool NeedsSvga(std::string_view tag);  // the tag contains "3"
// The colour-set letter: the last upper-case letter in positions 2 to the end, or a blank.
char ColourSetLetter(std::string_view tag);

// Equi-azimuthal pixel fields: the texts of fields 56 and 64 joined by a comma, read as up
// to four unsigned decimal integers; every non-digit ends a number (a minus sign too).
struct EquiAzimuthalPixels {
  int32_t x = 0, y = 0, rx = 0, ry = 0;
};
EquiAzimuthalPixels ReadEquiAzimuthalPixels(const MapTrailer& trailer);
EquiAzimuthalPixels ParseEquiAzimuthalPixels(std::string_view text);
void SetEquiAzimuthalPixels(MapTrailer& trailer, const EquiAzimuthalPixels& pixels);

// Orthographic globe centre (field 72): exactly 7 characters, x in characters 1-3 and y in
// characters 5-7; nullopt (the default centre) for any other form.
struct PixelPoint {
  int32_t x = 0, y = 0;
};
std::optional<PixelPoint> ReadGlobeCentre(const MapTrailer& trailer);
void SetGlobeCentre(MapTrailer& trailer, PixelPoint centre);  // 0..999 each

// Margin tag (field 88): exactly 7 characters beginning "LMT"; the four raw bytes that
// follow (trailer bytes 92 to 95). nullopt means no margins.
std::optional<std::array<uint8_t, 4>> ReadMarginTag(const MapTrailer& trailer);
void SetMarginTag(MapTrailer& trailer, const std::array<uint8_t, 4>& raw);
// Margins in 1/255 of the map's extent as stepmaps uses them: west = raw[0],
// east = 255 - raw[1], north = raw[2], south = 255 - raw[3]; all 0 without a tag.
struct Margins {
  uint8_t west = 0, east = 0, north = 0, south = 0;
};
Margins ReadMargins(const MapTrailer& trailer);
void SetMargins(MapTrailer& trailer, const Margins& margins);

}  // namespace tvl::maps
