// Safe rewriting: the temporary file is the writer's own (never a planted link), the target
// is replaced whole or not at all, and two writers at once do not trip over each other.

#include "base/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace tvl::base {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory from mkdtemp, and TearDown removes it whole. Names therefore
// sees only what the test and ReplaceFileSafely leave behind.
class SafeWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in this buffer in place, so tmpl holds the created
    // directory's name afterwards.
    char tmpl[] = "/tmp/tvlsafe.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    // Sorting makes the comparisons with expected vectors independent of directory iteration
    // order.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(SafeWrite, PlantedLinksAtGuessableNamesAreNeverFollowed) {
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "precious";
  const fs::path target = dir_ / "out.bin";
  // Eight symlinks to victim, at "out.bin" and ".out.bin" each with four suffixes. A write through
  // any of them would change victim.
  for (const char* suffix : {".tmp", ".new", ".new0", ".bak"}) {
    fs::create_symlink(victim, fs::path(target.string() + suffix));
    fs::create_symlink(victim, dir_ / (".out.bin" + std::string(suffix)));
  }
  std::string error;
  ASSERT_TRUE(ReplaceFileSafely(target.string(), std::string_view("new contents"), &error))
      << error;
  EXPECT_EQ(Read(target), "new contents");
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(Read(victim), "precious");
  // Any temporary file left beside the target would raise this count.
  EXPECT_EQ(Names().size(), 2u + 8u);  // victim, out.bin and the eight links: nothing left
}

TEST_F(SafeWrite, ReplacesWholeKeepsTheModeAndLeavesNothingOnFailure) {
  const fs::path target = dir_ / "table.dat";
  ASSERT_TRUE(ReplaceFileSafely(target.string(), std::string_view("first")));
  // The mode is changed between the two writes, so this checks that the replacement carries 0640
  // over to the new file.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
  ASSERT_TRUE(ReplaceFileSafely(target.string(), bytes));
  // The length is given explicitly so that the embedded zero byte is part of the comparison.
  EXPECT_EQ(Read(target), std::string("\1\2\3\0\377", 5));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A writer that fails: the old contents stay, no temporary file stays.
  std::string error;
  EXPECT_FALSE(ReplaceFileSafelyWith(
      target.string(), [](std::FILE* f) { return std::fputs("half", f) >= 0 && false; }, &error));
  EXPECT_NE(error.find("table.dat"), std::string::npos) << error;
  EXPECT_EQ(Read(target), std::string("\1\2\3\0\377", 5));
  EXPECT_EQ(Names(), std::vector<std::string>{"table.dat"});

  // No directory to write into, and a directory as the target.
  EXPECT_FALSE(ReplaceFileSafely((dir_ / "no" / "x").string(), std::string_view("x"), &error));
  EXPECT_NE(error.find("no/x"), std::string::npos) << error;
  fs::create_directory(dir_ / "sub");
  // A directory given as the target is refused and is left as a directory.
  EXPECT_FALSE(ReplaceFileSafely((dir_ / "sub").string(), std::string_view("x")));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "table.dat"}));
}

TEST_F(SafeWrite, TwoWritersAtOnceBothSucceed) {
  const fs::path target = dir_ / "shared.bin";
  std::vector<std::thread> writers;
  std::vector<int> ok(8, 0);
  for (int w = 0; w < 8; ++w) {
    // Eight threads each replace the same target 20 times with 100000 bytes of their own letter.
    // All 160 calls must succeed, and the final file must be one writer's text, whole and unmixed.
    writers.emplace_back([&, w] {
      const std::string text(100000, static_cast<char>('a' + w));
      int n = 0;
      // The bool result adds 0 or 1, so n counts the successful replacements.
      for (int round = 0; round < 20; ++round) n += ReplaceFileSafely(target.string(), text);
      ok[static_cast<size_t>(w)] = n;
    });
  }
  for (auto& t : writers) t.join();
  for (int n : ok) EXPECT_EQ(n, 20);
  const std::string last = Read(target);
  ASSERT_EQ(last.size(), 100000u);
  EXPECT_EQ(last.find_first_not_of(last[0]), std::string::npos);  // one writer's, whole
  EXPECT_EQ(Names(), std::vector<std::string>{"shared.bin"});
}

}  // namespace
}  // namespace tvl::base
