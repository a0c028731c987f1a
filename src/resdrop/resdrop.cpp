/*
 * Converts VGA map files to EGA map files in place. RunResdrop lists the files that match a
 * pattern and skips those whose first word or trailer resolution tag show they are not VGA maps.
 * It hands each remaining file to ConvertMap. ConvertMap reads the four planes and the trailer,
 * ReduceRows folds the 480 rows of each plane into 350 through MergeRow, and ConvertTrailer
 * rewrites the trailer. The rebuilt file then replaces the old one through ReplaceFile. PlanRows
 * walks the same row schedule as ReduceRows without touching any pixels.
 */
#include "resdrop/resdrop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>

#include "base/safe_write.h"
#include "maps/map_file.h"
#include "maps/map_reader.h"

namespace tvl::resdrop {

namespace {

// One VGA plane is 480 rows of 80 bytes; the EGA plane below is 350 rows of 80 bytes.
constexpr uint16_t kVgaPlaneSize = 38400;
constexpr size_t kEgaPlaneSize = 28000;

using Line = std::array<std::array<uint8_t, kRowBytes>, 4>;

// The pixels of one byte column whose four plane bits spell colour k.
uint8_t Spelling(const Line& line, size_t at, uint8_t k) {
  // Starts as all ones and clears every pixel whose bit in some plane differs from bit p of k;
  // e.g. for k = 5 a pixel survives only if it is set in planes 0 and 2 and clear in planes 1 and
  // 3.
  uint8_t m = 0xFF;
  for (size_t p = 0; p < 4; ++p)
    m &= (k >> p) & 1 ? line[p][at] : static_cast<uint8_t>(~line[p][at]);
  return m;
}

// Row r of every plane starts at byte r * 80.
void LoadRow(const maps::PlaneImages& planes, int row, Line& line) {
  for (size_t p = 0; p < 4; ++p)
    std::copy_n(planes[p].begin() + static_cast<std::ptrdiff_t>(row * kRowBytes), kRowBytes,
                line[p].begin());
}

void StoreRow(maps::PlaneImages& planes, int row, const Line& line) {
  for (size_t p = 0; p < 4; ++p)
    std::copy(line[p].begin(), line[p].end(),
              planes[p].begin() + static_cast<std::ptrdiff_t>(row * kRowBytes));
}

// Writes all of `bytes` to `file`; with the interruption test's variable set, the process
// aborts once half of them are on the disk.
bool WriteAll(std::FILE* file, std::span<const uint8_t> bytes) {
  // The half write is flushed and synced before the abort, so the test finds a partly written
  // temporary file on the disk.
  if (std::getenv(kAbortHalfwayVariable) != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
    std::fflush(file);
    ::fsync(::fileno(file));
    std::abort();
  }
  // An empty span counts as written without calling fwrite.
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Where the files a file pattern names are: the part up to and including its last ":", "\"
// or "/" (a drive letter before a ":" means nothing here), and the name pattern after it.
void SplitSpecification(const std::string& spec, std::string& shown_dir, std::string& dir,
                        std::string& pattern) {
  // For "C:\MAPS\map*.ega", shown_dir is "C:\MAPS\" (kept for messages) and pattern is "map*.ega";
  // dir becomes "/MAPS/" once the drive letter is dropped and backslashes turn into slashes. A
  // bare "map*.ega" gives an empty shown_dir and dir ".".
  const size_t cut = spec.find_last_of(":\\/");
  shown_dir = cut == std::string::npos ? "" : spec.substr(0, cut + 1);
  pattern = cut == std::string::npos ? spec : spec.substr(cut + 1);
  dir = shown_dir;
  if (dir.size() >= 2 && dir[1] == ':' && std::isalpha(static_cast<unsigned char>(dir[0])))
    dir.erase(0, 2);
  std::replace(dir.begin(), dir.end(), '\\', '/');
  if (dir.empty()) dir = ".";
}

}  // namespace

// Each source row adds 350 to a, and whenever a reaches 480 that row starts a new target row.
// Starting from 240: r = 0 gives a = 110 and starts target 0; r = 1 gives 460 and is merged into
// target 0; r = 2 and r = 3 start targets 1 and 2. The 480 steps add 480 * 350 in all, so exactly
// 350 targets start and t ends at 349.
RowPlan PlanRows() {
  RowPlan plan;
  int a = 240, t = -1;
  for (int r = 0; r < kVgaRows; ++r) {
    a += kEgaRows;
    if (a >= kVgaRows) {
      a -= kVgaRows;
      ++t;
      plan.first[static_cast<size_t>(t)] = r;
    } else {
      plan.merged[static_cast<size_t>(t)] = true;
    }
  }
  return plan;
}

// Works on one byte column (eight pixels) at a time. The sixteen colours spell disjoint pixel
// sets, so every pixel is assigned exactly once. E.g. a pixel of colour 1 in a and colour 4 in b
// becomes 1, because 1 comes before 4 in kColourPriority.
void MergeRow(Line& a, const Line& b) {
  for (size_t at = 0; at < kRowBytes; ++at) {
    uint8_t unassigned = 0xFF;
    std::array<uint8_t, 4> result{};
    for (const uint8_t k : kColourPriority) {
      const uint8_t m = unassigned & (Spelling(a, at, k) | Spelling(b, at, k));
      for (size_t p = 0; p < 4; ++p)
        if ((k >> p) & 1) result[p] |= m;
      unassigned &= static_cast<uint8_t>(~m);
    }
    // The result is written back only after all colours have been tried, because Spelling still
    // reads a's planes inside the loop.
    for (size_t p = 0; p < 4; ++p) a[p][at] = result[p];
  }
}

void ReduceRows(maps::PlaneImages& planes, const std::function<void()>& progress) {
  Line working{}, next{};
  // Uses the same accumulator as PlanRows, so target rows and merges match its plan.
  int a = 240, t = -1;
  for (int r = 0; r < kVgaRows; ++r) {
    a += kEgaRows;
    if (a >= kVgaRows) {
      a -= kVgaRows;
      // Target row t lies before source row r, so no row is overwritten before it is read.
      if (r > 0) StoreRow(planes, t, working);
      LoadRow(planes, r, working);
      ++t;
    } else {
      LoadRow(planes, r, next);
      MergeRow(working, next);
    }
    // Fires at r = 63, 127, …, 447, which is seven times per file.
    if ((r & 63) == 63 && progress) progress();
  }
  // The last target row, 349, is still in working when the loop ends.
  StoreRow(planes, t, working);
  // Only the first 28000 bytes, rows 0..349, hold the result.
  for (auto& plane : planes) plane.resize(kEgaPlaneSize);
}

std::string ConvertTrailer(maps::MapTrailer& trailer) {
  std::string title = maps::JoinedTitle(trailer);
  // Only the first "VGA" in the title is replaced.
  if (const size_t at = title.find("VGA"); at != std::string::npos) title.replace(at, 3, "CVT");

  std::string tag = trailer.resolution_tag.text();
  // The first '2' in the tag becomes '1'; a tag with no '2' is replaced whole by "!1".
  if (const size_t at = tag.find('2'); at != std::string::npos) {
    tag[at] = '1';
  } else {
    tag = "!1";
  }
  trailer.resolution_tag.set(tag);
  maps::SetTitle(trailer, title);

  if (trailer.projection_name.text() == "EQAZ") {
    maps::EquiAzimuthalPixels p = maps::ReadEquiAzimuthalPixels(trailer);
    // Vertical values are scaled by 350/480, e.g. 240 becomes 175; horizontal values stay as they
    // are.
    p.y = p.y * kEgaRows / kVgaRows;
    p.ry = p.ry * kEgaRows / kVgaRows;
    maps::SetEquiAzimuthalPixels(trailer, p);
  }
  // A globe's pixel centre follows the rows the same way (its radius follows the display).
  if (trailer.projection_name.text() == "ORTHO") {
    if (auto centre = maps::ReadGlobeCentre(trailer)) {
      centre->y = centre->y * kEgaRows / kVgaRows;
      maps::SetGlobeCentre(trailer, *centre);
    }
  }
  return title;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with backtracking to the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, star_n = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::string error;
  base::ReplaceFileSafelyWith(
      path, [bytes](std::FILE* file) { return WriteAll(file, bytes); }, &error);
  return error;
}

std::string ConvertMap(const std::string& path, std::string& title,
                       const std::function<void()>& progress) {
  const auto bytes = maps::ReadFileBytes(path);
  if (!bytes) return "cannot be read";
  maps::MapFileContents map = maps::ReadMapFile(*bytes, maps::TrailerSource::kAfterPlanes);
  // The plane sizes are checked before the status, so a file with other plane sizes is reported as
  // not VGA whatever its status.
  for (const uint16_t size : map.plane_sizes)
    if (size != kVgaPlaneSize) return "Not a VGA file";
  if (map.status != maps::MapStatus::kOk) return maps::MapStatusText(map.status);
  if (!map.has_trailer) return maps::MapStatusText(maps::MapStatus::kShortFile);

  // All work is done on the in-memory copy; the file is only written by ReplaceFile, so every
  // earlier return leaves it unchanged.
  ReduceRows(map.planes, progress);
  title = ConvertTrailer(map.trailer);
  const maps::BuildResult built = maps::BuildMapFile(map.planes, map.trailer);
  if (built.status != maps::MapStatus::kOk) return maps::MapStatusText(built.status);
  return ReplaceFile(path, built.bytes);
}

int RunResdrop(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  // With "go" as the second argument the question is skipped.
  const bool go = args.size() >= 2 && args[1] == "go";
  out << "RESDROP   version 2.3  93/10/19  VGA to EGA map converter\n";
  if (!go) {
    out << "  This program converts TERVALIN VGA resolution maps to EGA resolution\n"
           "  It replaces the original maps\n"
           " RESDROP <file name specification>\n"
           "  If <file name specification> is missing, all VGA resolution MAP*.EGA\n"
           "   files are converted, otherwise only files matching the specification are\n"
           "   converted.\n\n";
    if (args.empty()) {
      out << "Proceed to convert all files (Y/N) - ";
    } else {
      out << "Proceed to convert all " << args[0] << " files (Y/N) - ";
    }
    out.flush();
    std::string answer;
    std::getline(in, answer);
    // Only an answer starting with Y or y goes on; an empty line or end of input ends with exit
    // code 0.
    if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) return 0;
  }

