// LoadZoneTable: compare the stamps of "tvlzones.dat" and "tvlzones.bin"; read the binary
// copy when it is current, otherwise parse the text line by line through DefineZone and write
// the binary copy anew (to a temporary file that is then renamed over the old one).
#include "zones/zone_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "base/safe_write.h"
#include "base/stop.h"
#include "platform/files.h"
#include "zones/state.h"
#include "zones/zone_table.h"

namespace tvl::zones {
namespace fs = std::filesystem;

namespace {

constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr size_t kMaxLine = 255;

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsZoneLine(const std::string& line) {
  if (line.size() <= 9) return false;
  return SameNoCase(std::string_view(line).substr(0, 5), "ZONE ");
}

// Reads "tvlzones.dat": every line of more than 9 characters that begins with "ZONE "
// (any case) defines a zone. Lines end in CR LF or LF; longer lines are cut to 255.
void ParseZoneText(State& zones, const fs::path& file) {
  const platform::FilePtr in(platform::OpenDataFile(file.string()));
  if (!in) base::Stop(kDiskReadError);
  std::string line;
  while (platform::ReadBoundedLine(in.get(), line, kMaxLine + 1)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    if (IsZoneLine(line)) DefineZone(zones, line);
  }
  if (std::ferror(in.get())) base::Stop(kDiskReadError);
}

void WriteZoneBin(const State& zones, const fs::path& target) {
  if (!base::ReplaceFileSafely(target.string(), EncodeZoneTable(zones))) {
    base::Stop(kDiskWriteError);
  }
}

}  // namespace

int64_t FileStamp(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string EncodeZoneTable(const State& zones) {
  std::string bytes;
  bytes.reserve(kZoneBinBytes);
  bytes.push_back(static_cast<char>(zones.zone_count & 0xFF));
  bytes.push_back(static_cast<char>(zones.zone_count >> 8));
  for (int i = 0; i <= kMaxZones; ++i) {
    const auto rec = EncodeZoneRecord(zones.table[i]);
    bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  return bytes;
}

bool DecodeZoneTable(State& zones, std::string_view bytes) {
  if (bytes.size() != static_cast<size_t>(kZoneBinBytes)) return false;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  const int count = b[0] | (b[1] << 8);
  // A count beyond the table would index past entry 120 later: clamp it.
  zones.zone_count = static_cast<uint16_t>(std::min(count, kMaxZones));
  for (int i = 0; i <= kMaxZones; ++i)
    zones.table[i] =
        DecodeZoneRecord(std::span<const uint8_t>(b + 2 + i * kZoneRecordBytes, kZoneRecordBytes));
  return true;
}

void LoadZoneTable(State& zones, const fs::path& dir) {
  // Both names are matched without regard to case; a missing file keeps the plain name.
  const fs::path dat = platform::ResolveFileName((dir / "tvlzones.dat").string());
  const fs::path bin = platform::ResolveFileName((dir / "tvlzones.bin").string());

  std::error_code ec;
  int64_t t_dat = 0;
  if (fs::is_regular_file(dat, ec) && platform::FilePtr(platform::OpenDataFile(dat.string()))) {
    t_dat = FileStamp(dat);
  }
  int64_t t_bin = 0;
  std::vector<uint8_t> bin_bytes;
  if (fs::is_regular_file(bin, ec)) {
    const auto size = fs::file_size(bin, ec);
    if (!ec && size == static_cast<uintmax_t>(kZoneBinBytes) &&
        platform::FilePtr(platform::OpenDataFile(bin.string()))) {
      t_bin = FileStamp(bin);
    }
  }

  if (t_bin >= t_dat && t_bin > 0) {
    if (platform::ReadDataFile(bin.string(), static_cast<size_t>(kZoneBinBytes), bin_bytes) !=
        platform::DataFileStatus::kOk) {
      base::Stop(kDiskReadError);
    }
    if (!DecodeZoneTable(zones, std::string(bin_bytes.begin(), bin_bytes.end()))) {
      base::Stop(kDiskReadError);
    }
    return;
  }
  if (t_dat > 0) {
    ParseZoneText(zones, dat);
    WriteZoneBin(zones, bin);
  }
}

}  // namespace tvl::zones
