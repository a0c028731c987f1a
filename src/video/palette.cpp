#include "video/palette.h"

#include "video/state.h"

namespace tvl::video {

void SetPalette(ColourState& v, const Palette& p) {
  if (p == v.palette && !v.PaletteForce) return;
  v.palette = p;
  if (!v.DirectPalette) {
    v.hardware_palette = p;  // BIOS "set all palette registers": 16 entries and the border
  } else {
    // Written register by register during a vertical retrace; the border is not written.
    for (int i = 0; i < 16; ++i) v.hardware_palette[i] = p[i];
  }
  ++v.palette_programmings;
  v.PaletteForce = false;
}

void LoadColourTable(State& v, const std::array<std::array<uint8_t, 3>, 16>& table,
                     uint16_t entries) {
  if (v.MaxState < kVga) return;
  for (int code = 0; code < 64; ++code) v.dac[code] = EgaCodeToDac(static_cast<uint8_t>(code));
  for (int i = 0; i < 16; ++i)
    if ((entries >> i) & 1) v.dac[v.palette[i] & 63] = table[i];
}

}  // namespace tvl::video

namespace tvl::video {

std::array<uint8_t, 3> EgaCodeToDac(uint8_t code) {
  auto level = [code](int hi_bit, int lo_bit) {
    return static_cast<uint8_t>(((code >> hi_bit) & 1) * 42 + ((code >> lo_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

uint32_t DacToRgb(const std::array<uint8_t, 3>& dac) {
  auto eight = [](uint8_t six) { return static_cast<uint32_t>((six & 63) * 255 / 63); };
  return (eight(dac[0]) << 16) | (eight(dac[1]) << 8) | eight(dac[2]);
}

}  // namespace tvl::video