  std::string shown_dir, dir, pattern;
  SplitSpecification(args.empty() ? "map*.ega" : args[0], shown_dir, dir, pattern);
  std::vector<std::string> names;
  std::error_code ec;
  // A directory that cannot be opened or read sets ec, which just ends the listing with fewer
  // names or none.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file() && MatchesPattern(name, pattern)) names.push_back(name);
  }
  // Sorting makes files be handled in name order rather than directory order.
  std::sort(names.begin(), names.end());

  int examined = 0, converted = 0;
  bool failed = false;
  for (const std::string& name : names) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    const std::string shown = shown_dir + name;
    // examined counts every matching file, including those skipped below as not VGA.
    ++examined;
    const auto bytes = maps::ReadFileBytes(path);
    if (!bytes || bytes->size() < maps::kRecordSize) {
      out << shown << " cannot be read: " << (bytes ? "shorter than one record" : "no access")
          << "\n";
      failed = true;
      continue;
    }
    // Files whose first word is not the VGA plane size, or whose trailer is bad or does not call
    // for VGA, are skipped silently and are only counted as examined.
    if (maps::FirstWord(*bytes) != kVgaPlaneSize) continue;
    const auto last = maps::TrailerLastRecord(*bytes);
    const auto trailer = maps::ParseTrailerAt(*bytes, last.offset);
    if (last.status != maps::MapStatus::kOk || !trailer ||
        !maps::NeedsVga(maps::ResolutionTag(*trailer)))
      continue;
    out << shown << " R";
    out.flush();
    std::string title;
    // Each progress call prints a dot after the "R".
    const std::string error = ConvertMap(path, title, [&out] { out << '.' << std::flush; });
    if (!error.empty()) {
      out << " - left as it was: " << error << "\n";
      failed = true;
      continue;
    }
    out << "W " << shown << "  " << title << "\n";
    ++converted;
  }
  out << examined << " maps examined, " << converted << " VGA maps found and converted\n";
  return failed ? 1 : 0;
}

}  // namespace tvl::resdrop
