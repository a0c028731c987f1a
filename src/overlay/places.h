#pragma once
// The places pass of a refresh: every place record of the overlay files is projected,
// marked with a cross and labelled at the first of four positions around it that stays
// clear of the screen edges, the panels and the labels placed before it. The labels go
// into the label table (the display update writes their clocks), the first place becomes
// the observer's `Here` location.
//
// Flow: Begin (counters, the home location as the first place) -> Place for every line ->
// Finish (the label count).

#include <cstdint>
#include <string_view>

#include "overlay/place_record.h"
#include "projection/projection_state.h"

namespace tvl::video {
struct State;
}
namespace tvl::zones {
struct State;
}

namespace tvl::overlay {

struct State;
struct HomeLocation;

// The display settings the places pass reads.
struct PlaceSettings {
  bool cities_shown = false;     // labels drawn (CITY)
  uint8_t mark_mode = 0;         // 0 no crosses, 1 crosses, 2 crosses also for option N
  bool countries_shown = false;  // only places with option Z, instead of only the others
  int16_t nx_limit = -1;         // no other place this close to the first one (MARKLI)
  int16_t ny_limit = -1;
  bool home_hidden = false;  // NOHT
  PlaceDefaults defaults;
  // The label limits: leftmost column and lowest row a label may reach.
  int label_left = 0;
  int label_bottom = 0;
};

// The label limits of a map: room for the round maps' panel on the left, for the text panel
// at the bottom of the others.
struct LabelLimits {
  int left = 0;
  int bottom = 0;
};
LabelLimits ComputeLabelLimits(uint8_t projection, int max_x, int max_y, uint8_t panel_mode,
                               uint8_t moon_mode);

// The candidate position of a label of width w and height h for a cross at (x, y) with
// vertical half-size cross_h.
projection::ScreenPoint LabelCandidate(LabelSide side, int x, int y, int w, int h, int cross_h);

// Draws one place: the cross (when `show_cross` and it fits on the screen) and the label
// text at (label_x, label_y) (when `show_label` and label_x > 0), transparent, on all planes.
void MarkPlace(video::State& v, bool show_cross, bool show_label, int y, int x,
               std::string_view text, int label_x, int label_y, uint8_t font, uint8_t colour);

class PlacePass {
 public:
  PlacePass(video::State& v, projection::ProjectionState& ps, zones::State& zones, State& overlay,
            const PlaceSettings& settings);

  // Starts the pass: label 1, the first-place flag set. Unless hidden, the home location is
  // the first place when its style shows it (2 always, 1 while it is on the screen); its zone
  // becomes the local zone then.
  void Begin(const HomeLocation& home);
  // One overlay line; lines that are not place records are passed over.
  void Place(std::string_view line);
  // Sets the label count.
  void Finish();

 private:
  void Place(const PlaceRecord& p);
  bool Rejected(int lx, int ly, int w, int h, int cw) const;

  video::State& v_;
  projection::ProjectionState& ps_;
  zones::State& zones_;
  State& overlay_;
  PlaceSettings s_;
  int p_ = 1;  // the next label number; 301 once the table is full
  bool first_ = true;
  bool home_shown_ = false;
  uint8_t home_style_ = 0;
  bool has_near_ = false, has_duplicate_ = false;
  projection::ScreenPoint near_{}, duplicate_{};
};

}  // namespace tvl::overlay
