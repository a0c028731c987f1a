/*
 * Tests the help source compiler. ParseHelpSource turns dotted directives into a name, group pages
 * and topics, or reports a bad line with its number. MakeHelpBook lays the result out as numbered
 * sections, and the same book feeds BuildHelpFile, the keyword check and the man page writer. The
 * project's own help text is checked against the command keyword table and a list of tools. The
 * tvlhelp binary is run through a shell for its file, man pages, exit codes and messages.
 */
#include "help/help_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "commands/keyword_table.h"
#include "help/banner.h"
#include "help/help_file.h"
#include "help/state.h"
#include "support/shell.h"

namespace tvl::help {
namespace {

// Reads the whole file as bytes; a path that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds one of each rule: a ".#" comment line, a "..dot" line that keeps one dot, a blank line
// that the section drops, a ".tool" line inside topic Second, and a "#" line that stays text.
const std::string kSmallSource =
    ".# a comment\n"
    ".name tervalin - the clock\n"
    ".page Main\n"
    "Main text\n"
    ".page Group one\n"
    "Group text\n"
    ".topic First\n"
    "GRID, NOGRID  the grid\n"
    "..dot line\n"
    "\n"
    ".topic Second\n"
    ".tool tvlx - a tool\n"
    "MAP n\n"
    ".page Group two\n"
    ".topic Third\n"
    "#  a hash is text\n";

TEST(HelpSource, CompilesIntoSectionsAndTitles) {
  SourceError error;
  const auto source = ParseHelpSource(kSmallSource, error);
  ASSERT_TRUE(source) << error.line << ": " << error.message;
  const HelpBook book = MakeHelpBook(*source, "ID");
  // There are seven sections: titles, the main page, two group pages and three topics.
  // book.sections is zero-based, so sections[4] is section 5, which HelpLine reads below.
  ASSERT_EQ(book.sections.size(), 7u);
  EXPECT_EQ(book.sections[0],
            (std::vector<std::string>{"ID", "Main", "Group one", "Group two", "  11 First",
                                      "  12 Second", "  21 Third"}));
  EXPECT_EQ(book.sections[4], (std::vector<std::string>{"GRID, NOGRID  the grid", ".dot line"}));
  EXPECT_EQ(book.sections[6], (std::vector<std::string>{"#  a hash is text"}));
  // first and last give section ranges: entry 0 the group pages 3 and 4, entry 1 the first group's
  // topics 5 and 6, and entry 2 the second group's one topic, 7.
  EXPECT_EQ(book.index_pages, 3);
  EXPECT_EQ(book.first[0], 3);
  EXPECT_EQ(book.last[0], 4);
  EXPECT_EQ(book.first[1], 5);
  EXPECT_EQ(book.last[1], 6);
  EXPECT_EQ(book.first[2], 7);
  EXPECT_EQ(book.last[2], 7);
  EXPECT_EQ(source->pages[1].topics[1].tool, "tvlx");

  State state;
  state.image = BuildHelpFile(book);
  CheckHelpFile(state, "ID");
  EXPECT_EQ(state.help_state, 3);
  EXPECT_EQ(HelpLine(state, 5, 2), ".dot line");

  const std::vector<std::string_view> keywords = {"GRID", "NOGRID", "MAP", "LINE", "T"};
  // Only LINE and T go unnamed, because GRID and NOGRID appear on the first topic's line and MAP
  // on the second topic's line.
  EXPECT_EQ(MissingKeywords(*source, keywords), (std::vector<std::string>{"LINE", "T"}));

  const std::string man = ProgramManPage(*source, "9.9");
  EXPECT_NE(man.find(".TH TERVALIN 1 \"\" \"tervalin 9.9\""), std::string::npos);
  // A text line that begins with a dot is escaped with \& so troff does not read it as a request,
  // and the topic's tool becomes a cross-reference to its page in section 1.
  EXPECT_NE(man.find("\\&.dot line"), std::string::npos);
  EXPECT_NE(man.find(".BR tvlx (1)"), std::string::npos);
}

TEST(HelpSource, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    std::string text;
    int line;
    const char* message;
  } cases[] = {
      {"text first\n", 1, "text before the first \".page\""},
      {".name x - y\n.page A\n.topic T\n", 3, "a topic before the first group page"},
      {".name x - y\n.page A\n.page B\n.frobnicate\n", 4, "unknown directive \".frobnicate\""},
      {".name x - y\n.page A\n" + std::string(79, 'x') + "\n", 3,
       "the line is longer than 78 columns"},
      {".name x - y\n.page A\n\ttab\n", 3, "only printable ASCII characters may be used"},
      {".name x - y\n.page A\ncaf\xC3\xA9\n", 3, "only printable ASCII characters may be used"},
      {".name x\n", 1, "\".name\" wants NAME - WHAT"},
      {".name x - y\n.page A\n.page B\n.topic T\n.tool t\n", 5, "\".tool\" wants NAME - WHAT"},
      {".name x - y\n.page A\n.page B\n.tool t - u\n", 4, "\".tool\" outside a topic"},
      {".name x - y\n.page A\n.page B\n", 3, "a group page without topics"},
      {".page A\n.page B\n.topic T\n", 4, "no \".name\" line"},
      {".name x - y\n.page\n", 2, "\".page\" wants a title"},
  };
  for (const Case& c : cases) {
    SourceError error;
    EXPECT_FALSE(ParseHelpSource(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

TEST(HelpSource, IndexPageMustFitItsRows) {
  std::string text = ".name x - y\n.page A\n.page B\n";
  for (int i = 0; i < 10; ++i) text += "text\n";
  for (int i = 0; i < 5; ++i) text += ".topic T" + std::to_string(i) + "\n";
  SourceError error;
  EXPECT_TRUE(ParseHelpSource(text, error));  // 10 + 5 rows: full
  text += ".topic One more\n";
  EXPECT_FALSE(ParseHelpSource(text, error));
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.message, "the page's text and its topics fill more than 15 rows");
}

// The program's own help text: every keyword of the command table has a topic, and every
// key, tool and file the manual promises is there.
TEST(HelpText, EveryKeywordHasATopic) {
  SourceError error;
  const auto source = ParseHelpSource(ReadText(TVL_SOURCE_DIR "/data/help.txt"), error);
  ASSERT_TRUE(source) << error.line << ": " << error.message;
  // Comparing with an empty vector makes a failure print the keywords that no topic names.
  EXPECT_EQ(MissingKeywords(*source, commands::kKeywordNames), std::vector<std::string>{});
  std::set<std::string> tools;
  for (const auto& page : source->pages) {
    for (const auto& topic : page.topics) {
      if (!topic.tool.empty()) tools.insert(topic.tool);
    }
  }
  // Each of these tools must be the ".tool" of some topic.
  for (const char* tool : {"tvlmaps", "tvlzonegen", "stepmaps", "resdrop", "tvlhamdb", "tvlsend"}) {
    EXPECT_TRUE(tools.count(tool)) << tool;
  }
}

// tvlhelp end to end: a good source gives the help file and the pages; a malformed one an
// error with its line number, and no file.
TEST(HelpCompiler, WritesTheFileOrNothing) {
  const std::string tool = TVL_BINARY_DIR "/tools/tvlhelp/tvlhelp";
  const auto dir =
      std::filesystem::temp_directory_path() / ("tvl_help_compiler_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "man");
  const std::string out = (dir / "tervalin.hlp").string();

  // stderr is merged into the output so that the messages below can be compared.
  const auto good = test::RunShell(tool + " " + TVL_SOURCE_DIR "/data/help.txt " + out + " --man " +
                                   (dir / "man").string() + " --release 1.2 2>&1");
  EXPECT_EQ(good.code, 0) << good.output;
  State state;
  state.file_name = out;
  CheckHelpFile(state, BannerLines()[0]);
  EXPECT_EQ(state.help_state, 3);
  EXPECT_TRUE(std::filesystem::exists(dir / "man" / "tervalin.1"));
  EXPECT_TRUE(std::filesystem::exists(dir / "man" / "tvlmaps.1"));
  std::filesystem::remove(out);

  const std::string bad = (dir / "bad.txt").string();
  std::ofstream(bad) << ".name tervalin - x\n.page A\n.page B\n.topic T\nfine\n.bogus\n";
  const auto r = test::RunShell(tool + " " + bad + " " + out + " 2>&1");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.output, "tvlhelp: " + bad + ":6: unknown directive \".bogus\"\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  std::ofstream(bad) << ".name tervalin - x\n.page A\n.page B\n.topic T\nGRID  the grid\n";
  const auto missing = test::RunShell(tool + " " + bad + " " + out + " 2>&1");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.output.find("no topic names the keyword(s) 387 ? BLANK"), std::string::npos)
      << missing.output;
  // The report lists only keywords that no topic names, so GRID, which this topic names, must be
  // absent from it.
  EXPECT_EQ(missing.output.find(" GRID "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out));
  // The good run's help file was removed above and its man pages sit in man/, so two entries means
  // the failed runs wrote nothing at the top level.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2);  // man/ and bad.txt: no temporary file left behind
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tvl::help
