// Display states, entering graphics or text, and the switch between them. The adapter is
// the frame buffer in video::State; setting a mode clears it unless the caller asked to
// keep video memory, and reloads the default palette, as the BIOS did.

#include "video/display.h"

#include <algorithm>

#include "settings/display_settings.h"
#include "video/draw_state.h"
#include "video/mouse.h"
#include "video/palette.h"
#include "video/planes.h"
#include "video/state.h"

namespace tvl::video {

void SetDisplayState(State& v, int state) {
  state = std::clamp(state, 0, static_cast<int>(std::max<int8_t>(v.MaxState, 0)));
  const DisplayGeometry& g = kGeometry[state];
  v.MaxX = g.max_x;
  v.MaxY = g.max_y;
  v.LastPlaneByte = g.last_plane_byte;
  const int bytes_per_row = (v.MaxX + 1) / 8;
  for (int y = 0; y <= v.MaxY; ++y) v.RowOffset[y] = static_cast<uint16_t>(y * bytes_per_row);
  v.DrawTarget = nullptr;
  v.state = static_cast<int8_t>(state);
}

void EnterGraphics(State& v, platform::Platform& pc, const settings::ProgramSettings& program) {
  SetDisplayState(v, v.state);
  std::array<uint16_t, 4> regs = v.ModeRegisters[v.state];
  MouseEnterState(v, pc, program);
  bool keep_memory = false;
  if (v.PreserveVideoMemory && !v.FirstGraphicsEntry) {
    if (regs[0] == 0x4F02) {
      keep_memory = true;  // VESA: bit 15 of the mode number keeps the memory
      regs[1] |= 0x8000;
    } else {
      regs[0] |= 0x80;
      keep_memory = true;
    }
  }
  const uint8_t requested = regs[0] == 0x4F02 ? 0x6A : static_cast<uint8_t>(regs[0] & 0x7F);
  if (!(v.SkipModeIfSame && v.bios_mode == requested)) {
    v.bios_mode = requested;
    ++v.mode_sets;
    if (!keep_memory) {
      for (auto& plane : v.planes) std::fill(plane.begin(), plane.end(), 0);
    }
    v.hardware_palette = kDefaultPalette;
    v.PaletteForce = true;
    SetPalette(v, v.palette);
  }
  ResetHardwareState(v);
  v.FirstGraphicsEntry = false;
  v.GraphicsActive = true;
}

void EnterText(State& v, platform::Platform& pc) {
  v.bios_mode = 0x03;
  ++v.mode_sets;
  // The mode set puts the text mode's own palette back (the palette editor changes it).
  pc.Console().SetPalette(platform::kStandardTextPalette);
  pc.Console().ClrScr();
  v.PaletteForce = true;
  v.GraphicsActive = false;
}

void SwitchScreen(State& v, platform::Platform& pc, const settings::ProgramSettings& program,
                  int kind) {
  if (v.first_switch) {
    v.first_switch = false;
    if (v.bios_mode == 0x12) {
      v.GraphicsActive = true;
      SetDisplayState(v, kVga);
    }
  }
  if (kind != 0) {
    if (!v.GraphicsActive) EnterGraphics(v, pc, program);
    v.PlaneMask = 8;
  } else {
    // The next SetPalette must program the adapter again. EnterText has set PaletteForce for
    // that; marking entry 0 of the current palette instead would leak the mark into the
    // palette a map loads as the one in force.
    EnterText(v, pc);
  }
  v.switched_graphics = kind != 0;
}

void StartShadingLayer(State& v, uint8_t shading_mode, bool colour_set_in_force) {
  if (shading_mode == settings::kShadeBlank || colour_set_in_force) return;
  const bool light = shading_mode == settings::kShadeLight && v.normal_map_display;
  FillPlanes(v, light ? 15 : 0, 8, kReplace);
}

void ResetDrawTarget(State& v) {
  v.PlaneMask = 15;
  v.DrawTarget = nullptr;
  ApplyDrawState(v, -1, -1);
}

}  // namespace tvl::video
