// zoom_probe: what the zoom test through the built program needs to read from its results.
//
//   zoom_probe where MAPFILE DISPLAY X Y   prints "LAT LON" (degrees) of screen pixel (X, Y)
//                                          on that map shown at DISPLAY (0 EGA, 1 VGA, 2 SVGA)
//   zoom_probe pointer SHOT.png REF.png    prints "X Y", the centre of the pixels below the
//                                          toolbar band (row 51 on) that differ between the
//                                          two pictures (the pointer), or "none"
//   zoom_probe differ SHOT.png REF.png X0 Y0 X1 Y1
//                                          prints the number of pixels that differ outside
//                                          the rectangle and outside the top 51 rows
// Exit code 2 on a file that cannot be read.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "maps/map_file.h"
#include "maps/map_projection.h"
#include "maps/map_trailer.h"
#include "platform/png_image.h"
#include "projection/project.h"
#include "projection/setup_projection.h"

namespace {

constexpr int kBandRows = 51;

bool Load(const char* path, tvl::platform::Image& img) {
  std::string error;
  if (tvl::platform::ReadPng(path, img, &error)) return true;
  std::fprintf(stderr, "zoom_probe: %s\n", error.c_str());
  return false;
}

int Where(const char* path, int display, int x, int y) {
  const auto bytes = tvl::maps::ReadFileBytes(path);
  if (!bytes) {
    std::fprintf(stderr, "zoom_probe: cannot read %s\n", path);
    return 2;
  }
  const tvl::maps::TrailerLocation at = tvl::maps::TrailerLastRecord(*bytes);
  const auto trailer = tvl::maps::ParseTrailerAt(*bytes, at.offset);
  if (at.status != tvl::maps::MapStatus::kOk || !trailer) {
    std::fprintf(stderr, "zoom_probe: %s has no trailer\n", path);
    return 2;
  }
  const int native = tvl::maps::NativeResolution(tvl::maps::FirstWord(*bytes));
  const tvl::projection::ProjectionState ps = tvl::projection::SetupProjection(
      tvl::maps::ProjectionParametersOf(*trailer, tvl::maps::ReadBounds(*trailer)), native,
      display);
  const tvl::projection::GeoPoint g = tvl::projection::Unproject(ps, x, y);
  std::printf("%.6f %.6f\n", g.lat, g.lon);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "where" && argc == 6) {
    return Where(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  }
  if ((what == "pointer" && argc == 4) || (what == "differ" && argc == 8)) {
    tvl::platform::Image a, b;
    if (!Load(argv[2], a) || !Load(argv[3], b)) return 2;
    if (a.w != b.w || a.h != b.h) {
      std::printf(what == "pointer" ? "none\n" : "%d\n", a.w * a.h);
      return 0;
    }
    int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1, outside = 0;
    int rx0 = 0, ry0 = 0, rx1 = -1, ry1 = -1;
    if (what == "differ") {
      rx0 = std::atoi(argv[4]);
      ry0 = std::atoi(argv[5]);
      rx1 = std::atoi(argv[6]);
      ry1 = std::atoi(argv[7]);
    }
    for (int y = kBandRows; y < a.h; ++y) {
      for (int x = 0; x < a.w; ++x) {
        if (a.At(x, y) == b.At(x, y)) continue;
        if (x < x0) x0 = x;
        if (y < y0) y0 = y;
        if (x > x1) x1 = x;
        if (y > y1) y1 = y;
        if (x < rx0 || x > rx1 || y < ry0 || y > ry1) ++outside;
      }
    }
    if (what == "differ") {
      std::printf("%d\n", outside);
    } else if (x1 < 0) {
      std::printf("none\n");
    } else {
      std::printf("%d %d\n", (x0 + x1) / 2, (y0 + y1) / 2);
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: zoom_probe where MAPFILE DISPLAY X Y | pointer SHOT REF | "
               "differ SHOT REF X0 Y0 X1 Y1\n");
  return 2;
}
