#pragma once
// The zone table's two files in the working directory: the text "tvlzones.dat" (`ZONE`
// lines) and its binary copy "tvlzones.bin" (the zone count and entries 0..120). The binary
// copy is used while it is at least as new as the text; otherwise the text is parsed and the
// binary copy rewritten.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tvl::zones {

struct State;

inline constexpr int kZoneBinBytes = 2 + 121 * 56;  // 6778

// A file's stamp: its modification time in nanoseconds since the epoch, 0 when it cannot be
// read. Newer files have larger stamps.
int64_t FileStamp(const std::filesystem::path& file);

// Loads the zone table from "tvlzones.bin" or "tvlzones.dat" in `dir` (see above). Read and
// write errors stop the program (100 "Disk read error", 101 "Disk write error").
void LoadZoneTable(State& zones, const std::filesystem::path& dir = ".");

// The 6778 bytes of "tvlzones.bin" for the table.
std::string EncodeZoneTable(const State& zones);
// Fills the zone count and entries 0..120 from the 6778 bytes; false when the size is wrong.
bool DecodeZoneTable(State& zones, std::string_view bytes);

}  // namespace tvl::zones
