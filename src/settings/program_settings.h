#pragma once
// What the map, device and program commands store beyond the map numbers and the video
// mode registers: map display options, the mouse settings, the external command buffer and
// the text that a TEXT command carries to the overlay drawer.

#include <array>
#include <cstdint>
#include <string>

namespace tvl::settings {

struct OverlayText {
  std::array<int32_t, 5> numbers{};
  std::string text;  // at most 64 characters
};

struct ProgramSettings {
  double centre_longitude = 720;  // 720: world maps are not re-centred
  std::string overlay_extension = "DAT";
  uint8_t vga_maps_allowed = 0;
  uint8_t svga_maps_allowed = 0;
  uint8_t use_ram = 0;  // USERAM: decode maps through spare video memory
  uint8_t zoom_build = 0;
  uint8_t zoom_step = 0;
  uint8_t mouse_flag_r = 0, mouse_flag_f = 0, mouse_flag_e = 0;
  uint8_t mouse_scale_ega_vga = 0, mouse_scale_svga = 1;
  uint8_t pointer_parked = 0;
  uint8_t mouse_button_mode = 3;
  bool link_probed = false;     // the resident link is not offered: the probe finds nothing
  int32_t external_buffer = 0;  // EXTERN: the number naming the shared buffer; 0 none
  OverlayText overlay_text;
};

}  // namespace tvl::settings
