#pragma once
// What the drawing primitives draw with: the planes they write and the drawing state that
// says how. A State converts to a Canvas (and to a TextCanvas, which adds the fonts), so a
// caller holding the whole video state passes it as it is.

#include "video/drawing_state.h"
#include "video/font_state.h"
#include "video/plane_state.h"
#include "video/state.h"

namespace tvl::video {

struct Canvas {
  Canvas(PlaneState& planes, DrawingState& drawing) : frame(planes), pen(drawing) {}
  Canvas(State& v) : frame(v), pen(v) {}  // NOLINT(google-explicit-constructor)

  PlaneState& frame;
  DrawingState& pen;
};

struct TextCanvas : Canvas {
  TextCanvas(PlaneState& planes, DrawingState& drawing, const FontState& font_slots)
      : Canvas(planes, drawing), fonts(font_slots) {}
  TextCanvas(State& v) : Canvas(v), fonts(v) {}  // NOLINT(google-explicit-constructor)

  const FontState& fonts;
};

}  // namespace tvl::video
