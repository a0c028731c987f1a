#pragma once
// The drawing state every primitive consults: colours, plane mask, raster function, font
// slot, and the recording of lines for exact erasing.

#include <array>
#include <cstdint>

namespace tvl::video {

// Raster functions of the graphics controller.
enum RasterOp : uint8_t { kReplace = 0, kAnd = 8, kOr = 16, kXor = 24 };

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

struct DrawingState {
  uint8_t FgColour = 15;
  uint8_t BgColour = 0;  // 0..15 opaque text cells, 255 transparent
  uint8_t PlaneMask = 15;
  uint8_t RasterOp = kReplace;
  uint8_t FontSlot = 0;
  int text_row_spacing = 0;  // extra pixels between panel text rows
  bool RecordLines = false;
  UndoRecord* UndoTarget = nullptr;  // the record the next line fills while RecordLines is set
};

}  // namespace tvl::video
