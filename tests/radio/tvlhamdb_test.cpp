// tvlhamdb end to end on a small country file: the database it writes answers lookups as
// the file says (prefixes, the longest prefix, overrides, exact calls with and without "/",
// WAE-only entities), --from adds the short path, a malformed line is reported with its
// number and leaves the old database alone, and a bad database stops the lookup with 55.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

using tvl::test::ReadAll;
using RunResult = tvl::test::ShellResult;

RunResult Shell(const std::string& command) {
  return tvl::test::RunShell(command);
}

const std::string kTool = std::string(TVL_BINARY_DIR) + "/tools/tvlhamdb";

// Four entities in the file's own layout, with a WAE-only one and overrides.
constexpr const char* kCty =
    "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
    "    2M,GM,MM,=GB2BOL,=G4ABC/P,=GM4ZZZ;\n"
    "Shetland Islands:         14:  27:  EU:   60.50:     1.50:     0.0:  *GM/s:\n"
    "    GM8,=GM4ZZZ;\n"
    "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
    "    2E,G,M;\n"
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W,KL7(1)[1]{AS}<61.0/150.0>,=W1AW/KH6(31)[61];\n";

class TvlhamdbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tvlhamdb_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "cty.dat") << kCty;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(TvlhamdbTest, BuildsADatabaseThatAnswersAsTheFileSays) {
  const RunResult build =
      Shell(kTool + " --quiet --out " + Path("ham.bin") + " " + Path("cty.dat") + " 2>&1");
  ASSERT_EQ(build.code, 0) << build.output;
  const RunResult r = Shell(kTool + " --lookup " + Path("ham.bin") +
                            " GM3ABC GM8ABC G4ABC G4ABC/P GM4ZZZ GB2BOL W1AW KL7XX W1AW/KH6 "
                            "W1AW/MM QQ1X 2>&1");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output,
            "GM3ABC\tGM\tScotland\t14\t27\tEU\n"
            "GM8ABC\tGM\tScotland\t14\t27\tEU\n"  // Shetland counts for DXCC as Scotland
            "G4ABC\tG\tEngland\t14\t27\tEU\n"
            "G4ABC/P\tGM\tScotland\t14\t27\tEU\n"  // an exact call with "/"
            "GM4ZZZ\tGM\tScotland\t14\t27\tEU\n"
            "GB2BOL\tGM\tScotland\t14\t27\tEU\n"
            "W1AW\tK\tUnited States\t5\t8\tNA\n"
            "KL7XX\tK\tUnited States\t1\t1\tAS\n"
            "W1AW/KH6\tK\tUnited States\t31\t61\tNA\n"
            "W1AW/MM\t\tMaritime Mobile\t\t\t\n"
            "QQ1X\t\t\t\t\t\n");
}

TEST_F(TvlhamdbTest, LooksUpCallsFromStandardInputWithTheShortPath) {
  ASSERT_EQ(Shell(kTool + " --quiet --out " + Path("ham.bin") + " " + Path("cty.dat")).code, 0);
  const RunResult r = Shell("printf 'W1AW\\n\\n  KL7XX  \\nQQ1X\\n' | " + kTool + " --lookup " +
                            Path("ham.bin") + " --from 61 -150");
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.output,
            "W1AW\tK\tUnited States\t5\t8\tNA\t96\t4748\n"
            "KL7XX\tK\tUnited States\t1\t1\tAS\t0\t0\n"
            "QQ1X\t\t\t\t\t\t\t\n");
}

