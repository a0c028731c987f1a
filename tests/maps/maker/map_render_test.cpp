// Rendering: a world map of the tiny fixture checked pixel by pixel against colours worked
// out here from the rectangular map's own formulas; and, on every projection, sample places
// well away from any coast coming out land or sea as the outlines say.

#include "maps/maker/map_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "maps/maker/fixture.h"
#include "maps/maker/map_definition.h"
#include "maps/maker/map_maker.h"
#include "projection/project.h"

namespace tvl::maps::maker {
namespace {

using test::LoadTinyGeography;
using test::ReferenceLand;

MapDefinition WorldSpec(int resolution) {
  MapDefinition s;
  s.number = 1;
  s.resolution = resolution;
  s.kind = MapKind::kRectangular;
  s.title = "Fixture world";
  return s;
}

// The pixel centre's place on a -180..180, 90..-90 world map of W x H pixels: the inverse
// rectangular formulas with x_origin 0 and y_origin -1.
double CentreLon(int x, int w) {
  return x * 360.0 / w - 180.0;
}
double CentreLat(int y, int h) {
  return 90.0 - (y + 1) * 180.0 / h;
}

bool FixtureLand(double lat, double lon) {
  const bool continent = lon > -60 && lon < -20 && lat > 10 && lat < 50;
  const bool lake = lon > -45.2 && lon < -34.8 && lat > 25 && lat < 35;
  const bool island = (lon > 170 || lon < -170) && lat > -10.1 && lat < 9.9;
  const bool cap = lat < -70;
  return (continent && !lake) || island || cap;
}

TEST(MapRender, FixtureWorldMapEveryPixel) {
  const Geography geo = LoadTinyGeography();
  ASSERT_EQ(geo.borders.size(), 1u);
  for (int res : {0, 1}) {
    SCOPED_TRACE(res);
    const MadeMap made = MakeMap(WorldSpec(res), geo);
    ASSERT_TRUE(made.ok) << made.error;
    const MapImage& img = made.image;
    const int w = img.width, h = img.height;
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, res == 0 ? 350 : 480);

    std::vector<uint8_t> land(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        land[static_cast<size_t>(y) * w + x] = FixtureLand(CentreLat(y, h), CentreLon(x, w));
    auto is_land = [&](int x, int y) { return land[static_cast<size_t>(y) * w + x] != 0; };

    // The border at longitude -40.3 from latitude 10 to 50: one column, the rows between the
    // projections of its ends (x = Round(139.7 * w / 360), y = Round((90 - lat) * h / 180) - 1).
    const int border_x = static_cast<int>(std::lround(139.7 * w / 360.0));
    const int border_top = static_cast<int>(std::lround(40.0 * h / 180.0)) - 1;
    const int border_bottom = static_cast<int>(std::lround(80.0 * h / 180.0)) - 1;

    int counts[4] = {};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t want = is_land(x, y) ? kLandColour : kOceanColour;
        if (is_land(x, y) && ((x > 0 && !is_land(x - 1, y)) || (x + 1 < w && !is_land(x + 1, y)) ||
                              (y > 0 && !is_land(x, y - 1)) || (y + 1 < h && !is_land(x, y + 1)))) {
          want = kCoastColour;
        }
        if (x == border_x && y >= border_top && y <= border_bottom) want = kBoundaryColour;
        ASSERT_EQ(img.At(x, y), want) << "pixel " << x << "," << y << " at lat " << CentreLat(y, h)
                                      << " lon " << CentreLon(x, w);
        ++counts[want];
      }
    }
    // Every kind of pixel occurs, and the cap reaches both edges (no seam at the date line).
    for (int c : counts) EXPECT_GT(c, 0);
    EXPECT_EQ(img.At(0, h - 1), kLandColour);
    EXPECT_EQ(img.At(w - 1, h - 1), kLandColour);
  }
}

TEST(MapRender, PlanesHoldTheColourBitsAndPlane3StaysClear) {
  MapImage img;
  img.width = 16;
  img.height = 2;
  img.pixels.resize(32);
  for (int i = 0; i < 32; ++i) img.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 8);
  const PlaneImages planes = PlanesOf(img);
  // Row 0: colours 0..7, 0..7. Plane k has a bit where the colour has bit k; MSB leftmost.
  EXPECT_EQ(planes[0][0], 0b01010101);
  EXPECT_EQ(planes[1][0], 0b00110011);
  EXPECT_EQ(planes[2][0], 0b00001111);
  EXPECT_EQ(planes[0][1], 0b01010101);
  for (uint8_t b : planes[3]) EXPECT_EQ(b, 0);
}

struct ProjectionCase {
  const char* name;
  MapDefinition definition;
};

MapDefinition Spec(MapKind kind, int res, double a, double b, double c = 0, double d = 0) {
  MapDefinition s;
  s.kind = kind;
  s.resolution = res;
  if (kind == MapKind::kRectangular || kind == MapKind::kPolar) {
    s.north = a;
    s.south = b;
    s.west = c;
    s.east = d;
  } else {
    s.centre_lat = a;
    s.centre_lon = b;
  }
  return s;
}

