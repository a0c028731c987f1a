/*
 * Stores four short text lines in the first 80 bytes of a plane-3 image. Each line takes 20 bytes:
 * a length byte followed by kInfoLineChars character bytes, and every byte is XORed with
 * kInfoLineMask. ReadInfoLines runs UnscrambleInfoLines only after HasInfoLines accepts the first
 * length byte. WriteInfoLines masks the lines through ScrambleInfoLines and copies them over the
 * plane.
 */
#include "maps/map_info_lines.h"

#include <algorithm>

namespace tvl::maps {

InfoLines UnscrambleInfoLines(std::span<const uint8_t> plane3) {
  InfoLines lines;
  if (plane3.size() < kInfoLineBytes) return lines;
  for (size_t k = 0; k < lines.size(); ++k) {
    const size_t base = k * (kInfoLineChars + 1);
    // The length is unmasked before it is capped, so a stray byte cannot read into the next line's
    // bytes.
    const size_t length =
        std::min<size_t>(static_cast<uint8_t>(plane3[base] ^ kInfoLineMask), kInfoLineChars);
    for (size_t i = 0; i < length; ++i) {
      lines[k] += static_cast<char>(plane3[base + 1 + i] ^ kInfoLineMask);
    }
  }
  return lines;
}

bool HasInfoLines(std::span<const uint8_t> plane3) {
  if (plane3.size() < kInfoLineBytes) return false;
  // Only the first line's length is checked. A first line shorter than 2 characters counts as no
  // lines at all.
  const uint8_t length = plane3[0] ^ kInfoLineMask;
  return length >= 2 && length <= kInfoLineChars;
}

std::optional<InfoLines> ReadInfoLines(std::span<const uint8_t> plane3) {
  if (!HasInfoLines(plane3)) return std::nullopt;
  return UnscrambleInfoLines(plane3);
}

std::array<uint8_t, kInfoLineBytes> ScrambleInfoLines(const InfoLines& lines) {
  std::array<uint8_t, kInfoLineBytes> bytes{};
  for (size_t k = 0; k < lines.size(); ++k) {
    const size_t base = k * (kInfoLineChars + 1);
    const size_t length = std::min(lines[k].size(), kInfoLineChars);
    bytes[base] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i) bytes[base + 1 + i] = static_cast<uint8_t>(lines[k][i]);
  }
  // The whole array is masked, including the zero padding, so unused bytes read back as 0 after
  // unscrambling.
  for (uint8_t& b : bytes) b ^= kInfoLineMask;
  return bytes;
}

void WriteInfoLines(std::span<uint8_t> plane3, const InfoLines& lines) {
  if (plane3.size() < kInfoLineBytes) return;
  const auto bytes = ScrambleInfoLines(lines);
  // Only the first 80 bytes change; the rest of the plane is left as it was.
  std::copy(bytes.begin(), bytes.end(), plane3.begin());
}

}  // namespace tvl::maps
