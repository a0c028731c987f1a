// The data kit's overlay maker end to end: tvloverlays on two map files, a small city list
// and a zone table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/refresh_fixture.h"

namespace tvl::overlay {
namespace {

using test::RefreshTest;
using test::WriteMap;

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(RefreshTest, TvloverlaysChoosesReadableCitiesWithTheirZones) {
  const fs::path tool = fs::path(TVL_BINARY_DIR) / "tools" / "tvloverlays";
  if (!fs::exists(tool)) GTEST_SKIP() << "tvloverlays is not built";
  WriteMap(1, {0, "", {46, 30, 126, 150}});    // Japan
  WriteMap(2, {0, "", {90, -90, -180, 180}});  // the world
  std::ofstream(t.dir() / "cities.json") << R"([
    {"city_ascii": "Tokyo", "lat": 35.685, "lng": 139.751, "pop": 22006299, "timezone": "Asia/Tokyo"},
    {"city_ascii": "Yokohama", "lat": 35.32, "lng": 139.58, "pop": 3697894, "timezone": "Asia/Tokyo"},
    {"city_ascii": "O!sa{ka", "lat": 34.75, "lng": 135.46, "pop": 2922, "timezone": "Asia/Tokyo"},
    {"city_ascii": "Berlin", "lat": 52.52, "lng": 13.4, "pop": 3406000, "timezone": "Europe/Berlin"},
    {"city_ascii": "Nowhere", "lat": "x", "lng": 0, "pop": 1},
    "not a city"
  ])";
  t.WriteFile("zones.dat", {"; TOKYO (Tokyo): Asia/Tokyo", "ZONE TOKYO JST 9",
                            "; BERLIN (Berlin): Europe/Berlin Europe/Rome", "ZONE BERLIN CET 1"});
  const std::string command =
      tool.string() + " --cities=cities.json --zones=zones.dat --maps=. > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string japan = ReadText(t.dir() / "tvl1.DAT");
  EXPECT_EQ(japan.substr(0, 7), "TOKYO\r\n");  // the map's zone
  EXPECT_NE(japan.find("\r\n35.69 139.75 Tokyo ! *TOKYO\r\n"), std::string::npos) << japan;
  EXPECT_NE(japan.find("\r\n34.75 135.46 Osaka ! *TOKYO\r\n"), std::string::npos) << japan;
  EXPECT_EQ(japan.find("Yokohama"), std::string::npos);  // its label would cover Tokyo's
  EXPECT_EQ(japan.find("Berlin"), std::string::npos);    // off the map

  const std::string world = ReadText(t.dir() / "tvl2.DAT");
  EXPECT_EQ(world.substr(0, 2), "{ ");  // no one zone fits the world
  EXPECT_NE(world.find("\r\n52.52 13.40 Berlin ! *BERLIN\r\n"), std::string::npos) << world;

  // The files read back as overlays: the Japan map's zone and its places with clocks.
  Zone("ZONE TOKYO JST 9");
  Refresh(1);
  EXPECT_EQ(sys.zones.local_zone().zone_name, "TOKYO");
  EXPECT_EQ(sys.overlay.here.name, "Tokyo");
  EXPECT_EQ(sys.overlay.label_table.labels[1].time_mode, 2);
}

}  // namespace
}  // namespace tvl::overlay
