#pragma once
// The help viewer on the 80x25 text screen: the banner, the index pages and their entries,
// the topic pages, and the print dialog. ShowHelp is what `HELP`, `?` and the help keys
// open (mode 1) and what the fatal exit shows (mode 2, the banner only).

#include <cstdint>
#include <functional>
#include <string>

#include "help/banner.h"

namespace tvl::platform {
class Platform;
class TextConsole;
}  // namespace tvl::platform

namespace tvl::help {

struct State;

// Where the viewer reads keys and writes: the text screen and the keyboard of the PC, and
// the wait that blocks until input may have arrived (it shows the screen meanwhile, and
// may end the program when the user closes it).
struct Terminal {
  platform::TextConsole& con;
  platform::Platform& pc;
  std::function<void()> wait;
  uint8_t saved_text_attr = 7;
  Coprocessor coprocessor = Coprocessor::k80387;
};

void ShowHelp(State& state, Terminal& term, int mode);

// The key summaries of the index pages (row 25) and the topic pages (row 24).
inline constexpr const char* kIndexKeys =
    " Up/Down choose   Enter open   Home/End first/last   Ctrl-Y print   Esc back";
inline constexpr const char* kTopicKeys =
    " Up/Down PgUp/PgDn Home/End  + next topic  - previous  Ctrl-Y print  Esc index";

// Parts of the viewer, open for tests: one index page until it is left (returns the next
// page, 0 to leave the viewer), one topic page until it is left (returns the topic shown
// last), and the print dialog for scope x.
struct IndexResult {
  int page = 0;  // 0: leave the viewer
  int selected = 0;
};
IndexResult RunIndexPage(State& state, Terminal& term, int page, int selected);
int RunTopicPage(State& state, Terminal& term, int topic);
void RunPrintDialog(State& state, Terminal& term, int x);

}  // namespace tvl::help
