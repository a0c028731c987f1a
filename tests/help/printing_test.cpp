#include "help/printing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/stop.h"
#include "help/state.h"
#include "help_fixture.h"

namespace tvl::help {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LoadHelpImage(state_, BuildHelpFile(test::SmallHelpBook()));
    ASSERT_EQ(state_.help_state, 3);
    dir_ = std::filesystem::temp_directory_path() / ("tvl_help_print_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  State state_;
  std::filesystem::path dir_;
};

TEST_F(Printing, ScopeTexts) {
  struct Case {
    int x;
    const char* text;
    int first, last;
  } cases[] = {
      {-3, "All topics", 5, 7},
      {0, "All topics", 5, 7},
      {1, "All topics", 5, 7},
      {2, "All topics under Group A", 5, 6},
      {3, "All topics under Group B", 7, 7},
      {4, "Group B", 4, 4},  // above G: one section, whatever it holds
      {5, "  11 Alpha", 5, 5},
      {7, "  21 Gamma", 7, 7},
  };
  for (const Case& c : cases) {
    const PrintScope scope = ScopeOf(state_, c.x);
    EXPECT_EQ(scope.text, c.text) << c.x;
    EXPECT_EQ(scope.first, c.first) << c.x;
    EXPECT_EQ(scope.last, c.last) << c.x;
  }
}

TEST_F(Printing, LinesPerPage) {
  const std::string id = BannerLines()[0];
  struct Case {
    int16_t lines_per_page;
    std::string text;
  } cases[] = {
      // Without page breaks only the final form feed ends the page.
      {0, id + "\r\n\r\n  11 Alpha\r\n\r\nalpha 1\r\nalpha 2\r\n\r\n\r\n\r\n\f\r\n"},
      {60, id + "\r\n\r\n  11 Alpha\r\n\r\nalpha 1\r\nalpha 2\r\n\r\n\r\n\r\n\f\r\n"},
      // Four lines a page: a break before "alpha 1"; fewer than six lines left after the
      // topic start a new page instead of three empty lines; the empty page needs no feed.
      {4, id + "\r\n\r\n  11 Alpha\r\n\r\n\f\r\nalpha 1\r\nalpha 2\r\n\f\r\n"},
  };
  for (const Case& c : cases) {
    state_.lines_per_page = c.lines_per_page;
    EXPECT_EQ(PrintedText(state_, 5), c.text) << c.lines_per_page;
  }
}

TEST_F(Printing, AllTopicsWithGroupHeadings) {
  state_.lines_per_page = 0;
  const std::string text = PrintedText(state_, 1);
  std::string want = BannerLines()[0] + "\n\n";
  // The main index with every topic under its group heading.
  want += "Main index\n\nmain text\n\nGroup A\n  11 Alpha\n  12 Beta\nGroup B\n  21 Gamma\n\n\n\n";
  // Before the first topic of a group, the group's page.
  want += "Group A\n\ngroup A text\n\nGroup A\n  11 Alpha\n  12 Beta\n\n\n\n";
  want += "  11 Alpha\n\nalpha 1\nalpha 2\n\n\n\n";
  want += "  12 Beta\n\nbeta 1\n\n\n\n";
  want += "Group B\n\ngroup B text\nsecond line\n\nGroup B\n  21 Gamma\n\n\n\n";
  want += "  21 Gamma\n\n";
  for (int i = 1; i <= 40; ++i) want += "Line " + std::to_string(i) + " of Gamma\n";
  want += "\n\n\n\f\n";
  std::string crlf;
  for (const char c : want) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(text, crlf);
}

TEST_F(Printing, OnePageOfTopicsHasNoHeadingTopicForOneEntry) {
  state_.lines_per_page = 0;
  const std::string text = PrintedText(state_, 3);  // group B: one topic
  EXPECT_EQ(text.find("group B text"), std::string::npos);
  EXPECT_NE(text.find("Line 40 of Gamma"), std::string::npos);
}

TEST_F(Printing, FileDestinationIsAppendedTo) {
  state_.print_destination = (dir_ / "help.txt").string();
  PrintScopeToDestination(state_, 6);
  PrintScopeToDestination(state_, 6);
  const std::string once = PrintedText(state_, 6);
  EXPECT_EQ(ReadAll(dir_ / "help.txt"), once + once);
}

TEST_F(Printing, FailingDestinationStopsWithItsCode) {
  struct Case {
    std::string destination;
    int code;
  } cases[] = {
      {(dir_ / "no" / "such" / "dir").string(), 3},  // "Path not found"
      {dir_.string(), 5},                            // a directory: "File access denied"
  };
  for (const Case& c : cases) {
    state_.print_destination = c.destination;
    try {
      PrintScopeToDestination(state_, 5);
      ADD_FAILURE() << c.destination << " printed";
    } catch (const base::StopSignal& s) {
      EXPECT_EQ(s.code, c.code) << c.destination;
    }
  }
}

// "LPT1" goes to the spooler when there is one on the search path, else to a file "LPT1"
// in the working directory.
TEST_F(Printing, PrinterDeviceUsesTheSpoolerOrAFile) {
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto cwd = std::filesystem::current_path();
  const auto bin = dir_ / "bin";
  std::filesystem::create_directories(bin);
  std::filesystem::current_path(dir_);
  const std::string once = PrintedText(state_, 6);

  setenv("PATH", (dir_ / "empty").c_str(), 1);
  state_.print_destination = "lpt1";
  PrintScopeToDestination(state_, 6);
  EXPECT_EQ(ReadAll(dir_ / "LPT1"), once);

  {
    std::ofstream lp(bin / "lp");
    lp << "#!/bin/sh\n[ \"$1\" = -s ] || exit 1\n/bin/cat > " << (dir_ / "spooled").string()
       << "\n";
  }
  chmod((bin / "lp").c_str(), 0755);
  setenv("PATH", bin.c_str(), 1);
  state_.print_destination = "LPT1";
  PrintScopeToDestination(state_, 6);
  EXPECT_EQ(ReadAll(dir_ / "spooled"), once);
  EXPECT_EQ(ReadAll(dir_ / "LPT1"), once);  // not printed to the file again

  {
    std::ofstream lp(bin / "lp");
    lp << "#!/bin/sh\n/bin/cat > /dev/null\nexit 1\n";
  }
  try {
    PrintScopeToDestination(state_, 6);
    ADD_FAILURE() << "a refused print job went unnoticed";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 160);  // "Device write fault"
  }
  // A spooler that refuses before reading anything: the same, and no broken-pipe signal.
  {
    std::ofstream lp(bin / "lp");
    lp << "#!/bin/sh\nexit 2\n";
  }
  try {
    PrintScopeToDestination(state_, 1);
    ADD_FAILURE() << "a refused print job went unnoticed";
  } catch (const base::StopSignal& s) {
    EXPECT_EQ(s.code, 160);
  }
  setenv("PATH", saved_path.c_str(), 1);
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace tvl::help
