// The help keys and the HELP command reach the help viewer on the text screen.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/main_loop.h"
#include "core/startup.h"
#include "core/system.h"
#include "support/test_system.h"

namespace tvl::commands {
namespace {

char* kNoEnvironment[] = {nullptr};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HelpKeys, EveryHelpKeyOpensTheHelp) {
  for (const char* key : {"?", "h", "H", "/", ";", "F1", "Up"}) {
    test::TestSystem t(std::string("at 3 key ") + key + "\nat 8 key Enter\n");
    core::Startup(t.sys(), {}, kNoEnvironment);
    core::RunMainLoop(t.sys(), 20);
    // No help file in the scratch directory: its message, once.
    EXPECT_EQ(Count(t.Output(), " TERVALIN.HLP file missing or bad"), 1) << key;
    EXPECT_EQ(t.sys().help.help_state, 1) << key;
  }
}

TEST(HelpCommand, TypedAtThePromptShowsTheIndex) {
  test::TestSystem t(
      "at 3 key c\nat 5 keys help\nat 7 key Enter\nat 10 key Escape\nat 13 key Enter\n");
  std::filesystem::copy_file(TVL_BINARY_DIR "/tervalin.hlp", t.dir() / "tervalin.hlp");
  core::Startup(t.sys(), {}, kNoEnvironment);
  core::RunMainLoop(t.sys(), 40);
  EXPECT_EQ(t.sys().help.help_state, 3);
  EXPECT_GE(Count(t.Output(), "Tervalin help: main index"), 1);
  // Back at the text screen's prompt, which an empty line closes.
  EXPECT_EQ(Count(t.Output(), "Enter command (null to end) - "), 1);
  EXPECT_TRUE(t.sys().help.help_file_closed);
  EXPECT_TRUE(t.sys().video.GraphicsActive);  // the map is back
}

}  // namespace
}  // namespace tvl::commands
