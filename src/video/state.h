#pragma once
// Run-time state of the video subsystem: the display record, the drawing state that every
// primitive consults, the palette, and the four-plane frame buffer itself.
//
// The frame buffer stands in for the adapter's memory: four bit planes of one 64 KB window
// each. The visible page starts at offset 0; memory past it is free for off-screen pages.
// Pixel (x, y) is bit 0x80 >> (x % 8) of byte row_offset[y] + x / 8 in every plane.

#include <array>
#include <cstdint>
#include <vector>

namespace tvl::video {

inline constexpr int kPlaneWindowBytes = 65536;
inline constexpr int kMaxRows = 600;

// The three display states.
enum DisplayState : int8_t { kEga = 0, kVga = 1, kSvga = 2 };

struct DisplayGeometry {
  int16_t max_x, max_y;
  uint16_t last_plane_byte;
};
inline constexpr std::array<DisplayGeometry, 3> kGeometry{{
    {639, 349, 27999},
    {639, 479, 38399},
    {799, 599, 59999},
}};

// Raster functions of the graphics controller.
enum RasterOp : uint8_t { kReplace = 0, kAnd = 8, kOr = 16, kXor = 24 };

inline constexpr std::array<uint8_t, 17> kDefaultPalette{
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x38,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

struct State {
  State();

  // --- display record ---
  int16_t MaxX = 639;
  int16_t MaxY = 349;
  uint16_t LastPlaneByte = 27999;
  int8_t state = kEga;     // current display state
  int8_t MaxState = kVga;  // the display class: highest state allowed
  std::array<uint16_t, kMaxRows> RowOffset{};
  // Where primitives write: nullptr is the screen, otherwise a caller's one-bit bitmap of
  // LastPlaneByte + 1 bytes laid out like a plane.
  uint8_t* DrawTarget = nullptr;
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
  bool DirectPalette = false;
  bool first_switch = true;      // SwitchScreen's first call looks at the BIOS mode
  bool switched_graphics = false;  // kind of the last SwitchScreen: graphics or text
  // The program's normal map display: start-up done and nobody pointing at the map.
  // SwitchScreen fills the shading plane with light only then (all-light mode).
  bool normal_map_display = false;

  // --- drawing state ---
  uint8_t FgColour = 15;
  uint8_t BgColour = 0;  // 0..15 opaque text cells, 255 transparent
  uint8_t PlaneMask = 15;
  uint8_t RasterOp = kReplace;
  uint8_t FontSlot = 0;
  int text_row_spacing = 0;  // extra pixels between panel text rows

  // --- palette ---
  std::array<uint8_t, 17> palette = kDefaultPalette;  // current palette record
  bool PaletteForce = true;
  int palette_programmings = 0;  // how often the hardware palette was written
  std::array<uint8_t, 17> hardware_palette = kDefaultPalette;  // what the adapter shows
  // The VGA colour registers (6-bit red, green, blue) that the palette codes select; they
  // start as the EGA colours of the 64 codes.
  std::array<std::array<uint8_t, 3>, 64> dac{};
  int mouse_scale = 0;
  uint8_t mouse_new_press = 0;  // bit 0 left, bit 1 right: pressed since the top of the pass  // 1 in the SVGA state: the mouse driver's coordinates are doubled

  // --- the adapter ---
  uint8_t bios_mode = 0x03;  // the BIOS current-mode byte
  int mode_sets = 0;         // how often a video mode was set
  std::array<std::vector<uint8_t>, 4> planes;  // kPlaneWindowBytes each
};

}  // namespace tvl::video
