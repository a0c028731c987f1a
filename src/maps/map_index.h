#pragma once
// The map index: one 62-byte entry per map file of the working directory (number, bounds,
// kind, resolution class, title, north-south extent, centre, stamp and two sort orders),
// kept in "tvlindex.bin" so that the map files need not be opened at every start. The file
// is trusted only while every map file's stamp matches its entry; otherwise it is rebuilt.
//
// Data flow: directory scan (ScanMapDirectory) -> IndexAccepted against the file's bytes,
// or EntryFromTrailer for every map + OrderIndex -> SerializeIndex -> the file. Everything
// here works on byte buffers and plain lists, so tests and fuzzing need no System.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "maps/map_trailer.h"

namespace tvl::maps {

inline constexpr size_t kIndexEntrySize = 62;
inline constexpr size_t kIndexHeaderSize = 3;
inline constexpr size_t kIndexFileLimit = 65000;  // files of this size or more are rebuilt
inline constexpr size_t kIndexMaxEntries = 1047;  // 65000 bytes of entries, entry 0 included
inline constexpr int kIndexTitleLength = 21;
inline constexpr const char* kIndexFileName = "tvlindex.bin";

struct IndexEntry {
  uint16_t number = 0;
  float north = 0, south = 0, west = 0, east = 0;
  float parameter1 = 0, parameter2 = 0;  // trailer fields 40 and 48
  uint16_t extent_km = 0;                // north-south extent
  uint8_t projection = 0;                // 1 polar, 4 orthographic, 5 equi-azimuthal, 0 other
  char resolution = ' ';                 // 'V', 'S' or blank
  std::string title = std::string(kIndexTitleLength, ' ');  // always 21 characters
  int16_t centre_lat100 = 0;                                // centre latitude x 100
  int16_t centre_lon50 = 0;                                 // centre longitude x 50
  uint16_t stamp = 0;
  int16_t number_order = 0;  // entry number at this position when sorted by map number
  int16_t title_order = 0;   // entry number at this position when sorted by title

  bool operator==(const IndexEntry&) const = default;
};

// The class of an entry: its resolution letter AND 65 (0 EGA, 64 VGA, 65 SVGA).
inline int EntryClass(const IndexEntry& e) {
  return static_cast<uint8_t>(e.resolution) & 65;
}
// The display class byte for display state 0, 1 or 2.
int DisplayClassByte(int max_state);

std::array<uint8_t, kIndexEntrySize> SerializeEntry(const IndexEntry& e);
IndexEntry ParseEntry(std::span<const uint8_t, kIndexEntrySize> bytes);

// A file's stamp from its modification time and size (both taken as 32 bits).
uint16_t FileStamp(uint32_t time, uint32_t size);

// A map file found in the directory.
struct DirectoryMap {
  int number = 0;
  uint16_t stamp = 0;
  std::string path;
};
// The map number from a file name "mapN.ega": the text from the fourth character up to the
// first "." read as a whole number 1..65500; 0 when it is not one.
int MapNumberFromName(const std::string& name);
// Files matching "map*.ega" (any case) in `dir` whose names yield a number, in directory
// order.
std::vector<DirectoryMap> ScanMapDirectory(const std::string& dir);

// The entry for a map from its trailer.
IndexEntry EntryFromTrailer(int number, uint16_t stamp, const MapTrailer& trailer);

// The index in memory. entries[0] is scratch; entries 1..N are the maps, 1..usable usable.
struct MapIndex {
  std::vector<IndexEntry> entries;
  int usable = 0;
  int display_class = 0;
  int sort_mode = 0;  // 0 by extent, 1 by map number, 2 by title
  bool loaded = false;
  // Row cache of the list screens: for each of 75 slots the entry and colour last painted.
  std::array<int, 75> cache_entry{};
  std::array<int, 75> cache_colour{};

  int count() const { return static_cast<int>(entries.size()) - 1; }
  void ClearCache() {
    cache_entry.fill(-1);
    cache_colour.fill(-1);
  }
};

// Reads an index file's bytes for `display_class`: the entries when the file is of that
// class, of a whole number of entries and below the size limit; nullopt otherwise.
std::optional<MapIndex> ParseIndexFile(std::span<const uint8_t> bytes, int display_class);
// True when every directory map has an entry of its number with its stamp and the counts
// agree.
bool IndexMatchesDirectory(const MapIndex& index, const std::vector<DirectoryMap>& maps);
// Orders entries 1..N: by class, then the usable ones by extent (largest first), and fills
// the number and title orders; sets usable and sort mode 0.
void OrderIndex(MapIndex& index);
std::vector<uint8_t> SerializeIndex(const MapIndex& index);

// The entry shown at list position 1..usable in the current sort mode.
int EntryAt(const MapIndex& index, int position);
// The last position showing map `number`, or 0 when none does.
int PositionOfMap(const MapIndex& index, int number);
// Sets the sort mode keeping the map at `position` selected; returns its new position.
int ChangeSortMode(MapIndex& index, int mode, int position);

// Builds the index of the maps in `maps` (reading each file's last record). Returns false
// when a map file cannot be read.
bool BuildIndex(MapIndex& index, const std::vector<DirectoryMap>& maps);

}  // namespace tvl::maps
