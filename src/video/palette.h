#pragma once
// The 17-byte palette record: 16 EGA palette codes (6-bit rgbRGB) and the border.

#include <array>
#include <cstdint>

namespace tvl::video {

struct State;
struct ColourState;

using Palette = std::array<uint8_t, 17>;

// The 6-bit red, green and blue levels of an rgbRGB code (bits 0-2 at two thirds,
// bits 3-5 at one third).
std::array<uint8_t, 3> EgaCodeToDac(uint8_t code);
// 0xRRGGBB of a 6-bit colour register.
uint32_t DacToRgb(const std::array<uint8_t, 3>& dac);

// Programs the palette when it differs from the current one or PaletteForce is set.
void SetPalette(ColourState& colours, const Palette& p);

// The colour table of `PAL`: entry i (6-bit red, green, blue) gives colour index i its
// colour. It is loaded into the colour register that palette entry i of the palette in
// force selects (its 6-bit code), after all registers have been set back to the EGA
// colours of their codes, so that entries of an earlier palette leave nothing behind. Only
// the entries whose bit is set in `entries` are loaded; when two indices select the same
// register, the higher entry wins and both show it. An EGA adapter (display class EGA) has
// no colour registers: nothing happens there. The screen refresh calls this once a `PAL`
// command has been given, after the map's palette is in force, so a `PAL` shows from the
// next refresh on (the command prompt, scripts and the external buffer ask for one).
void LoadColourTable(State& v, const std::array<std::array<uint8_t, 3>, 16>& table,
                     uint16_t entries);

}  // namespace tvl::video
