#pragma once
// The sun and moon symbols: 16x16 pictures, one 16-bit word per row, bit 15 leftmost,
// drawn with their pixel (8, 8) on the sub-solar or sub-lunar point.

#include <array>
#include <cstdint>

namespace tvl::sky {

using SymbolShape = std::array<uint16_t, 16>;  // the same layout as the video shapes

// The sun with rays, for the VGA and SVGA display states.
inline constexpr SymbolShape kSunVga{0x0180, 0x6186, 0x718E, 0x300C, 0x03C0, 0x07E0,
                                     0x0FF0, 0xEFF7, 0xEFF7, 0x0FF0, 0x07E0, 0x03C0,
                                     0x300C, 0x718E, 0x6186, 0x0180};
// The smaller sun for the EGA state's flatter pixels.
inline constexpr SymbolShape kSunEga{0x0000, 0x0000, 0x0180, 0x1188, 0x381C, 0x13C8,
                                     0x07E0, 0xCFF3, 0xCFF3, 0x07E0, 0x13C8, 0x381C,
                                     0x1188, 0x0180, 0x0000, 0x0000};

inline constexpr int kMoonPhases = 12;

// The moon for each moon_phase_index: 0 new (outline only), 6 full, 1-5 lit from the
// right, 7-11 lit from the left.
const SymbolShape& MoonPicture(int phase_index);

// The sun picture for a display state (0 EGA, 1 VGA, 2 SVGA).
const SymbolShape& SunPicture(int display_state);

}  // namespace tvl::sky
