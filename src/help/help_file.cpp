/*
 * Reads and writes the help file. CheckHelpFile validates the header, the directory and the title
 * section once and sets help_state; HelpLine and SectionLineCount then serve lines, with
 * LoadSection holding one section at a time in state.buffer and replacing a damaged one with the
 * warning line. Every read goes through ReadAt, which uses state.image when set and the open file
 * otherwise, reopening it after CloseHelpFile. buffered_section, last_line and last_line_end cache
 * the current section and where the last line read ended. BuildHelpFile writes the same layout
 * from a HelpBook.
 */
#include "help/help_file.h"

#include <cstring>
#include <optional>

#include "help/state.h"
#include "platform/files.h"

namespace tvl::help {

namespace {

// Words are little-endian: low byte first.
uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutWord(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Reads `size` bytes at `offset` of the help file (or of the in-memory image).
bool ReadAt(State& state, uint64_t offset, size_t size, uint8_t* out) {
  if (state.image) {
    const std::vector<uint8_t>& image = *state.image;
    // The bound is tested as size against the remaining bytes, so offset + size cannot overflow.
    if (offset > image.size() || size > image.size() - offset) return false;
    if (size > 0) std::memcpy(out, image.data() + offset, size);
    return true;
  }
  if (!state.file) return false;
  if (std::fseek(state.file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, size, state.file.get()) == size;
}

std::optional<uint64_t> FileLength(State& state) {
  if (state.image) return state.image->size();
  if (!state.file) return std::nullopt;
  if (std::fseek(state.file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long length = std::ftell(state.file.get());
  if (length < 0) return std::nullopt;
  return static_cast<uint64_t>(length);
}

bool OpenFile(State& state) {
  // An image needs no file handle; only the closed flag is cleared.
  if (state.image) {
    state.help_file_closed = false;
    return true;
  }
  state.file.reset(std::fopen(platform::ResolveFileName(state.file_name).c_str(), "rb"));
  state.help_file_closed = !state.file;
  return static_cast<bool>(state.file);
}

// Splits `count` lines out of `bytes`; nothing when a line runs past the end.
std::optional<std::vector<std::string>> SplitLines(std::span<const uint8_t> bytes, int count) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (at >= bytes.size()) return std::nullopt;
    const size_t length = bytes[at];
    // A line needs its length byte plus its characters; for {3,'a','b'} the length 3 exceeds the 2
    // bytes left, so nothing is returned.
    if (length > bytes.size() - at - 1) return std::nullopt;
    lines.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
    at += 1 + length;
  }
  return lines;
}

// True when the lines of a section's body (without its check byte) stay within it.
bool LinesFit(std::span<const uint8_t> body, int count) {
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (at >= body.size()) return false;
    // The position may land exactly on the end after the last line; only going past it fails.
    at += 1 + static_cast<size_t>(body[at]);
    if (at > body.size()) return false;
  }
  return true;
}

// Clearing the directory makes every later HelpLine and SectionLineCount call return empty or 0.
void MarkBad(State& state) {
  state.help_state = 1;
  state.file.reset();
  state.help_file_closed = true;
  state.directory.clear();
  state.titles.clear();
  state.buffer.clear();
  state.buffered_section = 0;
}

// Loads a section other than section 1 into the buffer and verifies it. A section that
// cannot be read, does not fit the buffer, fails its check byte or whose lines run past its
// end becomes the one-line warning.
void LoadSection(State& state, int section) {
  // Callers pass sections 2 to N, having checked the range.
  SectionEntry& entry = state.directory[static_cast<size_t>(section - 1)];
  state.buffered_section = section;
  // The sequential-read cache refers to the old buffer, so it is reset.
  state.last_line = 0;
  state.last_line_end = 0;
  // A zero size is rejected, which also guarantees a check byte for the body split below.
  bool good = entry.size > 0 && entry.size <= state.header.largest_section;
  if (good && state.help_file_closed) good = OpenFile(state);
  if (good) {
    state.buffer.assign(entry.size, 0);
    good = ReadAt(state, entry.offset, entry.size, state.buffer.data());
  }
  if (good) {
    // The body is everything but the last byte, which is the stored check byte.
    const std::span<const uint8_t> body(state.buffer.data(), state.buffer.size() - 1);
    good = CheckByte(body) == state.buffer.back() && LinesFit(body, entry.lines);
  }
  if (!good) {
    const std::string warning = kCorruptedLine;
    // The warning is stored as one length-prefixed line, and the directory's line count is changed
    // to 1 for good; buffered_section stays set, so the section is not read again.
    state.buffer.assign(1, static_cast<uint8_t>(warning.size()));
    state.buffer.insert(state.buffer.end(), warning.begin(), warning.end());
    entry.lines = 1;
  }
}

}  // namespace

// Example: {1} gives 1 rotated to 2; {0x80} gives 0x80 rotated to 0x01.
uint8_t CheckByte(std::span<const uint8_t> bytes) {
  uint8_t sum = 0;
  for (const uint8_t b : bytes) {
    sum = static_cast<uint8_t>(sum + b);
    sum = static_cast<uint8_t>((sum << 1) | (sum >> 7));
  }
  return sum;
}

void CheckHelpFile(State& state, const std::string& identification) {
  state.directory.clear();
  state.titles.clear();
  state.buffered_section = 0;
  if (!OpenFile(state)) return MarkBad(state);
  uint8_t head[kHeaderSize];
  if (!ReadAt(state, 0, kHeaderSize, head)) return MarkBad(state);
  HelpHeader& h = state.header;
  h.sections = Word(head + 2);
  h.largest_section = Word(head + 4);
  h.index_pages = Word(head + 6);
  for (int p = 0; p < kMaxIndexPages; ++p) {
    h.first[static_cast<size_t>(p)] = Word(head + 8 + 2 * p);
    h.last[static_cast<size_t>(p)] = Word(head + 28 + 2 * p);
  }
  // At least one section is required so that front() and back() below are valid.
  if (h.sections < 1 || h.index_pages > kMaxIndexPages) return MarkBad(state);
  std::vector<uint8_t> dir(static_cast<size_t>(h.sections) * kDirectoryEntrySize);
  if (!ReadAt(state, kHeaderSize, dir.size(), dir.data())) return MarkBad(state);
  for (size_t s = 0; s < h.sections; ++s) {
    const uint8_t* e = dir.data() + s * kDirectoryEntrySize;
    state.directory.push_back(
        {Word(e), Word(e + 2), static_cast<uint32_t>(Word(e + 4) | (Word(e + 6) << 16))});
  }
  const SectionEntry& first = state.directory.front();
  // Section 1 has no check byte and is not bounded by largest_section, so it is read whole and
  // only split.
  std::vector<uint8_t> titles(first.size);
  if (!ReadAt(state, first.offset, titles.size(), titles.data())) return MarkBad(state);
  auto lines = SplitLines(titles, first.lines);
  if (!lines) return MarkBad(state);
  const SectionEntry& last = state.directory.back();
  const std::optional<uint64_t> length = FileLength(state);
  // The file must end exactly where section N ends; a truncated or extended file is marked bad.
  if (!length || *length != static_cast<uint64_t>(last.offset) + last.size) {
    return MarkBad(state);
  }
  state.titles = std::move(*lines);
  state.buffer.reserve(h.largest_section);
  // With a differing identification line the state is 2, yet the file stays open and the titles
  // stay loaded.
  state.help_state = !state.titles.empty() && state.titles.front() == identification ? 3 : 2;
}

std::string HelpLine(State& state, int section, int k) {
  if (section < 1 || section > static_cast<int>(state.directory.size())) return {};
  if (section == 1) {
    if (k < 1 || k > static_cast<int>(state.titles.size())) return {};
    return state.titles[static_cast<size_t>(k - 1)];
  }
  if (k < 1 || k > state.directory[static_cast<size_t>(section - 1)].lines) return {};
  if (state.buffered_section != section) LoadSection(state, section);
  // The lines may have shrunk to the warning while loading.
  if (k > state.directory[static_cast<size_t>(section - 1)].lines) return {};
  size_t at = 0;
  int line = 1;
  // Reading line k right after line k - 1 starts at the saved end instead of walking from the
  // first line.
  if (state.last_line > 0 && k == state.last_line + 1) {
    at = state.last_line_end;
    line = k;
  }
  // Walking the length bytes stays within the buffer because LinesFit checked every line on load.
  for (; line < k; ++line) at += 1 + static_cast<size_t>(state.buffer[at]);
  const size_t length = state.buffer[at];
  std::string text(reinterpret_cast<const char*>(state.buffer.data() + at + 1), length);
  state.last_line = k;
  state.last_line_end = at + 1 + length;
  return text;
}

int SectionLineCount(State& state, int section) {
  if (section < 1 || section > static_cast<int>(state.directory.size())) return 0;
  if (section == 1) return static_cast<int>(state.titles.size());
  // The section is loaded so that a corrupted one already reports its single warning line.
  if (state.buffered_section != section) LoadSection(state, section);
  return state.directory[static_cast<size_t>(section - 1)].lines;
}

void CloseHelpFile(State& state) {
  state.file.reset();
  // A section still in the buffer is served without reopening; only the next load reopens the
  // file.
  state.help_file_closed = true;
}

std::vector<uint8_t> BuildHelpFile(const HelpBook& book) {
  const size_t n = book.sections.size();
  std::vector<std::vector<uint8_t>> bodies;
  uint16_t largest = 0;
  for (size_t s = 0; s < n; ++s) {
    std::vector<uint8_t> body;
    for (const std::string& line : book.sections[s]) {
      // A line's length must fit its one length byte.
      const size_t length = std::min<size_t>(line.size(), 255);
      body.push_back(static_cast<uint8_t>(length));
      body.insert(body.end(), line.begin(), line.begin() + static_cast<long>(length));
    }
    // Section 1 gets no check byte and does not count towards largest, matching how CheckHelpFile
    // reads it.
    if (s > 0) {
      body.push_back(CheckByte(body));
      largest = std::max<uint16_t>(largest, static_cast<uint16_t>(body.size()));
    }
    bodies.push_back(std::move(body));
  }
  // The header and directory start zeroed, so header bytes 0 and 1 are written as zero.
  std::vector<uint8_t> out(kHeaderSize + n * kDirectoryEntrySize, 0);
  PutWord(out, 2, static_cast<uint16_t>(n));
  PutWord(out, 4, largest);
  PutWord(out, 6, static_cast<uint16_t>(book.index_pages));
  for (int p = 0; p < kMaxIndexPages; ++p) {
    PutWord(out, 8 + 2 * static_cast<size_t>(p), book.first[static_cast<size_t>(p)]);
    PutWord(out, 28 + 2 * static_cast<size_t>(p), book.last[static_cast<size_t>(p)]);
  }
  for (size_t s = 0; s < n; ++s) {
    const size_t e = kHeaderSize + s * kDirectoryEntrySize;
    // Sections are appended in order, so the current size is the next section's offset; with two
    // sections the first lies at 68 + 16 = 84.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    PutWord(out, e, static_cast<uint16_t>(book.sections[s].size()));
    PutWord(out, e + 2, static_cast<uint16_t>(bodies[s].size()));
    PutWord(out, e + 4, static_cast<uint16_t>(offset & 0xFFFF));
    PutWord(out, e + 6, static_cast<uint16_t>(offset >> 16));
    out.insert(out.end(), bodies[s].begin(), bodies[s].end());
  }
  return out;
}

}  // namespace tvl::help