// Prefixes that go on alike below two nodes share one table; exact calls below a node that
// no prefix continues are listed in a table of their own; calls of one class with one suffix
// share a record. All answer as the file says, for the listed calls and for those the tables
// do not list (a call with "/" that cty.dat does not list takes its longest prefix).
TEST_F(TvlhamdbTest, SharedAndOwnTablesAnswerAsTheFileSays) {
  std::ofstream(dir_ / "tables.dat")
      << "China:                    24:  44:  AS:   36.00:  -102.00:    -8.0:  BY:\n"
         "    BA,BD,BY,BA2Q(24)[43],BA2R(24)[43],BA2S(24)[43],BA7(25)[50],\n"
         "    BD2Q(24)[43],BD2R(24)[43],BD2S(24)[43],BD7(25)[50],=BD2QX(23)[42],\n"
         "    =BA7ABC/P(23)[42];\n"
         "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
         "    K,W,=W1ABA(4)[7],=W1ABB(4)[7],=W1ABC(4)[7],=W1ABD(4)[7],=W1ABE(3)[6],\n"
         "    =W1ABF(4)[7],=W1ABG(4)[7],=W1ABH(4)[7];\n"
         "England:                  14:  27:  EU:   52.77:     1.47:     0.0:  G:\n"
         "    G,=G4AAA/NHS,=G4AAB/NHS;\n";
  const RunResult build = Shell(kTool + " --out " + Path("ham.bin") + " " + Path("tables.dat"));
  ASSERT_EQ(build.code, 0) << build.output;
  EXPECT_NE(build.output.find("in 1 tables that 2 prefixes share"), std::string::npos)
      << build.output;
  EXPECT_NE(build.output.find("10 stored, 1 tables of them; 1 records for a class and a suffix"),
            std::string::npos)
      << build.output;
  const struct {
    const char* call;
    const char* answer;  // DXCC prefix, CQ zone, ITU zone
  } cases[] = {
      {"BA2QAB", "BY 24 43"}, {"BD2SXY", "BY 24 43"},   {"BD7AB", "BY 25 50"},
      {"BA1AB", "BY 24 44"},  {"BY2QAB", "BY 24 44"},   {"BD2QX", "BY 23 42"},
      {"BD2QXY", "BY 24 43"}, {"BA7ABC/P", "BY 23 42"}, {"BZ1AB", "  "},
      {"W1ABA", "K 4 7"},     {"W1ABE", "K 3 6"},       {"W1ABH", "K 4 7"},
      {"W1ABZ", "K 5 8"},     {"W1AB", "K 5 8"},        {"W1ABAA", "K 5 8"},
      {"K1ABA", "K 5 8"},     {"G4AAA/NHS", "G 14 27"}, {"G9ZZZ/NHS", "G 14 27"},
      {"G9ZZZ/P", "G 14 27"},
  };
  std::string calls, want;
  for (const auto& c : cases) {
    calls += std::string(" ") + c.call;
    want += std::string(c.call) + " " + c.answer + "\n";
  }
  const RunResult r =
      Shell(kTool + " --lookup " + Path("ham.bin") + calls + " | cut -f 1,2,4,5 | tr '\\t' ' '");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, want);
}

TEST_F(TvlhamdbTest, AMalformedLineKeepsTheOldDatabase) {
  std::ofstream(dir_ / "ham.bin") << "old database";
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Scotland: 14: 27: EU: 56.82: 4.18: 0.0: GM:\n    GM,2M(x);\n", "bad.dat:2: bad override"},
      {"Scotland: 14: 27: EU: 56.82: 4.18: GM:\n    GM;\n", "bad.dat:1: an entity line"},
      {"Scotland: 14: 27: EU: 56.82: 4.18: 0.0: GM:\n\n    GM,\n    2M\n", "bad.dat:4: the last"},
      {"Scotland: 14: 27: EU: north: 4.18: 0.0: GM:\n    GM;\n", "bad.dat:1: a field"},
      {"Scotland: 14: 27: EU: 56.82: 4.18: 0.0: GM:\n    GM,,2M;\n", "bad.dat:2: an empty"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / "bad.dat") << c.text;
    const RunResult r =
        Shell(kTool + " --out " + Path("ham.bin") + " " + Path("bad.dat") + " 2>&1");
    EXPECT_EQ(r.code, 1) << c.text;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("no database written"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(dir_ / "ham.bin"), "old database");
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 3u);  // cty.dat, bad.dat, ham.bin: no temporary file left behind
}

TEST_F(TvlhamdbTest, ABadDatabaseStopsTheLookup) {
  std::ofstream(dir_ / "bad.bin") << "not a database at all";
  const RunResult bad = Shell(kTool + " --lookup " + Path("bad.bin") + " W1AW 2>&1");
  EXPECT_EQ(bad.code, 55);
  EXPECT_NE(bad.output.find("Invalid HAM data base format"), std::string::npos) << bad.output;
  const RunResult missing = Shell(kTool + " --lookup " + Path("none.bin") + " W1AW 2>&1");
  EXPECT_EQ(missing.code, 2);
}

}  // namespace
