#pragma once
// The overlay line reader: hands the screen refresh the lines of a map's overlay file one by
// one, following "I file" include lines into nested files, executing or only classifying
// each line through the command parser, and recording the data lines (the place records) in
// a cache so that the places pass can replay them instead of reading the files again.
//
// Files are read in bounded pieces: a line keeps its first 80 characters and the rest up to
// the line end is skipped, so neither a long line nor a file without line ends takes more
// memory than that. Only plain files are read (not directories, pipes or devices). An include
// of a file that is already open (a file naming itself, or a cycle of files) is ignored, as
// is one beyond the tenth open file.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "overlay/drawing_commands.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

// The drawing an overlay line with the command code `code` asks for.
overlay::Drawing DrawingOf(uint8_t code);

inline constexpr std::size_t kOverlayLineMax = 80;
inline constexpr int kMaxOverlayFiles = 10;  // the overlay file and nine nested includes
inline constexpr int kFullCacheLines = 802;
inline constexpr int kCacheEntryBytes = 81;

// Lines the place cache holds when `free_bytes` of memory are free: all 802 with more than
// 65000 bytes, none with less than 2000, otherwise as many 81-byte entries as fit.
int PlaceCacheCapacity(long free_bytes);

// The names tried for map `map`'s overlay, in order: "tvl<N>.<ext>", "tvl<N>.dat" (only
// when ext is not "DAT"), "tervalin.dat".
std::vector<std::string> OverlayFileNames(int map, const std::string& extension);

enum CacheState : uint8_t { kRecording = 0, kReplaying = 1, kCacheFull = 2 };

// When the reader executes the commands it reads; otherwise it only classifies them.
struct ExecutePolicy {
  bool all_lines = false;   // the map has just changed, or was just chosen by pointing
  bool extra_file = false;  // the extra overlay file was just associated with this map
};

struct OverlayReader {
  struct OpenFile {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    dev_t device = 0;
    ino_t inode = 0;
  };
  int include_depth = 0;                             // 0: no file open
  std::array<OpenFile, kMaxOverlayFiles + 1> files;  // 1..include_depth
  std::string own_file;        // the overlay (or fallback) that opened, as resolved
  std::string extra_file;      // the extra overlay file, read after the map's own; "" none
  bool reading_extra = false;  // file 1 is the extra overlay file
  bool files_opened = false;
  uint8_t last_code = 0;

  CacheState cache_state = kRecording;
  int cache_count = 0;
  int cache_index = 0;
  int cache_capacity = 0;
  std::vector<std::string> cache;
};

// Opens the overlay of `map`: the first of OverlayFileNames that opens; `extra` (may be
// empty) is read after it. False, with nothing open, when none of the names opens.
bool OpenOverlayFiles(OverlayReader& r, int map, const std::string& extension,
                      const std::string& extra);

// Gives the next line in `out`. Reading, every line is parsed (executed as `policy` says);
// an "I" line opens its file and is not handed out. Recording, the data lines go into the
// cache. The last line leaves include_depth at 0. A file that fails while it is read ends
// the program (code 100).
void ReadOverlayLine(System& sys, OverlayReader& r, std::string& out, const ExecutePolicy& policy);

// Starts the second pass over the same lines: from the cache when it holds them all,
// otherwise by opening the files again. False when nothing can be read.
bool RewindOverlayReader(OverlayReader& r);

// Closes every open file and releases the cache.
void CloseOverlayReader(OverlayReader& r);

}  // namespace tvl::commands
