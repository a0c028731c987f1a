/*
 * Records the colour under each pixel before plotting it, and plays a record back in reverse by
 * plotting those colours through the pen.
 */
#include "video/recorded_lines.h"

#include "video/planes.h"
#include "video/plot.h"

namespace tvl::video {

void RecordPixel(const Canvas& c, UndoRecord& record, int x, int y) {
  if (!OnScreen(c.frame, x, y)) return;
  // A full record neither stores nor draws the pixel.
  if (record.count >= kUndoEntries) return;
  UndoEntry& e = record.entries[record.count++];
  e.x = static_cast<int16_t>(x);
  e.y = static_cast<int16_t>(y);
  e.colour = ReadPixel(c.frame, x, y);
  PlotPixelColour(c, x, y);
}

void RestoreLine(const Canvas& c, const UndoRecord& record) {
  // The count is capped so that playback never reads past entries.
  const int n = record.count <= kUndoEntries ? record.count : kUndoEntries;
  for (int i = n - 1; i >= 0; --i) {
    const UndoEntry& e = record.entries[i];
    // The & 15 keeps the colour to the four planes.
    c.pen.FgColour = e.colour & 15;
    PlotPixelColour(c, e.x, e.y);
  }
}

}  // namespace tvl::video
