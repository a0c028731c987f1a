#pragma once
// The whole clock on a headless PC at a pinned instant: a scratch working directory with
// map files made in the test from a small synthetic world (map maker), the process's time
// zone set for the run, a manual wall clock, start-up with command-line commands, and main
// loop passes. Used by the shaded-screen goldens and the end-to-end clock checks.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/system.h"
#include "maps/maker/geography.h"
#include "maps/maker/map_definition.h"
#include "maps/maker/map_maker.h"
#include "maps/map_writer.h"
#include "platform/clock_source.h"
#include "platform/headless_platform.h"
#include "support/scoped_tz.h"
#include "support/test_system.h"
#include "zones/system_zone.h"

namespace tvl::test {

using test::ScopedTz;

// A universal-time instant as the system clock's time point.
inline std::chrono::system_clock::time_point UtcInstant(int year, int month, int day, int hour,
                                                        int minute, int second = 0) {
  using namespace std::chrono;
  const sys_days d = std::chrono::year{year} / month / day;
  return system_clock::time_point(d) + hours{hour} + minutes{minute} + seconds{second};
}

// The day number of a system-clock instant (universal time).
inline double DayNumberOf(std::chrono::system_clock::time_point t) {
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
  return zones::kUnixEpochDayNumber + static_cast<double>(us) / 86400e6;
}

// A small world: four continents (one split by a border), an island across the date line
// and a southern polar cap, so that every map shows land on both sides of the terminator.
inline maps::maker::Geography SyntheticWorld() {
  using maps::maker::Polyline;
  auto box = [](double west, double south, double east, double north) {
    return Polyline{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}};
  };
  maps::maker::Geography g;
  g.land_rings = {
      box(-60, 10, -20, 50),                                       // west of the Atlantic
      box(-45, 25, -35, 35),                                       // a lake in it (even-odd fill)
      box(0, 35, 50, 72),                                          // a northern continent
      box(100, -40, 150, -10),                                     // a southern one
      box(-120, -30, -80, 0),                                      // one in the south-west
      {{170, -10}, {190, -10}, {190, 10}, {170, 10}, {170, -10}},  // across the date line
      box(-30, 78, 60, 85),                                        // an arctic island
  };
  // The southern cap: a ring round the pole at 70 S.
  Polyline cap;
  for (int lon = -180; lon <= 180; lon += 10) cap.push_back({static_cast<double>(lon), -70});
  g.land_rings.push_back(cap);
  g.borders = {{{25, 35}, {25, 72}}, {{-40, 10}, {-40, 25}}};
  return g;
}

inline maps::maker::MapDefinition WorldSpec(int resolution) {
  maps::maker::MapDefinition s;
  s.resolution = resolution;
  s.kind = maps::maker::MapKind::kRectangular;
  s.title = "World";
  return s;
}

inline maps::maker::MapDefinition NorthPolarSpec(int resolution) {
  maps::maker::MapDefinition s;
  s.resolution = resolution;
  s.kind = maps::maker::MapKind::kPolar;
  s.north = 90;
  s.south = 0;
  s.title = "North Polar";
  return s;
}

inline maps::maker::MapDefinition EquiAzimuthalSpec(int resolution) {
  maps::maker::MapDefinition s;
  s.resolution = resolution;
  s.kind = maps::maker::MapKind::kEquiAzimuthal;
  s.centre_lat = 51.5;
  s.centre_lon = 0;
  s.title = "Azimuthal London";
  return s;
}

inline maps::maker::MapDefinition OrthographicSpec(int resolution) {
  maps::maker::MapDefinition s;
  s.resolution = resolution;
  s.kind = maps::maker::MapKind::kOrthographic;
  s.centre_lat = 40;
  s.centre_lon = 0;
  s.globe_size = 0.9;
  s.title = "Globe";
  return s;
}

// The bytes of "Map1.EGA" for a definition, made from the synthetic world.
inline std::vector<uint8_t> MakeMapBytes(const maps::maker::MapDefinition& definition) {
  static const maps::maker::Geography world = SyntheticWorld();
  maps::maker::MadeMap made = maps::maker::MakeMap(definition, world);
  if (!made.ok) throw std::runtime_error("map maker: " + made.error);
  return made.file;
}

// A map of one colour everywhere (1, the ocean): the shading is all there is to see.
inline std::vector<uint8_t> PlainMapBytes(const maps::maker::MapDefinition& definition) {
  maps::PlaneImages planes = maps::BlankPlanes(definition.resolution);
  std::fill(planes[0].begin(), planes[0].end(), uint8_t{0xFF});
  maps::BuildResult r = maps::BuildMapFile(planes, maps::maker::MakeTrailer(definition));
  if (r.status != maps::MapStatus::kOk) throw std::runtime_error("cannot build a plain map");
  return r.bytes;
}

// The clock at a pinned wall-clock instant in a scratch working directory.
class ClockRun : public test::TestSystem {
 public:
  explicit ClockRun(std::chrono::system_clock::time_point wall,
                    const std::vector<platform::ScriptEvent>& script = {})
      : TestSystem(wall, script) {}

  void WriteMap(unsigned number, const std::vector<uint8_t>& bytes) {
    std::ofstream f(dir() / maps::MapFileName(number), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  }
  void Start(const std::vector<std::string>& commands) {
    char* no_environment[] = {nullptr};
    core::Startup(sys(), commands, no_environment);
  }
  void Passes(long n) { core::RunMainLoop(sys(), sys().core.passes + n); }
};

// Bit (x, y) of the intensity plane: the pixel is shown by day.
inline bool Lit(const System& sys, int x, int y) {
  const uint8_t b = sys.video.planes[3][sys.video.RowOffset[y] + x / 8];
  return ((b >> (7 - (x & 7))) & 1) != 0;
}

// Great-circle distance (degrees).
inline double ArcDegrees(double lat1, double lon1, double lat2, double lon2) {
  constexpr double k = std::numbers::pi / 180;
  const double c = std::sin(lat1 * k) * std::sin(lat2 * k) +
                   std::cos(lat1 * k) * std::cos(lat2 * k) * std::cos((lon2 - lon1) * k);
  return std::acos(std::clamp(c, -1.0, 1.0)) / k;
}

}  // namespace tvl::test
