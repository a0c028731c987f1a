/*
 * Builds and draws the map label. MapLabelText makes the text, and MapLabelPoint turns the signed
 * configured position into pixels. DrawMapLabel then draws in the configured colours and resets
 * both colours to 15.
 */
#include "maps/map_label.h"

#include "maps/state.h"
#include "settings/display_settings.h"
#include "video/state.h"
#include "video/text.h"

namespace tvl::maps {

std::string MapLabelText(int map_number, const std::string& title) {
  std::string text = std::to_string(map_number) + " " + title;
  if (text.size() > 30) text.resize(30);
  return text;
}

LabelPoint MapLabelPoint(int x, int y, size_t length, int max_x, int max_y) {
  const int width = 8 * static_cast<int>(length);
  LabelPoint p;
  // Width 8 * length. With max_x 639 and 10 characters (width 80), x 0 gives (639 - 80) / 2 = 279,
  // and x -5 gives 554.
  p.x = x > 0 ? x : (x < 0 ? max_x - width + x : (max_x - width) / 2);
  p.y = y > 0 ? y : (y < 0 ? max_y + y : max_y / 2);
  return p;
}

void DrawMapLabel(const State& m, const settings::DisplaySettings& w, video::State& v) {
  if (!w.map_label_shown) return;
  // The number passes through uint16_t, so a negative map number shows as its unsigned 16-bit
  // value.
  const std::string text = MapLabelText(static_cast<uint16_t>(m.current_map), m.map_title);
  const auto& position = w.map_label_position;
  const LabelPoint at = MapLabelPoint(position.x, position.y, text.size(), v.MaxX, v.MaxY);
  v.FgColour = static_cast<uint8_t>(position.colour);
  v.BgColour = static_cast<uint8_t>(position.background);  // -1: transparent (255)
  video::DrawText(v, at.x, at.y, text);
  v.FgColour = 15;
  v.BgColour = 15;
}

}  // namespace tvl::maps
