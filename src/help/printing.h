#pragma once
// Printing help topics: what one topic, the topics of one index page, or all topics print
// as (titles, text, the entries of index pages with their group headings, page breaks after
// `lines per page` lines), and sending it to the print destination.

#include <string>

namespace tvl::help {

struct State;

// What the print dialog offers for scope x: x <= 1 all topics; x > G the one topic x;
// otherwise the topics of index page x.
struct PrintScope {
  std::string text;  // "All topics", the topic's title, or "All topics under " + page title
  int first = 0;     // the range of entries printed
  int last = 0;
};
PrintScope ScopeOf(State& state, int x);

// The printed text for scope x: lines end in CR LF, a new page starts with a form feed.
std::string PrintedText(State& state, int x);

// Prints scope x to `print destination`. A destination that fails ends the program with
// the fatal exit's code for the failure, after naming it on standard error.
void PrintScopeToDestination(State& state, int x);

}  // namespace tvl::help
