#pragma once
// Set-up of the projection state from a map's trailer record: the map loader reads the
// trailer, possibly turns a world map (shifting its west and east bounds), and hands the
// fields here with the map's native and the display's resolution codes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "projection/projection_state.h"

namespace tvl::projection {

// Screen resolution codes 0 = EGA, 1 = VGA, 2 = SVGA and their sizes in pixels.
inline constexpr std::array<int, 3> kResolutionWidth{640, 640, 800};
inline constexpr std::array<int, 3> kResolutionHeight{350, 480, 600};

// The trailer fields the set-up reads. Bounds are numbers (degrees); the projection
// parameters stay texts because their meaning depends on the projection.
struct ProjectionParameters {
  std::string projection_name;  // offset 0: "POLAR", "EQAZ", "ORTHO", anything else rectangular
  double north = 90, south = -90, west = -180, east = 180;  // offsets 8, 16, 24, 32 (degrees)
  std::string parameter1;                                   // offset 40
  std::string parameter2;                                   // offset 48
  std::string parameter3;                                   // offset 56
  std::string parameter4;                                   // offset 64
  std::string globe_centre;                                 // offset 72: "xxx yyy"
  std::string globe_size;                                   // offset 80: size factor R
};

// The short string of the 8-byte trailer field k (0..15): a length byte 0..7 and up to 7
// characters. A length above 7 is cut to 7.
std::string TrailerField(const uint8_t* trailer, int k);

// Reads number text: an optionally signed decimal number with an optional fraction (and
// exponent), leading and trailing blanks allowed; nothing else may follow.
std::optional<double> ParseNumberText(std::string_view text);
// The same, with text that does not read as a number giving 0.
double NumberText(std::string_view text);

// The fields of a 128-byte trailer record.
ProjectionParameters ProjectionParametersFromTrailer(const uint8_t* trailer);

// The projection code for a trailer projection name.
uint8_t ProjectionCode(std::string_view name);

// Fills a projection state for a map of native resolution `map_resolution` shown at
// `screen_resolution` (codes 0..2; other values count as 0).
ProjectionState SetupProjection(const ProjectionParameters& trailer, int map_resolution,
                                int screen_resolution);

// Reads the equi-azimuthal pixel texts (fields 56 and 64 joined by a comma, at most 30
// characters): up to four unsigned decimal numbers, any other character ending one.
std::array<int32_t, 4> ReadPixelNumbers(std::string_view text);

}  // namespace tvl::projection