std::vector<ProjectionCase> AllProjections() {
  return {
      {"world_vga", Spec(MapKind::kRectangular, 1, 90, -90, -180, 180)},
      {"world_ega", Spec(MapKind::kRectangular, 0, 90, -90, -180, 180)},
      {"pacific_across_date_line", Spec(MapKind::kRectangular, 1, 60, -80, 120, 290)},
      {"north_polar", Spec(MapKind::kPolar, 1, 90, 0)},
      {"south_polar", Spec(MapKind::kPolar, 2, 0, -90)},
      {"eqaz_greenwich", Spec(MapKind::kEquiAzimuthal, 1, 51.5, 0)},
      {"eqaz_south_pacific", Spec(MapKind::kEquiAzimuthal, 0, -30, 175)},
      {"ortho_atlantic", Spec(MapKind::kOrthographic, 1, 20, -40)},
      {"ortho_south_pole", Spec(MapKind::kOrthographic, 2, -80, 170)},
  };
}

// Checks `samples` random places; only those whose 5 x 5 pixels around them all lie inside
// the map and have the same reference class count (at least `min_checked` of them).
void CheckSamples(const MapDefinition& definition, const Geography& geo, int samples,
                  int min_checked) {
  MapTrailer trailer = MakeTrailer(definition);
  MapFrame frame = PrepareMap(trailer, definition.resolution);
  const Geography land_only{geo.land_rings, {}};
  const MapImage img = RenderMap(frame, land_only);
  const ReferenceLand reference(geo.land_rings);
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(-1, 1), lon_d(-180, 180);
  int checked = 0, land = 0;
  for (int k = 0; k < samples; ++k) {
    const double lat = std::asin(u(rng)) * 180 / M_PI;  // uniform over the sphere
    const double lon = lon_d(rng);
    const std::optional<projection::ScreenPoint> seen =
        projection::Project(frame.projection, lat, lon);
    if (!seen) continue;  // the far side of the globe
    const projection::ScreenPoint p = *seen;
    if (p.x < 2 || p.y < 2 || p.x >= frame.width - 2 || p.y >= frame.height - 2) continue;
    const bool want = reference.IsLand(lat, lon);
    bool clear = true;
    for (int dy = -2; dy <= 2 && clear; ++dy) {
      for (int dx = -2; dx <= 2 && clear; ++dx) {
        const size_t i = static_cast<size_t>(p.y + dy) * frame.width + (p.x + dx);
        clear = frame.inside[i] && reference.IsLand(frame.lat[i], frame.lon[i]) == want;
      }
    }
    if (!clear) continue;
    ++checked;
    land += want;
    ASSERT_EQ(img.At(p.x, p.y), want ? kLandColour : kOceanColour)
        << "place " << lat << "," << lon << " at pixel " << p.x << "," << p.y;
  }
  EXPECT_GE(checked, min_checked);
  EXPECT_GT(land, 0);
  EXPECT_GT(checked - land, 0);
}

class MapRenderProjections : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(MapRenderProjections, FixturePlacesAwayFromCoastsComeOutRight) {
  CheckSamples(GetParam().definition, LoadTinyGeography(), 3000, 300);
}

TEST_P(MapRenderProjections, NaturalEarthPlacesAwayFromCoastsComeOutRight) {
  const std::string atlas = std::string(TVL_SOURCE_DIR) + "/build/npm/node_modules/world-atlas";
  if (!std::filesystem::exists(atlas + "/land-50m.json")) {
    GTEST_SKIP() << "world-atlas is not installed (scripts/setup installs it)";
  }
  static OutlineLibrary library(atlas);
  std::string error;
  const Geography* geo = library.Get(Detail::kMedium, error);
  ASSERT_NE(geo, nullptr) << error;
  CheckSamples(GetParam().definition, *geo, 400, 100);
}

INSTANTIATE_TEST_SUITE_P(All, MapRenderProjections, ::testing::ValuesIn(AllProjections()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MapRender, RoundMapsAreColour4OutsideTheDisc) {
  const Geography geo = LoadTinyGeography();
  for (MapKind kind : {MapKind::kEquiAzimuthal, MapKind::kOrthographic}) {
    const MadeMap made = MakeMap(Spec(kind, 1, 10, 20), geo);
    ASSERT_TRUE(made.ok) << made.error;
    // Corners are outside; the centre is inside; the disc is about 236 pixels in radius.
    EXPECT_EQ(made.image.At(0, 0), kOutsideColour);
    EXPECT_EQ(made.image.At(639, 479), kOutsideColour);
    EXPECT_NE(made.image.At(320, 240), kOutsideColour);
    EXPECT_NE(made.image.At(320, 240 - 230), kOutsideColour);
    EXPECT_EQ(made.image.At(320, 240 - 239), kOutsideColour);
    EXPECT_NE(made.image.At(320 + 230, 240), kOutsideColour);
    EXPECT_EQ(made.image.At(320 + 240, 240), kOutsideColour);
  }
}

TEST(MapRender, SouthPoleIsLandOnPolarAndGlobeMaps) {
  const Geography geo = LoadTinyGeography();
  for (const MapDefinition& s :
       {Spec(MapKind::kPolar, 1, 0, -90), Spec(MapKind::kOrthographic, 1, -90, 0),
        Spec(MapKind::kEquiAzimuthal, 1, -89.5, 33)}) {
    MadeMap made = MakeMap(s, geo);
    ASSERT_TRUE(made.ok) << made.error;
    MapFrame frame = PrepareMap(made.trailer, s.resolution);
    for (double lon : {-180.0, -179.9, -90.0, 0.0, 90.0, 179.9}) {
      const projection::ScreenPoint p = projection::Project(frame.projection, -89.9, lon).value();
      EXPECT_EQ(made.image.At(p.x, p.y), kLandColour) << lon;
    }
  }
}

}  // namespace
}  // namespace tvl::maps::maker
