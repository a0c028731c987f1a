#pragma once
// The mode and the adapter: which display state is set, the display class, how the modes
// are requested from the BIOS and what the BIOS reports. The geometry a state gives the
// frame buffer (MaxX, MaxY, the row table) belongs to the planes (video/plane_state.h).

#include <array>
#include <cstdint>

namespace tvl::video {

// The three display states.
enum DisplayState : int8_t { kEga = 0, kVga = 1, kSvga = 2 };

struct ModeState {
  int8_t state = kEga;     // current display state
  int8_t MaxState = kVga;  // the display class: highest state allowed
  bool GraphicsActive = false;
  bool FirstGraphicsEntry = true;
  // AX, BX, CX, DX of the mode request for each state.
  std::array<std::array<uint16_t, 4>, 3> ModeRegisters{{
      {0x0010, 0, 0, 0},
      {0x0012, 0, 0, 0},
      {0x4F02, 0x0102, 0, 0},
  }};
  bool PreserveVideoMemory = false;
  bool SkipModeIfSame = false;
  bool first_switch = true;        // SwitchScreen's first call looks at the BIOS mode
  bool switched_graphics = false;  // kind of the last SwitchScreen: graphics or text
  // The program's normal map display: start-up done and nobody pointing at the map.
  // SwitchScreen fills the shading plane with light only then (all-light mode).
  bool normal_map_display = false;
  uint8_t bios_mode = 0x03;  // the BIOS current-mode byte
  int mode_sets = 0;         // how often a video mode was set
};

}  // namespace tvl::video
