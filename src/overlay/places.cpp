/*
 * Places the labels of one refresh. Begin resets the counters and may read the home text as the
 * first place. Each Place call reads a record, projects it and filters it against the screen, the
 * country setting and the first place. It then tries up to four positions from LabelCandidate,
 * each checked by Rejected against the limits and the labels already stored. The first position
 * that fits is stored at label p_ and drawn by MarkPlace, and Finish turns p_ into the label
 * count. The first record read also becomes overlay.here.
 */
#include "overlay/places.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <string>

#include "overlay/state.h"
#include "projection/project.h"
#include "video/lines.h"
#include "video/state.h"
#include "video/text.h"
#include "zones/state.h"

namespace tvl::overlay {

namespace {

constexpr std::size_t kHereNameMax = 20;
constexpr int kClockRoom = 6;  // blanks after a name for the clock

int CrossHalfHeight(const video::State& v) {
  // This is the vertical half-arm of a normal-size cross: 3 pixels in the kEga video state, 4
  // otherwise.
  return v.state == video::kEga ? 3 : 4;
}

}  // namespace

LabelLimits ComputeLabelLimits(uint8_t projection, int max_x, int max_y, uint8_t panel_mode,
                               uint8_t moon_mode) {
  LabelLimits l;
  const bool round =
      projection == projection::kEquiAzimuthal || projection == projection::kOrthographic;
  // Round maps keep the left quarter free and use the full height. Other maps give up 14 rows for
  // panel modes 2 and 3, 28 for mode 4, and 14 more when moon_mode is above 1, so max_y 349 with
  // modes 4 and 2 gives 307.
  l.left = round ? max_x / 4 : 0;
  l.bottom = max_y;
  if (!round) {
    if (panel_mode == 2 || panel_mode == 3) l.bottom = max_y - 14;
    if (panel_mode == 4) l.bottom = max_y - 28;
    if (moon_mode > 1) l.bottom -= 14;
  }
  return l;
}

projection::ScreenPoint LabelCandidate(LabelSide side, int x, int y, int w, int h, int cross_h) {
  int lx = 0, ly = 0;
  switch (side) {
    case kAnySide:
    case kRight:
      lx = x + 7;
      ly = y - h / 2;
      break;
    case kLeft:
      // The label ends 7 pixels left of the cross, and 2 * (w / 2) rounds an odd width down, so w
      // = 45 gives lx = x - 51.
      lx = x - 7 - 2 * (w / 2);
      ly = y - h / 2;
      break;
    case kBelow:
      lx = x - w / 2;
      ly = y + cross_h + 2;
      break;
    case kAbove:
      lx = x - w / 2;
      ly = y - cross_h - h - 2;
      break;
  }
  return {static_cast<int16_t>(lx), static_cast<int16_t>(ly)};
}

void MarkPlace(video::State& v, bool show_cross, bool show_label, int y, int x,
               std::string_view text, int label_x, int label_y, uint8_t font, uint8_t colour) {
  v.BgColour = 255;
  v.PlaneMask = 15;
  v.FontSlot = font;
  v.FgColour = colour;
  const bool small = font == 1 || font == 3;
  const int hx = small ? 2 : 4;
  const int hy = small ? 2 : CrossHalfHeight(v);
  // A cross too near an edge returns before either part is drawn, so its label is skipped as well.
  if (y <= hy || y >= v.MaxY - hy || x <= hx || x >= v.MaxX - hx) return;
  if (show_cross) {
    video::DrawLine(v, x - hx, y, x + hx, y);
    video::DrawLine(v, x, y - hy, x, y + hy);
  }
  if (show_label && label_x > 0) video::DrawText(v, label_x, label_y, text);
}

PlacePass::PlacePass(video::State& v, projection::ProjectionState& ps, zones::State& zones,
                     State& overlay, const PlaceSettings& settings)
    : v_(v), ps_(ps), zones_(zones), overlay_(overlay), s_(settings) {}

void PlacePass::Begin(const HomeLocation& home) {
  p_ = 1;
  first_ = true;
  overlay_.first_place_count = 0;
  has_near_ = has_duplicate_ = false;
  overlay_.place_longitudes[0] = 0;
  v_.FontSlot = 2;
  v_.FgColour = 15;
  home_style_ = home.style;
  home_shown_ = false;
  // Style 1 shows the home location only when it projects strictly inside the screen.
  if (!s_.home_hidden) {
    if (home.style == 1) {
      const std::optional<projection::ScreenPoint> at =
          projection::Project(ps_, home.latitude_deg, home.longitude_deg);
      home_shown_ = at && at->x > 0 && at->x < v_.MaxX && at->y > 0 && at->y < v_.MaxY;
    } else if (home.style == 2) {
      home_shown_ = true;
    }
  }
  if (home_shown_) {
    const std::size_t zone = std::min<std::size_t>(home.zone, zones_.table.size() - 1);
    zones_.local_zone() = zones_.table[zone];
    // If the home text is not a place record, nothing is placed and first_ stays true, so the
    // first overlay place becomes Here instead.
    Place(home.text);
    // The home text names no zone of its own: the observer is in the home zone.
    if (!first_) overlay_.here.zone = static_cast<uint8_t>(zone);
  }
}

void PlacePass::Place(std::string_view line) {
  const std::optional<PlaceRecord> p = ReadPlaceRecord(line, s_.defaults, zones_);
  if (p) Place(*p);
}

bool PlacePass::Rejected(int lx, int ly, int w, int h, int cw) const {
  if (ly <= 0 || lx <= s_.label_left || ly + h >= s_.label_bottom || lx + w >= v_.MaxX) return true;
  // Without drawn labels only the limits count, so stored labels may overlap.
  if (!s_.cities_shown) return false;
  const LabelTable& table = overlay_.label_table;
  // Labels 1 to p_ - 1 of this pass are compared, and edges that merely touch (>=) count as
  // overlap.
  for (int k = 1; k < p_ && k <= kMaxLabels; ++k) {
    const Label& l = table.labels[k];
    // The earlier label is measured in this place's cells.
    if (ly + h >= l.y && l.y + h >= ly && l.x + l.length * cw >= lx && lx + w >= l.x) {
      return true;
    }
  }
  return false;
}

void PlacePass::Place(const PlaceRecord& p) {
  const int slot = std::min<int>(p.font_slot, video::kFontSlots - 1);
  const std::optional<projection::ScreenPoint> at = projection::Project(ps_, p.lat_deg, p.lon_deg);
  // The first three records are kept whether or not they project or get a label.
  if (overlay_.first_place_count < 3) {
    overlay_.first_places[static_cast<std::size_t>(overlay_.first_place_count++)] = {p.lat_deg,
                                                                                     p.lon_deg};
  }
  // The index is that of the next label, so a place that gets no label is overwritten by the next
  // one. While p_ is 1, entry 0 follows each place and ends as the longitude of the place that
  // took label 1.
  overlay_.place_longitudes[static_cast<std::size_t>(std::min(p_, kMaxLabels))] = p.lon_deg;
  if (p_ == 1) overlay_.place_longitudes[0] = p.lon_deg;

  const bool first = first_;
  if (first) {
    HereLocation& here = overlay_.here;
    here.name = p.name.substr(0, kHereNameMax);
    here.lat_deg = p.lat_deg;
    here.lon_deg = p.lon_deg;
    here.lat_rad = p.lat_deg * std::numbers::pi / 180;
    here.lon_rad = p.lon_deg * std::numbers::pi / 180;
    here.zone = p.zone;
    // A first place on the far side of the globe keeps no other place away.
    has_near_ = home_shown_ && at;
    // The near test needs home_shown_ and a projected first place; the duplicate test needs only a
    // home style, hidden or not.
    has_duplicate_ = home_style_ != 0 && at;
    if (at) near_ = duplicate_ = *at;
    first_ = false;
  }

  std::string text = p.name;
  // Six blanks leave room for the clock; clock_start marks their end, and the zone abbreviation
  // follows one more blank.
  if (p.time_mode != 0) text.append(kClockRoom, ' ');
  const std::size_t clock_start = text.size();
  if (p.time_mode == 2) text += " " + zones_.table[p.zone].standard_name;
  if (text.size() > 255) text.resize(255);
  const int cw = v_.font_width[static_cast<std::size_t>(slot)];
  const int h = v_.font_height[static_cast<std::size_t>(slot)];
  const int w = static_cast<int>(text.size()) * cw;
  const int cross_h = CrossHalfHeight(v_);

  // 1. Whether the place is considered at all.
  if (!at) return;
  const int x = at->x, y = at->y;
  if (!(y > 0 && y < s_.label_bottom && x > 0 && x < v_.MaxX)) return;
  // With countries shown only option-Z places pass, otherwise only the others.
  if (p.country != s_.countries_shown) return;
  // A later place within one pixel of the first place in both directions counts as its duplicate
  // and is dropped.
  if (!first && has_duplicate_ && std::abs(x - duplicate_.x) <= 1 &&
      std::abs(y - duplicate_.y) <= 1) {
    return;
  }
  // 4. Too close to the first place: no position will do.
  if (p_ > 1 && has_near_ && std::abs(x - near_.x) < s_.nx_limit &&
      std::abs(y - near_.y) < s_.ny_limit) {
    return;
  }
  // 2-3, 5. The first candidate that fits.
  static constexpr LabelSide kOrder[4] = {kRight, kLeft, kBelow, kAbove};
  for (LabelSide side : kOrder) {
    // A fixed side tries only that position; kAnySide tries right, left, below and above in turn.
    if (p.side != kAnySide && p.side != side) continue;
    const projection::ScreenPoint l = LabelCandidate(side, x, y, w, h, cross_h);
    if (Rejected(l.x, l.y, w, h, cw)) continue;
    // An empty text (no name and no clock) stores and draws nothing, not even the cross.
    if (text.empty()) return;
    Label& e = overlay_.label_table.labels[static_cast<std::size_t>(std::min(p_, kMaxLabels))];
    e.x = l.x;
    e.y = l.y;
    e.length = static_cast<uint8_t>(text.size());
    e.font_slot = static_cast<uint8_t>(slot);
    e.colour = p.colour;
    e.time_mode = p.time_mode;
    e.zone = p.zone;
    // The clock starts five cells before clock_start, leaving one blank after the name. A
    // four-letter name with cw 8 and l.x 100 gives clock_start 10 and time_x 100 + 80 - 40 = 140,
    // one cell past the name's end at 132.
    e.time_x = static_cast<int16_t>(l.x + static_cast<int>(clock_start) * cw - 5 * cw);
    // Option-N places get a cross only with mark mode 2; the others get one with any mode but 0.
    const bool cross = p.cross_only_when_forced ? s_.mark_mode == 2 : s_.mark_mode != 0;
    MarkPlace(v_, cross, s_.cities_shown, y, x, text, l.x, l.y, static_cast<uint8_t>(slot),
              p.colour);
    p_ = std::min(p_ + 1, kMaxLabels + 1);
    return;
  }
}

void PlacePass::Finish() {
  // Since p_ never passes 301, the count is at most 300.
  overlay_.label_table.LabelCount = static_cast<uint16_t>(p_ - 1);
}

}  // namespace tvl::overlay
