/*
 * Parses the help source markup into pages and topics, then turns the result into a HelpBook for
 * the help file, into roff manual pages, and into the list of keywords that no topic names. While
 * parsing, `lines` points at the text of the latest page or topic, so each text line joins
 * whatever directive came before it. The parser enforces the column, row and page limits and
 * requires a name and at least two pages, so MakeHelpBook and the manual-page writers can index
 * pages[0] and rely on those limits.
 */
#include "help/help_source.h"

#include <set>
#include <sstream>

namespace tvl::help {

namespace {

bool StartsWithWord(const std::string& line, const std::string& word) {
  // The word must be followed by a blank or the end, so ".pages" does not match ".page".
  return line.compare(0, word.size(), word) == 0 &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

std::string Rest(const std::string& line, size_t from) {
  if (from >= line.size()) return {};
  std::string rest = line.substr(from);
  rest.erase(0, rest.find_first_not_of(' '));
  // On an all-blank string the first erase empties it, and npos + 1 wraps to 0, so this erase
  // removes nothing.
  rest.erase(rest.find_last_not_of(' ') + 1);
  return rest;
}

// "NAME - WHAT" into its two parts.
bool SplitNameLine(const std::string& text, std::string& name, std::string& what) {
  const size_t dash = text.find(" - ");
  if (dash == std::string::npos || dash == 0) return false;
  name = Rest(text.substr(0, dash), 0);
  what = Rest(text, dash + 3);
  // Example: "tvlmap - draws maps" gives name "tvlmap" and what "draws maps"; a name containing a
  // blank is refused.
  return !name.empty() && !what.empty() && name.find(' ') == std::string::npos;
}

void TrimTrailingEmpty(std::vector<std::string>& lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

std::string Roff(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A leading "." or "'" would make roff read the line as a request; "\&" keeps it text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

void RoffBlock(std::ostringstream& out, const std::vector<std::string>& lines) {
  // No-fill mode keeps the lines exactly as they appear on the help screen.
  out << ".nf\n";
  for (const std::string& line : lines) out << Roff(line) << "\n";
  out << ".fi\n";
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

std::optional<HelpSource> ParseHelpSource(const std::string& text, SourceError& error) {
  HelpSource source;
  std::vector<std::string>* lines = nullptr;  // where text lines go
  SourceTopic* topic = nullptr;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // The message is tied to the current line number; returning nullopt converts to the function's
  // result.
  auto fail = [&](const std::string& message) {
    error = {number, message};
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // A trailing carriage return is dropped so files with CRLF line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const char c : line) {
      // Tabs and other control characters are refused like any byte outside space to "~".
      if (c < ' ' || c > '~') return fail("only printable ASCII characters may be used");
    }
    if (line.compare(0, 2, ".#") == 0) continue;
    if (line.size() >= 2 && line[0] == '.' && line[1] == '.') {
      // One dot is dropped and the line falls through to be stored as text.
      line.erase(0, 1);
    } else if (!line.empty() && line[0] == '.') {
      if (StartsWithWord(line, ".name")) {
        if (!SplitNameLine(Rest(line, 5), source.name, source.description)) {
          return fail("\".name\" wants NAME - WHAT");
        }
      } else if (StartsWithWord(line, ".page")) {
        // With 10 pages already present, a further ".page" fails, so there are at most
        // kMaxIndexPages pages.
        if (static_cast<int>(source.pages.size()) > kMaxGroups) {
          return fail("more than " + std::to_string(kMaxIndexPages) + " index pages");
        }
        SourcePage page;
        page.title = Rest(line, 5);
        page.line_number = number;
        if (page.title.empty()) return fail("\".page\" wants a title");
        if (static_cast<int>(page.title.size()) > kMaxLineColumns) {
          return fail("the title is longer than 78 columns");
        }
        source.pages.push_back(std::move(page));
        lines = &source.pages.back().lines;
        // Clearing the topic makes a ".tool" that follows a page an error.
        topic = nullptr;
      } else if (StartsWithWord(line, ".topic")) {
        // Topics belong to group pages, which start at the second page.
        if (source.pages.size() < 2) return fail("a topic before the first group page");
        SourceTopic t;
        t.title = Rest(line, 6);
        t.line_number = number;
        if (t.title.empty()) return fail("\".topic\" wants a title");
        const int in_group = static_cast<int>(source.pages.back().topics.size()) + 1;
        // Group 1 is used for measuring because groups run 1 to 9, so the group digit is always
        // one character wide.
        if (static_cast<int>(TopicTitle(1, in_group, t.title).size()) > kMaxLineColumns) {
          return fail("the title is longer than 78 columns with its number");
        }
        source.pages.back().topics.push_back(std::move(t));
        topic = &source.pages.back().topics.back();
        lines = &topic->lines;
      } else if (StartsWithWord(line, ".tool")) {
        if (topic == nullptr) return fail("\".tool\" outside a topic");
        if (!SplitNameLine(Rest(line, 5), topic->tool, topic->tool_description)) {
          return fail("\".tool\" wants NAME - WHAT");
        }
      } else {
        return fail("unknown directive \"" + line.substr(0, line.find(' ')) + "\"");
      }
      continue;
    }
    if (lines == nullptr) {
      // Blank lines before the first page are allowed and skipped.
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      return fail("text before the first \".page\"");
    }
    // The width is checked before trailing blanks are removed, so trailing blanks count towards
    // 78.
    if (static_cast<int>(line.size()) > kMaxLineColumns) {
      return fail("the line is longer than 78 columns");
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines->push_back(line);
  }
  // Errors found after the loop report the line after the last one.
  ++number;
  if (source.name.empty()) return fail("no \".name\" line");
  if (source.pages.size() < 2) return fail("no group page after the main index");
  for (SourcePage& page : source.pages) {
    TrimTrailingEmpty(page.lines);
    for (SourceTopic& t : page.topics) TrimTrailingEmpty(t.lines);
  }
  const size_t groups = source.pages.size() - 1;
  // The main index shows its text lines plus one entry per group; 12 lines and 4 groups make 16
  // rows and fail.
  if (source.pages[0].lines.size() + groups > kIndexRows) {
    // The error points at the page's ".page" line rather than the end of the file.
    number = source.pages[0].line_number;
    return fail("the main index's text and its entries fill more than 15 rows");
  }
  for (size_t g = 1; g < source.pages.size(); ++g) {
    const SourcePage& page = source.pages[g];
    number = page.line_number;
    if (page.topics.empty()) return fail("a group page without topics");
    if (page.lines.size() + page.topics.size() > kIndexRows) {
      return fail("the page's text and its topics fill more than 15 rows");
    }
  }
  return source;
}

std::vector<std::string> MissingKeywords(const HelpSource& source,
                                         std::span<const std::string_view> keywords) {
  // The transparent comparator lets find take a string_view without building a string.
  std::set<std::string, std::less<>> named;
  for (const SourcePage& page : source.pages) {
    for (const SourceTopic& topic : page.topics) {
      for (const std::string& line : topic.lines) {
        // Lines starting with a blank are continuation text and name no keyword.
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream parts(line.substr(0, line.find("  ")));
        std::string part;
        while (std::getline(parts, part, ',')) {
          std::istringstream words(part);
          std::string word;
          if (words >> word) named.insert(word);
        }
      }
    }
  }
  std::vector<std::string> missing;
  for (const std::string_view keyword : keywords) {
    if (named.find(keyword) == named.end()) missing.emplace_back(keyword);
  }
  return missing;
}

std::string TopicTitle(int group, int number, const std::string& title) {
  // Group and number are joined without a separator: group 2, topic 3 gives "  23 TITLE".
  return "  " + std::to_string(group) + std::to_string(number) + " " + title;
}

HelpBook MakeHelpBook(const HelpSource& source, const std::string& identification) {
  HelpBook book;
  const int pages = static_cast<int>(source.pages.size());
  book.index_pages = pages;
  std::vector<std::string> titles = {identification};
  for (const SourcePage& page : source.pages) titles.push_back(page.title);
  // A placeholder for section 1, filled in once every title is known.
  book.sections.push_back({});
  for (const SourcePage& page : source.pages) book.sections.push_back(page.lines);
  // Page 1 lists the group pages (sections 3 .. G + 1); page p the topics of group p - 1.
  book.first[0] = 3;
  // Example with three pages: sections 3 and 4 are the group pages, so the main index covers 3 to
  // 4 and group 1's topics start at section 5.
  book.last[0] = static_cast<uint16_t>(pages + 1);
  for (int g = 1; g < pages; ++g) {
    const SourcePage& page = source.pages[static_cast<size_t>(g)];
    // The next topic pushed becomes this section number.
    book.first[static_cast<size_t>(g)] = static_cast<uint16_t>(book.sections.size() + 1);
    int in_group = 0;
    for (const SourceTopic& topic : page.topics) {
      titles.push_back(TopicTitle(g, ++in_group, topic.title));
      book.sections.push_back(topic.lines);
    }
    book.last[static_cast<size_t>(g)] = static_cast<uint16_t>(book.sections.size());
  }
  book.sections[0] = std::move(titles);
  return book;
}

std::string ProgramManPage(const HelpSource& source, const std::string& version) {
  std::ostringstream out;
  out << ".TH " << Upper(source.name) << " 1 \"\" \"" << source.name << " " << version
      << "\" \"User Commands\"\n";
  out << ".SH NAME\n" << Roff(source.name) << " \\- " << Roff(source.description) << "\n";
  out << ".SH DESCRIPTION\n";
  // pages[0] exists because only a parsed source with two or more pages is expected here.
  RoffBlock(out, source.pages[0].lines);
  for (size_t g = 1; g < source.pages.size(); ++g) {
    const SourcePage& page = source.pages[g];
    out << ".SH \"" << Roff(Upper(page.title)) << "\"\n";
    if (!page.lines.empty()) RoffBlock(out, page.lines);
    for (const SourceTopic& topic : page.topics) {
      out << ".SS \"" << Roff(topic.title) << "\"\n";
      RoffBlock(out, topic.lines);
    }
  }
  std::vector<std::string> tools;
  for (const SourcePage& page : source.pages) {
    for (const SourceTopic& topic : page.topics) {
      if (!topic.tool.empty()) tools.push_back(topic.tool);
    }
  }
  if (!tools.empty()) {
    out << ".SH \"SEE ALSO\"\n";
    for (size_t i = 0; i < tools.size(); ++i) {
      // A comma follows every entry but the last.
      out << ".BR " << Roff(tools[i]) << " (1)" << (i + 1 < tools.size() ? "," : "") << "\n";
    }
  }
  return out.str();
}

std::string ToolManPage(const HelpSource& source, const SourceTopic& topic,
                        const std::string& version) {
  std::ostringstream out;
  out << ".TH " << Upper(topic.tool) << " 1 \"\" \"" << source.name << " " << version
      << "\" \"User Commands\"\n";
  out << ".SH NAME\n" << Roff(topic.tool) << " \\- " << Roff(topic.tool_description) << "\n";
  out << ".SH DESCRIPTION\n";
  RoffBlock(out, topic.lines);
  // The tool's page refers back to the program's page.
  out << ".SH \"SEE ALSO\"\n.BR " << Roff(source.name) << " (1)\n";
  return out.str();
}

}  // namespace tvl::help
