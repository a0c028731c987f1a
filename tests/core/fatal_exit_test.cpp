/*
 * Checks two startup helpers by tables run in a loop: the line printed on an abnormal end for an
 * error code, and the directory taken from the TERVALIN entry of an environment array.
 */
#include "core/fatal_exit.h"

#include <gtest/gtest.h>

#include "core/tervalin_dir.h"

namespace tvl::core {
namespace {

TEST(FatalExit, ErrorLineNamesTheCode) {
  struct Case {
    int code;
    const char* line;
  } cases[] = {
      {50, "Abnormal end to Tervalin, Error 50, Quit requested  (0)"},
      {42, "Abnormal end to Tervalin, Error 42 ????"},
      {64, "Abnormal end to Tervalin, Error 64 ????"},  // the usage error's code is no error's
      {2, "Abnormal end to Tervalin, Error 2, File not found  (0)"},
      {203, "Abnormal end to Tervalin, Error 203, Heap overflow error  (0)"},
      {58, "Abnormal end to Tervalin, Error 58, Old Format Elevation map cannot be displayed  (0)"},
      {209, "Abnormal end to Tervalin, Error 209, Overlay file read error  (0)"},
      {1050, "Abnormal end to Tervalin, Error 1050, Quit requested  (0)"},  // last three digits
      {255, ""},
      {0, ""},
      {-3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorLine(c.code), c.line) << c.code;
}

TEST(TervalinDirectory, ReadsTheVariableAsDesigned) {
  struct Case {
    std::vector<std::string> env;
    std::string dir;
  } cases[] = {
      {{"HOME=/root", "TERVALIN=/srv/maps"}, "/srv/maps"},
      {{"TERVALIN=d:\\maps"}, "/maps"},
      {{"TERVALIN=D:\\"}, "/"},
      {{"TERVALIN=\\maps"}, ""},
      {{"TERVALIN=maps"}, ""},
      {{" tervalin = / srv / x"}, "/srv/x"},  // blanks vanish from name and value
      {{"TERVALINX=/a"}, ""},
      {{"PATH=/bin"}, ""},
  };
  // The table shows a drive letter dropped and backslashes turned to slashes, while a relative
  // value or an unmatched name gives an empty directory.
  for (const Case& c : cases) {
    // The char pointers point into storage, so it must outlive the call; the null entry ends the
    // array.
    std::vector<std::string> storage = c.env;
    std::vector<char*> env;
    for (auto& s : storage) env.push_back(s.data());
    env.push_back(nullptr);
    EXPECT_EQ(TervalinDirectory(env.data()), c.dir) << c.env.back();
  }
}

}  // namespace
}  // namespace tvl::core
