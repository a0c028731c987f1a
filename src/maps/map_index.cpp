/*
 * Builds, stores, checks and navigates the map index. ScanMapDirectory lists the map files, each
 * with a stamp taken from its time and size. IndexMatchesDirectory compares that list with an
 * index from ParseIndexFile; otherwise BuildIndex reads each map's last record into an entry, and
 * OrderIndex sorts the entries by class and extent and fills in the number and title orders.
 * SerializeIndex and ParseIndexFile share a 3-byte header and the 62-byte entry layout. EntryAt,
 * PositionOfMap and ChangeSortMode turn list positions into entries through the sort mode.
 */
#include "maps/map_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "maps/map_file.h"
#include "platform/files.h"

namespace tvl::maps {

namespace {

// Little-endian, like the map file words.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// The float's bits are stored least significant byte first, so GetFloat returns the same value bit
// for bit.
void PutFloat(uint8_t* p, float f) {
  const uint32_t v = std::bit_cast<uint32_t>(f);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
float GetFloat(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return std::bit_cast<float>(v);
}
// Round to the nearest integer, ties to even, saturated to the 16-bit range asked for.
int32_t RoundClamped(double x, int32_t lo, int32_t hi) {
  // Non-finite input gives 0 instead of an undefined conversion. Example: 2.5 rounds to 2, 3.5 to
  // 4, and 70000 saturates to hi when hi is 65535.
  if (!std::isfinite(x)) return 0;
  const double r = std::nearbyint(x);
  return static_cast<int32_t>(std::clamp(r, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

int DisplayClassByte(int max_state) {
  // Matches EntryClass: 'V' (86) AND 65 is 64, 'S' (83) AND 65 is 65, and a blank (32) AND 65 is
  // 0.
  return max_state <= 0 ? 0 : (max_state == 1 ? 64 : 65);
}

std::array<uint8_t, kIndexEntrySize> SerializeEntry(const IndexEntry& e) {
  std::array<uint8_t, kIndexEntrySize> b{};
  // Layout: number at 0, six floats from 2 to 25, extent at 26, projection at 28, resolution at
  // 29, title length at 30, 21 title bytes from 31 to 51, then centre, stamp and the two orders as
  // words from 52 to 61.
  Put16(&b[0], e.number);
  PutFloat(&b[2], e.north);
  PutFloat(&b[6], e.south);
  PutFloat(&b[10], e.west);
  PutFloat(&b[14], e.east);
  PutFloat(&b[18], e.parameter1);
  PutFloat(&b[22], e.parameter2);
  Put16(&b[26], e.extent_km);
  b[28] = e.projection;
  b[29] = static_cast<uint8_t>(e.resolution);
  b[30] = kIndexTitleLength;
  for (int i = 0; i < kIndexTitleLength; ++i) {
    // A longer title is cut and a shorter one padded with blanks, so exactly 21 bytes follow the
    // length byte.
    b[31 + i] = i < static_cast<int>(e.title.size()) ? static_cast<uint8_t>(e.title[i]) : ' ';
  }
  Put16(&b[52], static_cast<uint16_t>(e.centre_lat100));
  Put16(&b[54], static_cast<uint16_t>(e.centre_lon50));
  Put16(&b[56], e.stamp);
  Put16(&b[58], static_cast<uint16_t>(e.number_order));
  Put16(&b[60], static_cast<uint16_t>(e.title_order));
  return b;
}

IndexEntry ParseEntry(std::span<const uint8_t, kIndexEntrySize> b) {
  IndexEntry e;
  e.number = Get16(&b[0]);
  e.north = GetFloat(&b[2]);
  e.south = GetFloat(&b[6]);
  e.west = GetFloat(&b[10]);
  e.east = GetFloat(&b[14]);
  e.parameter1 = GetFloat(&b[18]);
  e.parameter2 = GetFloat(&b[22]);
  e.extent_km = Get16(&b[26]);
  e.projection = b[28];
  e.resolution = static_cast<char>(b[29]);
  // The title is always read as its 21 characters; the length byte is not trusted.
  e.title.assign(reinterpret_cast<const char*>(&b[31]), kIndexTitleLength);
  // Signed fields travel as 16-bit two's complement and are cast back here.
  e.centre_lat100 = static_cast<int16_t>(Get16(&b[52]));
  e.centre_lon50 = static_cast<int16_t>(Get16(&b[54]));
  e.stamp = Get16(&b[56]);
  e.number_order = static_cast<int16_t>(Get16(&b[58]));
  e.title_order = static_cast<int16_t>(Get16(&b[60]));
  return e;
}

uint16_t FileStamp(uint32_t time, uint32_t size) {
  // The high half is folded into the low one: time 0x00010002 with size 3 gives x 0x00010001 and
  // stamp 0, so different files can share a stamp.
  const uint32_t x = time ^ size;
  return static_cast<uint16_t>((x & 0xFFFF) ^ (x >> 16));
}

int MapNumberFromName(const std::string& name) {
  if (name.size() < 4) return 0;
  // The search starts at index 3, so a dot inside the prefix is not taken. Example: map12.ega
  // gives 12, while map.ega leaves no digits and gives 0. In map12x.ega, from_chars stops at x, so
  // p is not end and the result is 0.
  const size_t dot = name.find('.', 3);
  const std::string digits = name.substr(3, dot == std::string::npos ? std::string::npos : dot - 3);
  if (digits.empty()) return 0;
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [p, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || p != end || value < 1 || value > 65500) return 0;
  return value;
}

std::vector<DirectoryMap> ScanMapDirectory(const std::string& dir) {
  std::vector<DirectoryMap> maps;
  std::error_code ec;
  // An empty name means the working directory. An error opening or stepping through the directory
  // ends the scan with the maps found so far.
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Seven characters is the shortest name that holds both the "map" prefix and ".ega".
    if (name.size() < 7) continue;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.compare(0, 3, "map") != 0 || lower.compare(lower.size() - 4, 4, ".ega") != 0) {
      continue;
    }
    // The number comes from the name as given; the lowered copy serves only the prefix and suffix
    // test.
    const int number = MapNumberFromName(name);
    if (number == 0) continue;
    struct stat st {};
    // A file whose status cannot be read is left out, since it has no time or size for a stamp.
    if (::stat(it->path().c_str(), &st) != 0) continue;
    DirectoryMap m;
    m.number = number;
    m.stamp = FileStamp(static_cast<uint32_t>(st.st_mtime), static_cast<uint32_t>(st.st_size));
    m.path = it->path().string();
    maps.push_back(std::move(m));
  }
  return maps;
}

IndexEntry EntryFromTrailer(int number, uint16_t stamp, const MapTrailer& t) {
  IndexEntry e;
  e.number = static_cast<uint16_t>(number);
  e.stamp = stamp;
  const MapBounds b = ReadBounds(t);
  const double p1 = NumberField(t.first_projection_parameter);
  const double p2 = NumberField(t.second_projection_parameter);
  e.north = static_cast<float>(b.north);
  e.south = static_cast<float>(b.south);
  e.west = static_cast<float>(b.west);
  e.east = static_cast<float>(b.east);
  e.parameter1 = static_cast<float>(p1);
  e.parameter2 = static_cast<float>(p2);
  e.projection = static_cast<uint8_t>(ProjectionCode(t));
  const std::string tag = ResolutionTag(t);
  e.resolution = NeedsVga(tag) ? 'V' : (NeedsSvga(tag) ? 'S' : ' ');
  std::string title = JoinedTitle(t).substr(0, kIndexTitleLength);
  title.resize(kIndexTitleLength, ' ');
  e.title = title;

  // Length of the latitude span on a sphere of radius 6371.22 km: north 60 and south 30 give
  // 6371.22 * pi / 6, about 3335.9, stored as 3336.
  int32_t extent =
      RoundClamped(6371.22 * std::fabs(b.north - b.south) * std::numbers::pi / 180, 0, 65535);
  // Projection 4 keeps half by integer division; projection 1 is scaled by 0.999, so 3336 becomes
  // 3333.
  if (e.projection == 4) extent /= 2;
  if (e.projection == 1) extent = RoundClamped(0.999 * extent, 0, 65535);
  e.extent_km = static_cast<uint16_t>(extent);

  double lat = 0, lon = 0;
  switch (e.projection) {
    case 1:
      // Projection 1 is centred on a pole: the north pole when the north bound is above 85,
      // otherwise the south pole.
      lat = b.north > 85 ? 90 : -90;
      lon = 0;
      break;
    case 5:
      lat = p1;
      lon = p2;
      break;
    case 4:
      lat = p2;
      lon = p1;
      break;
    default:
      lat = (b.north + b.south) / 2;
      lon = (b.west + b.east) / 2;
      break;
  }
  // Latitude is kept in hundredths and longitude in fiftieths of a degree: latitude 90 and
  // longitude 180 both give 9000, inside 16 bits.
  e.centre_lat100 = static_cast<int16_t>(RoundClamped(lat * 100, -32768, 32767));
  e.centre_lon50 = static_cast<int16_t>(RoundClamped(lon * 50, -32768, 32767));
  return e;
}

std::optional<MapIndex> ParseIndexFile(std::span<const uint8_t> bytes, int display_class) {
  // Sizes must be 3 + 62n, which is exactly when (size + 59) mod 62 is 0; a 127-byte file gives n
  // = 2.
  if (bytes.size() < kIndexHeaderSize || bytes.size() >= kIndexFileLimit) return std::nullopt;
  if (bytes[0] != display_class) return std::nullopt;
  if ((bytes.size() + 59) % kIndexEntrySize != 0) return std::nullopt;
  const size_t n = (bytes.size() - kIndexHeaderSize) / kIndexEntrySize;
  if (n + 1 >= 1058) return std::nullopt;
  MapIndex index;
  index.display_class = display_class;
  // The usable count is read signed, so a word of 0xFFFF is -1 and is rejected below.
  const int usable = static_cast<int16_t>(Get16(&bytes[1]));
  // A usable count outside 0..N cannot come from a build: the file is not trusted.
  if (usable < 0 || usable > static_cast<int>(n)) return std::nullopt;
  index.usable = usable;
  // Entry 0 stays a default scratch entry, and the file's entries land at 1..n.
  index.entries.resize(n + 1);
  for (size_t i = 0; i < n; ++i) {
    index.entries[i + 1] = ParseEntry(std::span<const uint8_t, kIndexEntrySize>(
        &bytes[kIndexHeaderSize + i * kIndexEntrySize], kIndexEntrySize));
  }
  // The stored orders must be permutations of 1..U; anything else would index outside.
  for (int k = 1; k <= usable; ++k) {
    const IndexEntry& e = index.entries[k];
    // Only entries 1..usable are checked: each order value must lie in 1..usable, because EntryAt
    // hands it back as an entry number.
    if (e.number_order < 1 || e.number_order > usable || e.title_order < 1 ||
        e.title_order > usable) {
      return std::nullopt;
    }
  }
  index.ClearCache();
  return index;
}

bool IndexMatchesDirectory(const MapIndex& index, const std::vector<DirectoryMap>& maps) {
  // Each directory map needs an entry with both its number and its stamp; the count test at the
  // end then catches entries that have no file.
  for (const DirectoryMap& m : maps) {
    bool found = false;
    for (int i = 1; i <= index.count() && !found; ++i) {
      found = index.entries[i].number == m.number && index.entries[i].stamp == m.stamp;
    }
    if (!found) return false;
  }
  return static_cast<int>(maps.size()) == index.count();
}

void OrderIndex(MapIndex& index) {
  std::vector<IndexEntry>& e = index.entries;
  const int n = index.count();
  // Exchange sort by class, ascending: 0 before 64 before 65, so maps above the display class end
  // up last.
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (EntryClass(e[j]) < EntryClass(e[i])) std::swap(e[i], e[j]);
    }
  }
  int u = n;
  while (u > 0 && EntryClass(e[u]) > index.display_class) --u;
  index.usable = u;
  for (int i = 1; i < u; ++i) {
    for (int j = i + 1; j <= u; ++j) {
      // Largest extent first; only usable entries are reordered, and unusable ones keep their
      // place after them.
      if (e[i].extent_km < e[j].extent_km) std::swap(e[i], e[j]);
    }
  }
  index.sort_mode = 0;
  // Lists of entry numbers 1..u, sorted by map number and by title with the same exchange sort;
  // titles compare as plain strings.
  std::vector<int> by_number(u + 1), by_title(u + 1);
  for (int k = 1; k <= u; ++k) by_number[k] = by_title[k] = k;
  for (int i = 1; i < u; ++i) {
    for (int j = i + 1; j <= u; ++j) {
      if (e[by_number[j]].number < e[by_number[i]].number) std::swap(by_number[i], by_number[j]);
      if (e[by_title[j]].title < e[by_title[i]].title) std::swap(by_title[i], by_title[j]);
    }
  }
  // Position k records the entry at place k of each sorted list, which EntryAt reads back through
  // entries[position].
  for (int k = 1; k <= u; ++k) {
    e[k].number_order = static_cast<int16_t>(by_number[k]);
    e[k].title_order = static_cast<int16_t>(by_title[k]);
  }
  // Reordering changes which map each entry number stands for, so the cached rows are cleared.
  index.ClearCache();
}

std::vector<uint8_t> SerializeIndex(const MapIndex& index) {
  std::vector<uint8_t> bytes(kIndexHeaderSize);
  bytes[0] = static_cast<uint8_t>(index.display_class);
  // Only entries 1..N are written; the scratch entry 0 is never stored.
  Put16(&bytes[1], static_cast<uint16_t>(index.usable));
  for (int i = 1; i <= index.count(); ++i) {
    const auto b = SerializeEntry(index.entries[i]);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

int EntryAt(const MapIndex& index, int position) {
  // A position outside 1..usable is returned unchanged in every mode.
  if (position < 1 || position > index.usable) return position;
  const IndexEntry& e = index.entries[position];
  if (index.sort_mode == 1) return e.number_order;
  if (index.sort_mode == 2) return e.title_order;
  return position;
}

int PositionOfMap(const MapIndex& index, int number) {
  int found = 0;
  for (int p = 1; p <= index.usable; ++p) {
    // The scan continues after a match, so a map number shown twice yields its last position.
    if (index.entries[EntryAt(index, p)].number == number) found = p;
  }
  return found;
}

int ChangeSortMode(MapIndex& index, int mode, int position) {
  // -1 never equals a 16-bit map number, so for an out-of-range position nothing is found and the
  // position is returned as given.
  const int number = position >= 1 && position <= index.usable
                         ? index.entries[EntryAt(index, position)].number
                         : -1;
  index.sort_mode = mode;
  const int found = PositionOfMap(index, number);
  index.ClearCache();
  return found > 0 ? found : position;
}

bool BuildIndex(MapIndex& index, const std::vector<DirectoryMap>& maps) {
  index.entries.assign(1, IndexEntry{});
  for (const DirectoryMap& m : maps) {
    // More maps than the building buffer holds: the rest are left out of the index.
    if (index.count() + 1 >= static_cast<int>(kIndexMaxEntries)) break;
    // Only the last whole record is read; a file without one cannot be read as a map.
    // Only a plain file: a FIFO or a device under a map's name would never end.
    const platform::FilePtr in(platform::OpenDataFile(m.path));
    // Any failure to open, seek or read returns false, leaving the entries read so far unordered.
    if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(in.get());
    // An ftell failure returns -1, which this size test also rejects.
    if (size < static_cast<long>(kRecordSize)) return false;
    std::array<uint8_t, kTrailerSize> record{};
    // Seeks to the last whole record: a 1000-byte file is read from (7 - 1) * 128 = 768.
    if (std::fseek(in.get(),
                   (size / static_cast<long>(kRecordSize) - 1) * static_cast<long>(kRecordSize),
                   SEEK_SET) != 0 ||
        std::fread(record.data(), 1, kTrailerSize, in.get()) != kTrailerSize) {
      return false;
    }
    index.entries.push_back(EntryFromTrailer(m.number, m.stamp, ParseTrailer(record)));
  }
  OrderIndex(index);
  return true;
}

}  // namespace tvl::maps
