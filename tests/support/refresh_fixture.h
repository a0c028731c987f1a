#pragma once
// A headless system in a scratch directory with map files of its own, for the refresh,
// places and grid tests: WriteMap makes "Map<N>.EGA" all ocean (colour 1) at a resolution
// and projection, Refresh runs the full refresh of the current map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/refresh.h"
#include "core/system.h"
#include "maps/map_trailer.h"
#include "maps/map_writer.h"
#include "support/test_system.h"
#include "video/planes.h"
#include "zones/zone_table.h"

namespace tvl::test {

struct MapSpec {
  int resolution = 0;           // 0 EGA 640x350, 1 VGA 640x480, 2 SVGA 800x600
  const char* projection = "";  // "", "POLAR", "EQAZ", "ORTHO"
  maps::MapBounds bounds{90, -90, -180, 180};
  const char* p1 = "";  // projection parameters (EQAZ: centre latitude and longitude)
  const char* p2 = "";
  uint8_t colour = 1;  // every pixel
};

inline void WriteMap(int number, const MapSpec& spec) {
  maps::PlaneImages planes = maps::BlankPlanes(spec.resolution);
  for (int k = 0; k < 4; ++k) {
    if ((spec.colour >> k) & 1) std::fill(planes[k].begin(), planes[k].end(), 0xFF);
  }
  maps::MapTrailer t;
  maps::SetBounds(t, spec.bounds);
  t.projection_name.set(spec.projection);
  t.first_projection_parameter.set(spec.p1);
  t.second_projection_parameter.set(spec.p2);
  t.resolution_tag.set("!1");
  maps::SetTitle(t, "TEST");
  ASSERT_EQ(maps::WriteMapFile(maps::MapFileName(static_cast<unsigned>(number)), planes, t),
            maps::MapStatus::kOk);
}

class RefreshTest : public ::testing::Test {
 protected:
  RefreshTest() { sys.video.MaxState = 2; }
  void Refresh(int map = 1) {
    sys.maps.current_map = map;
    core::RefreshScreen(sys);
  }
  void Zone(const std::string& line) { zones::DefineZone(sys.zones, line); }
  uint8_t Pixel(int x, int y) const { return video::ReadPixel(sys.video, x, y); }
  int CountColour(uint8_t colour) const {
    int n = 0;
    for (int y = 0; y <= sys.video.MaxY; ++y)
      for (int x = 0; x <= sys.video.MaxX; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  test::TestSystem t;
  System& sys = t.sys();
};

}  // namespace tvl::test
