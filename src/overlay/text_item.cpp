/*
 * Draws the TEXT item with its own font, colours and all planes, then restores the previous slot,
 * colours and plane mask.
 */
#include "overlay/text_item.h"

#include "settings/program_settings.h"
#include "video/draw_state.h"
#include "video/state.h"
#include "video/text.h"

namespace tvl::overlay {

void DrawTextItem(video::State& v, const settings::OverlayText& item) {
  int x = item.numbers[0];
  int y = item.numbers[1];
  if (x == 0) return;
  const uint8_t font = v.FontSlot, fg = v.FgColour, bg = v.BgColour, planes = v.PlaneMask;
  // A slot that does not exist, or the extra slot with no font loaded, is the normal font.
  const int slot = item.numbers[2];
  const bool usable = slot >= 0 && slot < video::kFontSlots && v.font_width[slot] > 0;
  v.FontSlot = static_cast<uint8_t>(usable ? slot : 0);
  // Only the low four bits count, so 23 gives 7.
  v.FgColour = static_cast<uint8_t>(item.numbers[3] & 15);
  v.BgColour = static_cast<uint8_t>(item.numbers[4]);
  v.PlaneMask = 15;
  const int width = v.font_width[v.FontSlot], height = v.font_height[v.FontSlot];
  // With x = -10, MaxX 639 and five 8-pixel characters, x becomes -10 + 639 - 40 = 589, and the
  // text ends at 629.
  if (x < 0) x += v.MaxX - static_cast<int>(item.text.size()) * width;
  if (y < 0) y += v.MaxY - height;
  video::DrawText(v, x, y, item.text);
  v.FontSlot = font;
  v.FgColour = fg;
  v.BgColour = bg;
  v.PlaneMask = planes;
  video::ApplyDrawState(v, -1, -1);
}

}  // namespace tvl::overlay
