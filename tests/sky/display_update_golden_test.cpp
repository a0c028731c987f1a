// Golden images of the display update: a striped stand-in map, the clock and the observer
// pinned, rendered through the palette and compared exactly with the stored PNG. Scenes:
// the bottom layout on a rectangular world map in each display state, and the left-column
// layout on an equi-azimuthal map. TVL_UPDATE_GOLDEN=1 rewrites the goldens; on a mismatch
// the actual image and a difference image are written beside the build.

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "core/loop_steps.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "projection/setup_projection.h"
#include "sky/display_update.h"
#include "support/fake_pc.h"
#include "support/golden.h"
#include "video/display.h"
#include "video/draw_state.h"
#include "video/present.h"
#include "video/spans.h"
#include "zones/zone_table.h"

namespace tvl::sky {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Scene {
  const char* name;
  int state;
  const char* projection;  // trailer projection name
  int panel_mode, moon_mode;
};

// Night colours 1..3 in horizontal stripes on planes 0-2; the update adds the day plane.
void StripedMap(System& sys) {
  video::State& v = sys.video;
  v.PlaneMask = 7;
  for (int y = 0; y <= v.MaxY; ++y) {
    video::ApplyDrawState(v, video::kReplace, 1 + (y / 40) % 3);
    video::DrawSpan(v, 0, y, v.MaxX);
  }
  v.PlaneMask = 15;
}

platform::Image Render(const Scene& s) {
  tvl::test::FakePc pc;
  System sys{pc};
  sys.video.MaxState = video::kSvga;
  video::SetDisplayState(sys.video, s.state);
  sys.video.GraphicsActive = true;
  projection::ProjectionParameters p;
  p.projection_name = s.projection;
  if (p.projection_name == "EQAZ") {  // centred on London, the globe right of the panel
    p.parameter1 = "51.5";
    p.parameter2 = "0";
    p.parameter3 = "400,240";
    p.parameter4 = "235,235";
  }
  sys.proj.current = projection::SetupProjection(p, s.state, s.state);
  StripedMap(sys);

  sys.overlay.here.name = "London";
  sys.overlay.here.lat_rad = 51.5 * kDeg;
  sys.overlay.here.lon_rad = -0.12 * kDeg;
  sys.commands.working.panel_mode = static_cast<uint8_t>(s.panel_mode);
  sys.commands.working.moon_mode = static_cast<uint8_t>(s.moon_mode);
  sys.commands.working.cities_shown = 1;
  zones::DefineZone(sys.zones, "ZONE JST JST 9");
  sys.overlay.label_table.LabelCount = 1;
  sys.overlay.label_table.labels[1] = overlay::Label{300, 150, 360, 10, 0, 14, 2, 1};
  pc.SetClock(2000, 1, 14, (13 * 3600 + 34 * 60) * 1000LL);
  sys.core.saved_keyboard_tail = pc.KeyboardTail();
  EXPECT_TRUE(display_update(sys, core::DisplayUpdateDriver(sys)));
  return platform::RenderFrame(
      video::MakeFrame(sys.video, &sys.pc.Console()));
}

class GoldenUpdate : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenUpdate, MatchesTheStoredImage) {
  const Scene& s = GetParam();
  const platform::Image got = Render(s);
  const std::string file = std::string("display_update_") + s.name;
  test::ExpectMatchesGolden(got, file, "the display update");
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenUpdate,
                         ::testing::Values(Scene{"ega", 0, "", 4, 3}, Scene{"vga", 1, "", 3, 2},
                                           Scene{"svga", 2, "", 4, 3},
                                           Scene{"vga_eqaz", 1, "EQAZ", 4, 3}),
                         [](const auto& scene) { return std::string(scene.param.name); });

}  // namespace
}  // namespace tvl::sky
