/*
 * Builds the platform frame: plane pointers, one bit per pixel, and the 16 colours plus the border
 * looked up through the hardware palette into the DAC.
 */
#include "video/present.h"

#include "video/palette.h"
#include "video/state.h"

namespace tvl::video {

platform::Frame MakeFrame(const State& v, const platform::TextConsole* text) {
  platform::Frame f;
  f.graphics = v.GraphicsActive;
  f.width = v.MaxX + 1;
  f.height = v.MaxY + 1;
  f.bytes_per_row = f.width / 8;
  for (int k = 0; k < 4; ++k) f.planes[k] = v.planes[k].data();
  // The & 63 keeps each palette entry within the 64 DAC codes; entry 16 is the border.
  for (int i = 0; i < 16; ++i) f.rgb[i] = DacToRgb(v.dac[v.hardware_palette[i] & 63]);
  f.border_rgb = DacToRgb(v.dac[v.hardware_palette[16] & 63]);
  f.text = text;
  return f;
}

void PresentScreen(const State& v, platform::Platform& pc) {
  pc.Present(MakeFrame(v, &pc.Console()));
}

}  // namespace tvl::video
