#pragma once
// An angle as text with its hemisphere letter, for the panels and lists.

#include <cstdint>
#include <string>

namespace tvl::projection {

// Hemisphere letters: kind 0 latitude ("N"/"S"), kind 2 longitude ("E"/"W").
inline constexpr int kLatitudeKind = 0;
inline constexpr int kLongitudeKind = 2;

// Formats `value_deg` (first brought into [-180, 180]; a negative value is written positive
// with the second letter). Format 0 writes degrees, minutes and seconds ("  12\xF830'00N",
// with the code-page-437 degree sign); a nonzero format f writes the number with field width
// f div 16 and f mod 16 decimals, and for f = 0xA5 blanks the tenth character.
std::string format_angle(double value_deg, uint8_t format, int kind);

}  // namespace tvl::projection
