/*
 * Checks the command-line parser. ParseOptions turns an argument list into an Options record: it
 * takes out the double-dash options and keeps every other argument, in order, in commands. It
 * accepts either a list of strings or argc/argv. Each test checks the result's ok() before reading
 * its options; on failure only the error text is compared, and that comparison is word for word.
 * UsageText must begin with the program name and name every option.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

namespace tvl::platform {
namespace {

// Options are mixed in among the commands to show two things: an option is taken out wherever it
// stands, and the three commands keep their relative order MAP3, LLCO3/4, EGA.
TEST(Options, CommandsKeepOrderAndOptionsAreTakenOut) {
  const auto r = ParseOptions({"MAP3", "--headless", "LLCO3/4", "--snapshot=out.png", "EGA",
                               "--passes=5", "--input=keys.txt", "--scale=3", "--fullscreen"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_EQ(o.commands, (std::vector<std::string>{"MAP3", "LLCO3/4", "EGA"}));
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
  EXPECT_EQ(o.snapshot, "out.png");
  EXPECT_EQ(o.input, "keys.txt");
  EXPECT_EQ(o.passes, 5);
  EXPECT_EQ(o.scale, 3);
}

// With only the program name, every flag is false and both numbers are 0. Given explicitly,
// --passes=0 and --scale=0 are refused, so a 0 here can only mean the option was not given.
TEST(Options, Defaults) {
  const char* argv[] = {"tervalin"};
  const auto r = ParseOptions(1, argv);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.passes, 0);
  EXPECT_EQ(r.options.scale, 0);
  EXPECT_TRUE(r.options.snapshot.empty());
  EXPECT_TRUE(r.options.commands.empty());
}

// The argc/argv form skips argv[0]. A single dash does not mark an option, so -X goes into
// commands like a plain word.
TEST(Options, ArgvSkipsProgramNameAndKeepsSingleDashParameters) {
  const char* argv[] = {"tervalin", "-X", "--help", "--version", "a"};
  const auto r = ParseOptions(5, argv);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.options.help);
  EXPECT_TRUE(r.options.version);
  EXPECT_EQ(r.options.commands, (std::vector<std::string>{"-X", "a"}));
}

// Each case puts a valid command first, so the failure comes from the option alone. Matching is
// case-sensitive (--HEADLESS is unknown), and a bare -- is an unknown option, not an end marker.
// An empty value after = counts as missing. --passes takes only a whole positive number: 3x is
// refused, so trailing characters are not ignored.
TEST(Options, UsageErrorsAreReportedWordForWord) {
  struct Case {
    const char* arg;
    const char* error;
  } cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--", "unknown option --"},
      {"--HEADLESS", "unknown option --HEADLESS"},
      {"--headless=1", "option --headless takes no value"},
      {"--snapshot", "option --snapshot needs =FILE"},
      {"--snapshot=", "option --snapshot needs =FILE"},
      {"--input", "option --input needs =FILE"},
      {"--passes=0", "option --passes needs a number of passes, 1 or more"},
      {"--passes=x", "option --passes needs a number of passes, 1 or more"},
      {"--passes=3x", "option --passes needs a number of passes, 1 or more"},
      {"--passes", "option --passes needs a number of passes, 1 or more"},
      {"--scale=0", "option --scale needs a number from 1 to 8"},
      {"--scale=9", "option --scale needs a number from 1 to 8"},
  };
  for (const Case& k : cases) {
    const auto r = ParseOptions({"MAP1", k.arg});
    EXPECT_FALSE(r.ok()) << k.arg;
    EXPECT_EQ(r.error, k.error) << k.arg;
  }
}

// Parsing stops at the first bad argument; later errors are not reported.
TEST(Options, FirstErrorWins) {
  const auto r = ParseOptions({"--one", "--two"});
  EXPECT_EQ(r.error, "unknown option --one");
}

TEST(Options, UsageNamesEveryOption) {
  const std::string u = UsageText("tervalin");
  // rfind starting at position 0 can only match at the very start, so this checks that the text
  // begins with the usage line.
  EXPECT_EQ(u.rfind("usage: tervalin ", 0), 0u);
  for (const char* o : {"--headless", "--snapshot=FILE", "--passes=N", "--input=FILE", "--scale=N",
                        "--fullscreen", "--help", "--version"})
    EXPECT_NE(u.find(o), std::string::npos) << o;
  EXPECT_EQ(kUsageExitCode, 64);
}

}  // namespace
}  // namespace tvl::platform
