#pragma once
// A small system for the shading tests: a display state, a map projection from trailer
// fields, and a stand-in PC whose keyboard receives a key after a chosen number of polls.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/event_poll.h"
#include "core/system.h"
#include "projection/setup_projection.h"
#include "sky/day_mask.h"
#include "sky/display_update.h"
#include "sky/shading_pass.h"
#include "support/null_platform.h"
#include "support/trailer.h"
#include "video/state.h"

namespace tvl::test {

// Reports a key in the keyboard buffer from the (n+1)-th poll on.
// No key until armed; once armed, a key arrives after `polls` looks at the keyboard.
class KeyAfterPolls : public test::NullPlatform {
 public:
  void Arm(int polls) {
    armed_ = true;
    polls_left_ = polls;
  }
  void Disarm() { armed_ = false; }
  uint16_t KeyboardTail() override {
    if (!armed_) return 0;
    if (polls_left_ > 0) {
      --polls_left_;
      return 0;
    }
    return 2;
  }

 private:
  bool armed_ = false;
  int polls_left_ = 0;
};

// The shading parts of a system, asking the driver's event poll whether input is waiting.
inline sky::ShadingParts shading_parts(System& sys) {
  return sky::ShadingPartsOf(sys, [&sys] { return core::EventPending(sys); });
}

// Display state 0 EGA, 1 VGA, 2 SVGA; the map's trailer fields at the display's resolution.
// On `pc` when one is given, else on a system's own null PC.
inline std::unique_ptr<System> make_system(int display_state,
                                           const projection::ProjectionParameters& map,
                                           platform::Platform* pc = nullptr) {
  auto sys = pc != nullptr ? std::make_unique<System>(*pc) : std::make_unique<System>();
  video::State& v = sys->video;
  const video::DisplayGeometry& g = video::kGeometry[static_cast<size_t>(display_state)];
  v.MaxState = 2;
  v.state = static_cast<int8_t>(display_state);
  v.MaxX = g.max_x;
  v.MaxY = g.max_y;
  v.LastPlaneByte = g.last_plane_byte;
  for (int y = 0; y <= v.MaxY; ++y) v.RowOffset[y] = static_cast<uint16_t>(y * ((v.MaxX + 1) / 8));
  sys->proj.current = projection::SetupProjection(map, display_state, display_state);
  sys->core.refreshed_this_pass = false;  // buffer mode
  return sys;
}

inline projection::ProjectionParameters world_map() {
  return trailer("", 90, -90, -180, 180);
}

// Sets an altitude with its sine and cosine, as SUNL and TWIL do.
inline void set_altitudes(System& sys, double sunrise_deg, double twilight_deg) {
  auto& s = sys.commands.working;
  const double k = M_PI / 180;
  s.sunrise_altitude = sunrise_deg;
  s.sunrise_sine = std::sin(sunrise_deg * k);
  s.sunrise_cosine = std::cos(sunrise_deg * k);
  s.twilight_altitude = twilight_deg;
  s.twilight_sine = std::sin(twilight_deg * k);
  s.twilight_cosine = std::cos(twilight_deg * k);
  s.twilight_below_sunrise = twilight_deg < sunrise_deg;
}

// Bit (x, y) of plane 3.
inline bool lit(const System& sys, int x, int y) {
  const uint8_t b = sys.video.planes[3][sys.video.RowOffset[y] + x / 8];
  return (b >> (7 - (x & 7))) & 1;
}

inline int lit_count(const System& sys) {
  int n = 0;
  for (int y = 0; y <= sys.video.MaxY; ++y)
    for (int x = 0; x <= sys.video.MaxX; ++x) n += lit(sys, x, y);
  return n;
}

}  // namespace tvl::test
