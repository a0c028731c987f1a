/*
 * Reads overlay lines through a stack of open files in slots 1 to include_depth: an include line
 * pushes its file, end of file pops it, and when the stack empties the extra file is pushed once.
 * First-pass lines the parser does not know as commands are recorded so a rewind can replay them
 * from memory. Callers open, read until include_depth is 0, rewind, read again, then close.
 */
#include "commands/overlay_reader.h"

#include <sys/stat.h>

#include "base/stop.h"
#include "commands/arguments.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"
#include "platform/files.h"

namespace tvl::commands {

namespace {

constexpr uint8_t kCodeI = commands::KeywordCode("I");

}  // namespace

overlay::Drawing DrawingOf(uint8_t code) {
  if (code == KeywordCode("DRAWL") || code == KeywordCode("DRAWA")) return overlay::Drawing::kLine;
  if (code == KeywordCode("DRAWC")) return overlay::Drawing::kEllipse;
  if (code == KeywordCode("DRAWFC")) return overlay::Drawing::kFilledEllipse;
  if (code == KeywordCode("V")) return overlay::Drawing::kV;
  return overlay::Drawing::kNone;
}

namespace {
constexpr int kDiskReadError = 100;

// Opens `name` (matched without regard to case) as file include_depth + 1, unless it is
// already open further up or every slot is taken.
bool PushFile(OverlayReader& r, const std::string& name) {
  if (r.include_depth >= kMaxOverlayFiles) return false;
  const std::string resolved = platform::ResolveFileName(name);
  // Only plain files: a directory has no lines, a pipe or a device could wait or run on
  // for ever.
  std::FILE* f = platform::OpenDataFile(resolved);
  if (f == nullptr) return false;
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0) {
    std::fclose(f);
    return false;
  }
  // Device and inode identify a file whatever name reached it, so a file including itself, or a
  // cycle of files, is refused.
  for (int k = 1; k <= r.include_depth; ++k) {
    if (r.files[k].device == st.st_dev && r.files[k].inode == st.st_ino) {
      std::fclose(f);
      return false;
    }
  }
  ++r.include_depth;
  OverlayReader::OpenFile& slot = r.files[r.include_depth];
  slot.file.reset(f);
  slot.device = st.st_dev;
  slot.inode = st.st_ino;
  r.files_opened = true;
  return true;
}

void PopFile(OverlayReader& r) {
  r.files[r.include_depth].file.reset();
  --r.include_depth;
  // When the map's own files are all closed, the extra file is opened once; reading_extra stops a
  // second round.
  if (r.include_depth == 0 && !r.reading_extra && !r.extra_file.empty()) {
    r.reading_extra = true;
    PushFile(r, r.extra_file);
  }
}

// One line of at most kOverlayLineMax characters; the rest of a longer line is skipped, the
// line end (LF, CR LF) is dropped.
void ReadBoundedLine(System& /*sys*/, std::FILE* f, std::string& out) {
  out.clear();
  int c;
  while ((c = std::getc(f)) != EOF && c != '\n') {
    // 81 characters are kept so a final CR can go before cutting: 80 characters plus CR keep 81,
    // lose the CR, and leave 80.
    if (out.size() < kOverlayLineMax + 1) out.push_back(static_cast<char>(c));
  }
  if (std::ferror(f)) base::Stop(kDiskReadError);
  if (!out.empty() && out.back() == '\r') out.pop_back();
  if (out.size() > kOverlayLineMax) out.resize(kOverlayLineMax);
}

bool AtEnd(System& /*sys*/, std::FILE* f) {
  const int c = std::getc(f);
  if (c == EOF) {
    if (std::ferror(f)) base::Stop(kDiskReadError);
    return true;
  }
  std::ungetc(c, f);
  return false;
}

}  // namespace

