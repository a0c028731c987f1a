#pragma once
// The map converter: VGA map files (640 x 480) become EGA map files (640 x 350) under the
// same name, so that an EGA display can show them.
//
// Data flow: file bytes -> ReadMapFile (four 38400-byte planes and the trailer)
// -> ReduceRows (480 rows to 350: pairs of rows merged with a colour priority that keeps
// thin bright lines) -> ConvertTrailer ("CVT" in the title, resolution "1", the vertical
// pixel fields of an azimuthal map) -> BuildMapFile -> ReplaceFile (a new file beside the
// old one, flushed to the disk, renamed over it). RunResdrop holds the console dialogue.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_trailer.h"
#include "maps/map_writer.h"

namespace tvl::resdrop {

inline constexpr int kVgaRows = 480;
inline constexpr int kEgaRows = 350;
inline constexpr size_t kRowBytes = 80;
// All sixteen colours, highest priority first.
inline constexpr std::array<uint8_t, 16> kColourPriority{15, 13, 14, 12, 11, 10, 9, 8,
                                                         7,  5,  0,  3,  6,  1,  2, 4};
// The environment variable of the interruption test: when set, the program aborts once half
// of a converted map is written to its temporary file.
inline constexpr const char* kAbortHalfwayVariable = "TVL_RESDROP_ABORT_HALFWAY";

// The source row each target row starts with, and whether a second source row was merged
// into it (target t is source first[t], or first[t] merged with first[t] + 1).
struct RowPlan {
  std::array<int, kEgaRows> first{};
  std::array<bool, kEgaRows> merged{};
};
RowPlan PlanRows();

// Merges row `b` into the working line `a` (four planes of 80 bytes each): every pixel
// takes the first colour of the priority list that is its colour in a or in b.
void MergeRow(std::array<std::array<uint8_t, kRowBytes>, 4>& a,
              const std::array<std::array<uint8_t, kRowBytes>, 4>& b);

// Reduces four 38400-byte planes to 350 rows in their first 28000 bytes (in place) and cuts
// them to 28000 bytes. `progress` is called after every 64th source row.
void ReduceRows(maps::PlaneImages& planes, const std::function<void()>& progress = {});

// The trailer changes ("CVT" for "VGA" in the title, resolution "1", the vertical pixel
// numbers of an azimuthal map's centre and radius and of a globe's centre); returns the new
// title.
std::string ConvertTrailer(maps::MapTrailer& trailer);

// Whether a file name matches a pattern with * and ?, without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Writes `bytes` to `path` through base::ReplaceFileSafelyWith (a temporary file in the
// same directory, flushed to the disk and renamed over `path`; the old file stays as it was
// when anything fails). Returns an error text, empty on success.
std::string ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);

// Converts one map file in place. Returns an empty text on success, else why the file was
// left as it was. `title` receives the new title; `progress` as for ReduceRows.
std::string ConvertMap(const std::string& path, std::string& title,
                       const std::function<void()>& progress = {});

// The whole program: arguments without the program name, console input and output, files
// of the working directory (or the directory the file pattern names). Returns the exit
// code: 0, or 1 when a map could not be read or replaced.
int RunResdrop(const std::vector<std::string>& args, std::istream& in, std::ostream& out);

}  // namespace tvl::resdrop
