#pragma once
// Run-time state of the video subsystem: the display record, the drawing state that every
// primitive consults, the palette, and the four-plane frame buffer itself.
//
// The frame buffer stands in for the adapter's memory: four bit planes of one 64 KB window
// each. The visible page starts at offset 0; memory past it is free for off-screen pages.
// Pixel (x, y) is bit 0x80 >> (x % 8) of byte row_offset[y] + x / 8 in every plane.

#include <array>
#include <cstdint>
#include <span>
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

// clang-format off
inline constexpr std::array<uint8_t, 17> kDefaultPalette{
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x38,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
// clang-format on

inline constexpr int kFontSlots = 5;

// One recorded line, restorable pixel by pixel in reverse drawing order. Only pixels on the
// screen are recorded (a line has at most 800 of them), each with its position and the
// colour it had before the line was drawn.
struct UndoEntry {
  int16_t x = 0, y = 0;
  uint8_t colour = 0;
};
inline constexpr int kUndoEntries = 1000;
struct UndoRecord {
  uint16_t count = 0;
  std::array<UndoEntry, kUndoEntries> entries{};
};

// 16x16 shapes: 16 rows, most significant bit leftmost, drawn with pixel (8, 8) on the point.
using Shape = std::array<uint16_t, 16>;
// What a shape covered: 4 planes x 16 rows x 3 bytes, plane 0 first.
using ShapeBackground = std::array<uint8_t, 192>;

enum MouseStatus : uint8_t {
  kMouseUninitialised = 0,
  kNoMouse = 1,
  kMouseEventsOff = 2,
  kPointerShown = 3,
  kPointerHidden = 4,
};
enum MouseFlag : uint16_t { kMouseRedraws = 1, kPointerDrawn = 2 };

// The mouse state record, written by the event routine and read by the program.
struct MouseState {
  uint16_t event_count = 0;
  uint16_t buttons = 0;  // driver bits, plus bit 15 on the screen or bit 14 beyond it
  int16_t x = 1, y = 1;
  int16_t motion_x = 0, motion_y = 0;  // the last motion counts the driver reported
  uint16_t accumulated_buttons = 0;
  int16_t click_x = 0, click_y = 0;
  uint16_t click_buttons = 0;  // newly pressed buttons of the last press; 0 = none waiting
  uint16_t previous_buttons = 0;
  int16_t drawn_x = -1, drawn_y = -1;  // where the pointer is (to be) drawn
  uint16_t flags = 0;                  // MouseFlag bits
  uint16_t scale = 0;                  // 0: the driver's position; else motion counts / scale
  int16_t acc_y = 0, acc_x = 0, acc_max_y = 0, acc_max_x = 0;
  // The pointer's background on planes 0..2 and the position it was saved at.
  ShapeBackground saved{};
  int16_t saved_x = 0, saved_y = 0;
};

// The blinking pointer of the pointing modes, moved by polling.
struct PolledPointer {
  int16_t x = 1, y = 0;
  bool drawn = false;
  bool follows = true;                   // PollPointer moves the blinking pointer along
  bool enter_as_i = false;               // the pointing mode takes Enter as I
  uint32_t last_poll_pair = 0xFFFFFFFF;  // tick count / 2 of the last poll
  ShapeBackground saved{};
  int16_t saved_x = 0, saved_y = 0;
};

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
  bool first_switch = true;        // SwitchScreen's first call looks at the BIOS mode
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

  // --- recorded lines ---
  bool RecordLines = false;
  UndoRecord* UndoTarget = nullptr;  // the record the next line fills while RecordLines is set

  // --- font slots ---
  std::array<uint16_t, kFontSlots> font_height{14, 8, 8, 6, 0};  // rows per glyph
  std::array<uint16_t, kFontSlots> font_width{8, 5, 8, 5, 0};    // pixels; slot 4 usable when > 0
  // The adapter's character sets of slots 0 (8x14) and 2 (8x8): glyph n at n * height.
  std::span<const uint8_t> adapter_font_8x14;
  std::span<const uint8_t> adapter_font_8x8;
  std::vector<uint8_t> loaded_font;       // slot 4's glyph bitmaps, as read from the font file
  uint8_t font_first = 0, font_last = 0;  // character codes of the loaded font

  // --- mouse and pointers ---
  MouseState mouse;
  uint8_t mouse_status = kMouseUninitialised;
  uint8_t mouse_present = 0;  // detection result: 1 yes, 2 no, 0 not detected yet
  PolledPointer polled;
  bool pointer_was_shown = false;  // remembered by SuspendPointer for ResumePointer

  // --- line editor settings ---
  bool OverwriteMode = true;
  int EditStart = 1;
  bool UpperCaseInput = false;
  // Buttons newly pressed since the top of the main-loop pass (bit 0 left, bit 1 right),
  // ORed in by the mouse event routine; the main loop clears them each pass.
  uint8_t mouse_new_press = 0;

  // --- the adapter ---
  uint8_t bios_mode = 0x03;                    // the BIOS current-mode byte
  int mode_sets = 0;                           // how often a video mode was set
  std::array<std::vector<uint8_t>, 4> planes;  // kPlaneWindowBytes each
};

}  // namespace tvl::video
