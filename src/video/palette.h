#pragma once
// The 17-byte palette record: 16 EGA palette codes (6-bit rgbRGB) and the border.

#include <array>
#include <cstdint>

namespace tvl::video {

struct State;

using Palette = std::array<uint8_t, 17>;

// The 6-bit red, green and blue levels of an rgbRGB code (bits 0-2 at two thirds,
// bits 3-5 at one third).
std::array<uint8_t, 3> EgaCodeToDac(uint8_t code);
// 0xRRGGBB of a 6-bit colour register.
uint32_t DacToRgb(const std::array<uint8_t, 3>& dac);

// Programs the palette when it differs from the current one or PaletteForce is set.
void SetPalette(State& v, const Palette& p);

}  // namespace tvl::video
