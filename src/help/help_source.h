#pragma once
// The source of the help text: a plain-text file that the help compiler (tools/tvlhelp)
// turns into "tervalin.hlp" and into manual pages. Its markup, one directive per line:
//
//   .# ...                 a comment, not part of the text
//   .name NAME - WHAT      the program's manual page: its name and one line on what it is
//   .page TITLE            an index page; the first is the main index, every further page is
//                          a group of topics and the heading of that group
//   .topic TITLE           a topic of the group of the page before it
//   .tool NAME - WHAT      inside a topic: the topic is also the short manual page of NAME
//   ..TEXT                 a text line that begins with "." (the first "." is dropped)
//
// Every other line is a line of text of the page or topic above it. Text lines fit 78
// columns and hold printable ASCII only. An index page lists its text and then its entries
// in rows 10 to 24 of the screen, so its text lines and its topics together are at most 15.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace tvl::help {

inline constexpr int kMaxLineColumns = 78;
inline constexpr int kIndexRows = 15;  // rows 10 to 24 of an index page
inline constexpr int kMaxGroups = kMaxIndexPages - 1;

struct SourceTopic {
  std::string title;  // as written, without the group number
  std::vector<std::string> lines;
  std::string tool;  // the tool whose manual page it is, or empty
  std::string tool_description;
  int line_number = 0;
};

struct SourcePage {
  std::string title;
  std::vector<std::string> lines;
  std::vector<SourceTopic> topics;
  int line_number = 0;
};

struct HelpSource {
  std::string name;  // the program's manual page
  std::string description;
  std::vector<SourcePage> pages;  // pages[0] is the main index
};

struct SourceError {
  int line = 0;
  std::string message;
};

// Reads the source text; the first malformed line is reported in `error`.
std::optional<HelpSource> ParseHelpSource(const std::string& text, SourceError& error);

// The title a topic shows in the index: two blanks, the group's digit, the topic's number
// in its group and a blank before the title (so the first topic of a group reads "1 " at
// its 4th and 5th characters).
std::string TopicTitle(int group, int number, const std::string& title);

// The help file's sections and index pages; `identification` becomes line 1 of section 1.
HelpBook MakeHelpBook(const HelpSource& source, const std::string& identification);

// The keywords of `keywords` that no topic names. A topic names a keyword on a line that
// begins with it: the line up to its first two blanks, split at ",", each part's first word
// ("GRID, NOGRID  ...", "MAPCEN lon  ...").
std::vector<std::string> MissingKeywords(const HelpSource& source,
                                         std::span<const std::string_view> keywords);

// Manual pages (roff): the whole manual as the program's page, and one page for a tool.
std::string ProgramManPage(const HelpSource& source, const std::string& version);
std::string ToolManPage(const HelpSource& source, const SourceTopic& topic,
                        const std::string& version);

}  // namespace tvl::help