int PlaceCacheCapacity(long free_bytes) {
  if (free_bytes > 65000) return kFullCacheLines;
  if (free_bytes < 2000) return 0;
  // For example 40000 free bytes give 40000 / 81 = 493 lines.
  return static_cast<int>(free_bytes / kCacheEntryBytes);
}

std::vector<std::string> OverlayFileNames(int map, const std::string& extension) {
  const std::string stem = "tvl" + std::to_string(map);
  std::vector<std::string> names{stem + "." + extension};
  // Map 3 with OVL tries tvl3.OVL, tvl3.dat, tervalin.dat.
  if (extension != "DAT") names.push_back(stem + ".dat");
  names.push_back("tervalin.dat");
  return names;
}

bool OpenOverlayFiles(OverlayReader& r, int map, const std::string& extension,
                      const std::string& extra) {
  CloseOverlayReader(r);
  r.reading_extra = false;
  r.extra_file = extra;
  for (const std::string& name : OverlayFileNames(map, extension)) {
    if (PushFile(r, name)) {
      r.own_file = name;
      return true;
    }
  }
  r.extra_file.clear();
  return false;
}

void ReadOverlayLine(System& sys, OverlayReader& r, std::string& out, const ExecutePolicy& policy) {
  if (r.include_depth == 0) return;
  // A replay hands out cached lines, then one empty line that sets include_depth to 0 as the end
  // marker.
  if (r.cache_state == kReplaying) {
    if (r.cache_index < r.cache_count) {
      out = r.cache[static_cast<std::size_t>(r.cache_index++)];
    } else {
      out.clear();
      r.include_depth = 0;
    }
    return;
  }
  // Include lines are never handed out: reading repeats after one, and exhausted files are popped
  // after each line, so include_depth is 0 right after the last.
  do {
    ReadBoundedLine(sys, r.files[r.include_depth].file.get(), out);
    // A line from the extra file itself, not from its includes, executes when policy.extra_file is
    // set.
    const bool execute =
        policy.all_lines || (policy.extra_file && r.reading_extra && r.include_depth == 1);
    r.last_code = commands::ExecuteLine(sys, out, execute);
    if (r.last_code == kCodeI) {
      base::WordTable w;
      base::SplitWords(w, out);
      if (!w.argument_text.empty()) PushFile(r, w.argument_text);
    }
    while (r.include_depth > 0 && AtEnd(sys, r.files[r.include_depth].file.get())) PopFile(r);
  } while (r.include_depth > 0 && r.last_code == kCodeI);

  if (r.cache_state == kRecording) {
    // Only lines not known as commands are kept; reaching capacity means full, so a rewind reopens
    // the files.
    if (r.cache_count < r.cache_capacity && r.last_code == commands::kCodeUnknown) {
      r.cache.push_back(out);
      ++r.cache_count;
    } else if (r.cache_count >= r.cache_capacity) {
      r.cache_state = kCacheFull;
    }
  }
}

bool RewindOverlayReader(OverlayReader& r) {
  if (!r.files_opened) return false;
  if (r.cache_state == kRecording) {
    // The cache holds every data line, so the files close and depth 1 only marks that a replay is
    // pending.
    for (int k = 1; k <= r.include_depth; ++k) r.files[k].file.reset();
    r.cache_state = kReplaying;
    r.cache_index = 0;
    r.include_depth = 1;
    return true;
  }
  for (int k = 1; k <= r.include_depth; ++k) r.files[k].file.reset();
  r.include_depth = 0;
  r.reading_extra = false;
  // Otherwise only the resolved own file reopens; with reading_extra cleared the extra file
  // follows it again.
  return PushFile(r, r.own_file);
}

void CloseOverlayReader(OverlayReader& r) {
  for (auto& f : r.files) f.file.reset();
  r.include_depth = 0;
  r.files_opened = false;
  r.cache.clear();
  r.cache.shrink_to_fit();
  r.cache_count = r.cache_index = 0;
  r.cache_state = kRecording;
}

}  // namespace tvl::commands
