#include "video/present.h"

#include "core/system.h"
#include "video/palette.h"

namespace tvl::video {

platform::Frame MakeFrame(const System& sys) {
  const State& v = sys.video;
  platform::Frame f;
  f.graphics = v.GraphicsActive;
  f.width = v.MaxX + 1;
  f.height = v.MaxY + 1;
  f.bytes_per_row = f.width / 8;
  for (int k = 0; k < 4; ++k) f.planes[k] = v.planes[k].data();
  for (int i = 0; i < 16; ++i) f.rgb[i] = DacToRgb(v.dac[v.hardware_palette[i] & 63]);
  f.border_rgb = DacToRgb(v.dac[v.hardware_palette[16] & 63]);
  f.text = sys.pc != nullptr ? &sys.pc->Console() : nullptr;
  return f;
}

void PresentScreen(System& sys) {
  if (sys.pc != nullptr) sys.pc->Present(MakeFrame(sys));
}

}  // namespace tvl::video
