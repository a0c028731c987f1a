#pragma once
// Map information lines: four length-prefixed strings of at most 19 characters (20 bytes
// each) in the first 80 bytes of plane 3's image, every byte XORed with kInfoLineMask.
// The map maker writes them and the loader reads them with the same mask.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tvl::maps {

inline constexpr uint8_t kInfoLineMask = 0xA5;
inline constexpr size_t kInfoLineBytes = 80;
inline constexpr size_t kInfoLineChars = 19;

using InfoLines = std::array<std::string, 4>;

// Unscrambles the first 80 bytes of a plane-3 image into four lines (lengths above 19 are
// cut to 19). A plane shorter than 80 bytes gives four empty lines.
InfoLines UnscrambleInfoLines(std::span<const uint8_t> plane3);

// True when the unscrambled first length byte is 2..19: the 80 bytes carry lines.
bool HasInfoLines(std::span<const uint8_t> plane3);

// The lines when the plane carries them, else nullopt.
std::optional<InfoLines> ReadInfoLines(std::span<const uint8_t> plane3);

// The 80 scrambled bytes for four lines (each cut to 19 characters; unused bytes 0).
std::array<uint8_t, kInfoLineBytes> ScrambleInfoLines(const InfoLines& lines);

// Writes the scrambled lines over the first 80 bytes of a plane-3 image (no effect on a
// plane shorter than 80 bytes).
void WriteInfoLines(std::span<uint8_t> plane3, const InfoLines& lines);

}  // namespace tvl::maps
