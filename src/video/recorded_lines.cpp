#include "video/recorded_lines.h"

#include "video/planes.h"
#include "video/plot.h"
#include "video/state.h"

namespace tvl::video {

void RecordPixel(State& v, UndoRecord& record, int x, int y) {
  if (!OnScreen(v, x, y)) return;
  if (record.count >= kUndoEntries) return;
  UndoEntry& e = record.entries[record.count++];
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  e.colour = ReadPixel(v, x, y);
  PlotPixelColour(v, x, y);
}

void RestoreLine(State& v, const UndoRecord& record) {
  const int n = record.count <= kUndoEntries ? record.count : kUndoEntries;
  for (int i = n - 1; i >= 0; --i) {
    const UndoEntry& e = record.entries[i];
    v.FgColour = e.colour & 15;
    PlotPixelColour(v, e.x, e.y);
  }
}

}  // namespace tvl::video
