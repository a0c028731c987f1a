/*
 * Loads the map index once per run and drives the text-mode list screens built on it. The index
 * comes from the index file when it matches the display class and the directory; otherwise it is
 * rebuilt and saved. Both screens run the same loop. ShownRange picks the window of positions, and
 * the paint helpers redraw only slots whose entry or colour differs from index.cache_entry /
 * cache_colour. WaitListKey reads a key, SharedListKey or a screen-specific switch moves the
 * selection, and Clamp keeps it in 1..usable. ClearCache must follow every screen clear or
 * reorder, or stale slots would be skipped.
 */
#include "maps/map_lists.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/stop.h"
#include "core/event_poll.h"
#include "core/random.h"
#include "core/system.h"
#include "maps/map_file.h"
#include "maps/map_index.h"
#include "platform/files.h"
#include "projection/format_angle.h"
#include "video/display.h"
#include "video/present.h"

namespace tvl::maps {

namespace {

constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr uint8_t kSelectedColour = 46;  // yellow on green
constexpr uint8_t kRowColour = 30;       // yellow on blue
constexpr int kEscape = 27;
constexpr int kEnter = 13;

constexpr const char* kProjectionNames[] = {"rectangular", "polar",      "lambert",
                                            "perspective", "orthograph", "equi-azi"};

// The console's text colour as the run-time set it: the foreground (and blink bit) changes,
// the background stays.
void TextColour(platform::TextConsole& con, uint8_t colour) {
  // 0x70 keeps the background bits and 0x8F keeps the foreground and blink bit. For example,
  // attribute 0x1E with colour 14 gives 0x10 | 0x0E = 0x1E.
  con.SetAttr(static_cast<uint8_t>((con.Attr() & 0x70) | (colour & 0x8F)));
}

// Waits for a key, then reads every pending character and returns the last one; an extended
// key delivers its scan code as the second character. The wait shows the screen; a closed
// window or the termination signal ends the program from here, as from every wait.
int WaitListKey(System& sys) {
  platform::Platform& pc = sys.pc;
  while (!pc.KeyWaiting()) core::WaitForInput(sys, 250);
  int last = 0;
  // Only the last pending key counts, so typed-ahead keys collapse into one move per repaint.
  while (pc.KeyWaiting()) {
    const platform::Key k = pc.ReadKey();
    // An extended key arrives with ch 0, so its scan code is returned. The capital-letter cases in
    // the switches can therefore be reached by extended keys as well as by typing the letter.
    last = k.ch == 0 ? k.scan : k.ch;
  }
  return last;
}

void PaintTableRow(System& sys, int position, int row, uint8_t colour) {
  MapIndex& index = sys.maps.index;
  const int entry = EntryAt(index, position);
  // Rows start at 2 under the heading, so the table's slots run from 1.
  const int slot = row - 1;
  if (slot < 0 || slot >= static_cast<int>(index.cache_entry.size())) return;
  // A slot already showing this entry in this colour is skipped. Moving the highlight by one
  // therefore repaints just two rows.
  if (index.cache_entry[slot] == entry && index.cache_colour[slot] == colour) return;
  platform::TextConsole& con = sys.pc.Console();
  con.GotoXY(1, row);
  con.SetAttr(colour);
  con.Write(TableRowText(sys, entry));
  index.cache_entry[slot] = entry;
  index.cache_colour[slot] = colour;
}

void PaintNameSlot(System& sys, int position, int slot, uint8_t colour, bool three_columns) {
  MapIndex& index = sys.maps.index;
  const int entry = EntryAt(index, position);
  if (slot < 0 || slot >= static_cast<int>(index.cache_entry.size())) return;
  if (index.cache_entry[slot] == entry && index.cache_colour[slot] == colour) return;
  int col = 1, row = slot;
  // Slots 2..24 fill column 1, rows 2..24. Slots 25..47 go to the second column, and 48 and up to
  // the third column at 53. For example, slot 48 lands at column 53, row 2, and slot 70 at row 24.
  if (slot >= 48) {
    col = 53;
    row = slot - 46;
  } else if (slot >= 25) {
    col = three_columns ? 27 : 41;
    row = slot - 23;
  }
  platform::TextConsole& con = sys.pc.Console();
  con.GotoXY(col, row);
  con.SetAttr(colour);
  std::string title = index.entries[entry].title;
  // Padding or cutting to 25 characters makes a short title fully cover the one painted there
  // before.
  title.resize(25, ' ');
  con.Write(title);
  index.cache_entry[slot] = entry;
  index.cache_colour[slot] = colour;
}

int Clamp(int position, int usable) {
  // std::max keeps the upper bound at least 1, so an empty index clamps to position 1 instead of
  // an invalid range.
  return std::clamp(position, 1, std::max(usable, 1));
}

}  // namespace

int LoadMapIndex(System& sys) {
  MapIndex& index = sys.maps.index;
  if (index.loaded) return index.usable;
  // loaded is set before any work, so every later call returns the stored count without
  // rescanning.
  index.loaded = true;
  const int display_class = DisplayClassByte(sys.video.MaxState);
  const std::vector<DirectoryMap> maps = ScanMapDirectory(".");
  if (const auto bytes = ReadFileBytes(platform::ResolveFileName(kIndexFileName))) {
    if (auto read = ParseIndexFile(*bytes, display_class)) {
      // The parsed file is used only when it belongs to this display class and matches the scanned
      // directory. Any failure falls through to a rebuild.
      if (IndexMatchesDirectory(*read, maps)) {
        index.entries = std::move(read->entries);
        index.usable = read->usable;
        index.display_class = display_class;
        index.sort_mode = 0;
        // A freshly read index starts in sort mode 0 with an empty paint cache.
        index.ClearCache();
        return index.usable;
      }
    }
  }

  // Remembered so graphics can be restored once the build message has served its purpose.
  const bool graphics = sys.video.GraphicsActive;
  video::EnterText(sys.video, sys.pc);
  platform::TextConsole& con = sys.pc.Console();
  con.GotoXY(20, 15);
  con.Write("Building map index, please wait...");
  con.FlushLine();
  // Presented before the slow build, so the message is visible while BuildIndex runs.
  video::PresentScreen(sys.video, sys.pc);
  index.display_class = display_class;
  if (!BuildIndex(index, maps)) base::Stop(kDiskReadError);
  const std::vector<uint8_t> bytes = SerializeIndex(index);
  if (!WriteFileReplacing(platform::ResolveFileName(kIndexFileName), bytes)) {
    base::Stop(kDiskWriteError);
  }
  if (graphics) video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
  return index.usable;
}

std::string TableRowText(System& sys, int entry) {
  const IndexEntry& e = sys.maps.index.entries[entry];
  // Codes 6 and above have no name and print an empty type column.
  const char* name = e.projection < 6 ? kProjectionNames[e.projection] : "";
  char text[80];
  // %.21s cuts the title to 21 characters, and the 80-byte buffer bounds the fixed part. The
  // centre is appended as latitude (lat100 / 100) and longitude (lon50 / 50).
  std::snprintf(text, sizeof text, "%5u%2c %.21s%8u km%13s", e.number, e.resolution,
                e.title.c_str(), e.extent_km, name);
  return std::string(text) + projection::format_angle(e.centre_lat100 / 100.0, 130, 0) +
         projection::format_angle(e.centre_lon50 / 50.0, 130, 2);
}

// The first and last positions shown: all when they fit in `visible` rows, else a window
// that keeps `selected` with `before` rows above it and `after` below, held at both ends.
std::pair<int, int> ShownRange(int selected, int usable, int visible, int before, int after) {
  // Example with usable 100, visible 23, before 11 and after 11. Selected 5 gives 1..23, selected
  // 95 gives 78..100, and selected 50 gives 39..61. The middle case spans before + after + 1
  // positions, which must equal visible.
  if (visible >= usable) return {1, usable};
  if (selected <= before) return {1, visible};
  if (selected >= usable - before) return {usable - visible + 1, usable};
  return {selected - before, selected + after};
}

// The keys both list screens share: a line down or up, the first and the last map, and the
// three sort orders. False for any other key.
bool SharedListKey(MapIndex& index, int key, int usable, int& selected) {
  switch (key) {
    case '2':
    case 'D':
    case 'P':
    case 'd':
      // Moves are not bounded here; every caller clamps afterwards.
      ++selected;
      return true;
    case '8':
    case 'H':
    case 'U':
    case 'u':
      --selected;
      return true;
    case 'G':
      selected = 1;
      return true;
    case 'O':
      selected = usable;
      return true;
    case 'N':
    case 'n':
      // The selection becomes the position ChangeSortMode returns for the new order.
      selected = ChangeSortMode(index, 1, selected);
      return true;
    case 'S':
    case 's':
      selected = ChangeSortMode(index, 0, selected);
      return true;
    case 'T':
    case 't':
      selected = ChangeSortMode(index, 2, selected);
      return true;
    default:
      return false;
  }
}

void MapTableList(System& sys) {
  const int usable = LoadMapIndex(sys);
  MapIndex& index = sys.maps.index;
  // Switches to the text screen (mode 0) before the console is cleared.
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
  platform::TextConsole& con = sys.pc.Console();
  TextColour(con, 14);
  con.ClrScr();
  // The cache is cleared after ClrScr, so every row is painted on the first pass.
  index.ClearCache();
  con.Write("  Map       Title               N-S Dist     Type            Center");
  int selected = PositionOfMap(index, sys.maps.current_map);
  // PositionOfMap gives 0 when the current map is not in the index, so the list starts on the
  // first entry.
  if (selected == 0) selected = 1;
  for (;;) {
    const auto [first, last] = ShownRange(selected, usable, 23, 11, 11);
    for (int p = first; p <= last; ++p) {
      PaintTableRow(sys, p, p - first + 2, p == selected ? kSelectedColour : kRowColour);
    }
    const int key = WaitListKey(sys);
    // Every exit key, Escape included, takes the highlighted map.
    if (key == kEscape || key == kEnter || key == 'X' || key == 'x') break;
    if (!SharedListKey(index, key, usable, selected)) {
      switch (key) {
        case 'I':
          selected -= 11;
          break;
        case 'Q':
          selected += 11;
          break;
        case 'M':
        case 'm':
          selected = ChangeSortMode(index, 1, selected);
          break;
        default:
          break;
      }
    }
    selected = Clamp(selected, usable);
  }
  // With no usable maps there is no entry to take, and current_map stays.
  if (usable > 0) sys.maps.current_map = index.entries[EntryAt(index, selected)].number;
  // Cleared on every exit from the list screen.
  sys.core.screen_current = false;
  TextColour(con, 14);
}

void MapNameList(System& sys) {
  const int usable = LoadMapIndex(sys);
  // Up to 23 maps fit in the table's 23 rows.
  if (usable <= 23) {
    MapTableList(sys);
    return;
  }
  MapIndex& index = sys.maps.index;
  video::SwitchScreen(sys.video, sys.pc, sys.commands.program, 0);
  platform::TextConsole& con = sys.pc.Console();
  TextColour(con, 14);
  con.ClrScr();
  index.ClearCache();
  const bool three = usable >= 47;
  con.Write(three ? "     Map Name                  Map Name                  Map Name"
                  : "     Map Name                                Map Name");
  // 69 is three columns of 23 and 46 is two. In two columns, ahead is one less than half, so half
  // + ahead + 1 still equals 46.
  const int visible = three ? 69 : 46;
  const int half = three ? 34 : 23;
  const int ahead = three ? 34 : 22;
  const int saved_mode = index.sort_mode;
  // The returned position is ignored; the selection is looked up after the reorder.
  ChangeSortMode(index, 2, 1);  // the names in title order
  int selected = PositionOfMap(index, sys.maps.current_map);
  if (selected == 0) selected = 1;
  bool take = false;
  for (;;) {
    const auto [first, last] = ShownRange(selected, usable, visible, half, ahead);
    for (int p = first; p <= last; ++p) {
      PaintNameSlot(sys, p, p - first + 2, p == selected ? kSelectedColour : kRowColour, three);
    }
    const int key = WaitListKey(sys);
    if (key == kEnter) {
      take = true;
      break;
    }
    if (key == kEscape || key == 'X' || key == 'x') break;
    if (!SharedListKey(index, key, usable, selected)) {
      switch (key) {
        case '4':
        case 'I':
        case 'K':
          // A move of 23 positions jumps one column sideways.
          selected -= 23;
          break;
        case '6':
        case 'M':
        case 'Q':
          selected += 23;
          break;
        default:
          break;
      }
    }
    selected = Clamp(selected, usable);
  }
  if (take) sys.maps.current_map = index.entries[EntryAt(index, selected)].number;
  // The caller's sort order comes back. The cache is cleared because the positions no longer match
  // what was painted.
  index.sort_mode = saved_mode;
  index.ClearCache();
  sys.core.screen_current = false;
  TextColour(con, 14);
}

void WriteMapListing(System& sys) {
  const int usable = LoadMapIndex(sys);
  platform::TextConsole& con = sys.pc.Console();
  con.WriteLn("  Map       Title               N-S Dist     Type            Center");
  for (int p = 1; p <= usable; ++p) con.WriteLn(TableRowText(sys, EntryAt(sys.maps.index, p)));
}

void RandomMap(System& sys) {
  const int usable = LoadMapIndex(sys);
  // Thirteen draws are discarded before the pick, advancing the generator.
  for (int i = 0; i < 13; ++i) core::RandomBelow(sys.core, 16);
  const MapIndex& index = sys.maps.index;
  bool other = false;
  // Checks that some usable entry differs from previous_map. Without one, the loop below could
  // never end.
  for (int k = 1; k <= usable && !other; ++k)
    other = index.entries[k].number != sys.maps.previous_map;
  // Without another map to go to, the current map stays.
  if (!other) return;
  for (;;) {
    // 1 + RandomBelow(usable) yields 1..usable, matching the entry range scanned above.
    const int k = 1 + core::RandomBelow(sys.core, usable);
    if (index.entries[k].number != sys.maps.previous_map) {
      sys.maps.current_map = index.entries[k].number;
      return;
    }
  }
}

}  // namespace tvl::maps
