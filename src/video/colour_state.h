#pragma once
// The palette and the colour registers: the 17-byte palette record in force, what the
// adapter's palette registers hold, and the VGA colour registers the codes select.

#include <array>
#include <cstdint>

namespace tvl::video {

// clang-format off
inline constexpr std::array<uint8_t, 17> kDefaultPalette{
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x38,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
// clang-format on

struct ColourState {
  ColourState();

  std::array<uint8_t, 17> palette = kDefaultPalette;  // current palette record
  bool PaletteForce = true;
  bool DirectPalette = false;    // program the registers one by one, border left alone
  int palette_programmings = 0;  // how often the hardware palette was written
  std::array<uint8_t, 17> hardware_palette = kDefaultPalette;  // what the adapter shows
  // The VGA colour registers (6-bit red, green, blue) that the palette codes select; they
  // start as the EGA colours of the 64 codes.
  std::array<std::array<uint8_t, 3>, 64> dac{};
};

}  // namespace tvl::video
