/*
 * Builds and sends a printout of help topics. ScopeOf decides which sections a choice covers,
 * PrintedText walks them through a Printout that adds form feeds to split pages, and
 * PrintScopeToDestination sends the text to the platform printer and stops the program on failure.
 * All text comes through HelpLine and SectionLineCount, so a corrupted section prints as its
 * warning line.
 */
#include "help/printing.h"

#include <algorithm>
#include <cstdio>

#include "base/stop.h"
#include "help/state.h"
#include "platform/printer.h"

namespace tvl::help {

namespace {

constexpr const char* kFormFeedLine = "\f\r\n";
constexpr int kLinesKeptTogether = 6;  // fewer left on a page: the next topic starts a new one

int Sections(const State& state) {
  return static_cast<int>(state.directory.size());
}

int FirstOfPage(const State& state, int p) {
  if (p < 1 || p > kMaxIndexPages) return 0;
  return state.header.first[static_cast<size_t>(p - 1)];
}

int LastOfPage(const State& state, int p) {
  if (p < 1 || p > kMaxIndexPages) return 0;
  return state.header.last[static_cast<size_t>(p - 1)];
}

// The section of the group heading that entry e begins, or 0 when it begins none: a title
// whose 4th and 5th characters are "1 " begins a group, its 3rd character names the heading.
int GroupHeading(State& state, int e) {
  const std::string title = HelpLine(state, 1, e);
  if (title.size() < 5 || title[3] != '1' || title[4] != ' ') return 0;
  if (title[2] < '0' || title[2] > '9') return 0;
  // Digit g gives g + 2, the section of group g's page: "  21 ..." has '2' (50), and 50 - 46 = 4.
  return title[2] - 46;
}

class Printout {
 public:
  Printout(State& state) : state_(state), lines_per_page_(state.lines_per_page) {}

  void Line(const std::string& text) {
    // A lines_per_page of 0 or less turns paging off.
    if (lines_per_page_ > 0 && printed_ >= lines_per_page_) NewPage();
    out_ += text;
    out_ += "\r\n";
    ++printed_;
  }

  void NewPage() {
    out_ += kFormFeedLine;
    printed_ = 0;
  }

  // A topic: its title, an empty line and its lines; an index page also lists its entries.
  void Topic(int a) {
    Line(HelpLine(state_, 1, a));
    Line("");
    const int count = SectionLineCount(state_, a);
    for (int k = 1; k <= count; ++k) Line(HelpLine(state_, a, k));
    // Sections 2 to index_pages + 1 are index pages, which also list their entries.
    if (a <= state_.header.index_pages + 1) {
      Line("");
      // The main index lists every topic from group 1 onward; a group page lists its own group's
      // topics.
      const int first = a <= 2 ? FirstOfPage(state_, 2) : FirstOfPage(state_, a - 1);
      const int last = a <= 2 ? Sections(state_) : LastOfPage(state_, a - 1);
      for (int e = std::max(first, 1); e <= std::min(last, Sections(state_)); ++e) {
        if (const int heading = GroupHeading(state_, e)) Line(HelpLine(state_, 1, heading));
        Line(HelpLine(state_, 1, e));
      }
    }
    // With fewer than six lines left on the page, the next topic starts a new one; otherwise three
    // blank lines separate topics.
    if (lines_per_page_ > 0 && lines_per_page_ - printed_ < kLinesKeptTogether) {
      NewPage();
    } else {
      for (int i = 0; i < 3; ++i) Line("");
    }
  }

  std::string Finish() {
    // A final form feed is added only when the last page holds something.
    if (printed_ > 0) NewPage();
    return out_;
  }

 private:
  State& state_;
  int lines_per_page_;
  int printed_ = 0;
  std::string out_;
};

}  // namespace

PrintScope ScopeOf(State& state, int x) {
  if (x <= 1) return {"All topics", FirstOfPage(state, 2), Sections(state)};
  // A value past the index pages is a topic section, printed alone.
  if (x > state.header.index_pages) return {HelpLine(state, 1, x), x, x};
  return {"All topics under " + HelpLine(state, 1, x + 1), FirstOfPage(state, x),
          LastOfPage(state, x)};
}

std::string PrintedText(State& state, int x) {
  const PrintScope scope = ScopeOf(state, x);
  Printout print(state);
  print.Line(HelpLine(state, 1, 1));
  print.Line("");
  // A whole-manual printout begins with the main index.
  if (x <= 1) print.Topic(2);
  const int first = std::max(scope.first, 1);
  const int last = std::min(scope.last, Sections(state));
  for (int e = first; e <= last; ++e) {
    // Group headings are printed only when the range spans more than one section.
    if (scope.last > scope.first) {
      if (const int heading = GroupHeading(state, e)) print.Topic(heading);
    }
    print.Topic(e);
  }
  return print.Finish();
}

void PrintScopeToDestination(State& state, int x) {
  const platform::PrintResult result =
      platform::Print(state.print_destination, PrintedText(state, x));
  if (!result.ok) {
    std::fprintf(stderr, "tervalin: printing help: %s\n", result.what.c_str());
    // The failure is reported on stderr, then base::Stop gets the printer's error code.
    base::Stop(result.error_code);
  }
}

}  // namespace tvl::help
