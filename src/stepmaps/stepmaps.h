#pragma once
// The zoom-sequence builder: reads the trailers of all map files, gives every map a parent
// one step further out, writes the sequence as the editable text file "tvlzoomu.txt" and
// converts that file into "tvlzoomu.bin", the pairs the clock follows when zooming out.
//
// Data flow: ScanMaps (directory -> map table) -> ChooseParents (table, top map -> parent
// positions) -> ZoomText (text file contents) -> ConvertZoomText (text -> 4-byte records).
// The console dialogue lives in RunStepmaps; the pieces below take plain data.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tvl::stepmaps {

inline constexpr size_t kTableCapacity = 1423;  // 65500 bytes of 46-byte entries
inline constexpr const char* kTextFile = "tvlzoomu.txt";
inline constexpr const char* kBinaryFile = "tvlzoomu.bin";

// Resolution codes 1 EGA, 2 VGA, 3 SVGA.
const char* ResolutionName(int code);
// The resolution asked for by an argument: its first character, upper-cased: E, V or S; 0
// for anything else.
int ResolutionFromArgument(const std::string& arg);
// The resolution named by tlconfig.dat's lines (EG, VG, SV at the start of a line longer
// than 2 characters; the last wins); 0 when none does.
int ResolutionFromConfig(const std::vector<std::string>& lines);

struct ZoomMap {
  int number = 0;
  char type = 'R';  // first letter of the projection name; 'W' for a world map
  int resolution = 1;
  std::string title;
  uint8_t west_margin = 0, east_margin = 0, north_margin = 0, south_margin = 0;
  // Bounds; for type 'O' north and west hold the view centre's latitude and longitude.
  float north = 0, south = 0, west = 0, east = 0;
};

struct GeoPoint {
  double latitude = 0, longitude = 0;
};
// The view centre of an orthographic map from trailer fields 40, 48 and 56.
GeoPoint OrthoViewCentre(double lambda0, double phi, double tau);

// The table entry of a map file's bytes; nullopt when the file holds no trailer.
std::optional<ZoomMap> MapFromFile(int number, const std::vector<uint8_t>& bytes);
// Inserts `map` keeping the table ordered by resolution code (directory order within a code).
void InsertByResolution(std::vector<ZoomMap>& table, const ZoomMap& map);

// Parent positions (0-based, parents[k] for table[k]) once the top map stands at position 0;
// `search_from` is the first position of the search range (the top map's former position
// + 1).
std::vector<size_t> ChooseParents(const std::vector<ZoomMap>& table, size_t search_from);

// The lines of the text file (without line ends), the end line and two empty lines included.
std::vector<std::string> ZoomTextLines(const std::vector<ZoomMap>& table,
                                       const std::vector<size_t>& parents);
std::string ZoomLine(const ZoomMap& map, const ZoomMap& parent);

// Reads the pairs of a zoom text; lines that do not start with two whole numbers are passed
// to `bad_line` with their 1-based number and skipped; a first number below 0 ends the list.
struct ZoomPair {
  uint16_t map = 0, parent = 0;
};
std::vector<ZoomPair> ParseZoomText(const std::string& text,
                                    const std::function<void(int line)>& bad_line);
std::vector<uint8_t> SerializeZoomPairs(const std::vector<ZoomPair>& pairs);

// The whole program: arguments without the program name, console input and output, the
// working directory's files. Returns the exit code.
int RunStepmaps(const std::vector<std::string>& args, std::istream& in, std::ostream& out);

}  // namespace tvl::stepmaps
