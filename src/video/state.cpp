/*
 * Constructors for the state parts: zeroed planes with row offsets of (MaxX + 1) / 8 bytes a row,
 * the 64 DAC entries from the EGA codes, and the adapter fonts.
 */
#include "video/state.h"

#include "video/fonts.h"
#include "video/palette.h"

namespace tvl::video {

PlaneState::PlaneState() {
  for (auto& plane : planes) plane.assign(kPlaneWindowBytes, 0);
  for (int y = 0; y <= MaxY; ++y) RowOffset[y] = static_cast<uint16_t>(y * ((MaxX + 1) / 8));
}

ColourState::ColourState() {
  for (int code = 0; code < 64; ++code) dac[code] = EgaCodeToDac(static_cast<uint8_t>(code));
}

FontState::FontState() {
  BindAdapterFonts(*this);
}

}  // namespace tvl::video
