// Every settings command typed at the command prompt reaches the base settings as well as
// the working ones, so that it outlives a change of map; the same line run only on the
// working settings (as a command file runs it) leaves the base settings as they were.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/key_action.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "commands/script.h"
#include "core/system.h"
#include "support/test_system.h"
#include "video/display.h"

namespace tvl::commands {
namespace {

// One line for each settings command.
const char* const kLines[] = {
    "CITY",       "CLINE",    "CON",    "EQUI",     "FAST",     "FONT-E",   "FONT-M",
    "FONT-S",     "FONT-T",   "FORCEM", "FULL",     "GLINC 15", "GLSPE 3",  "GRID",
    "HIDECH",     "HIDELL",   "HIDEMN", "LINE 20",  "LLCO3/4",  "MAINMA",   "MAP 2",
    "MARKLI 1/2", "MARK",     "MOON 2", "NOCITY",   "NOCON",    "NOCOPY",   "NOGRID",
    "NOHT",       "NOLINE",   "NOMAP",  "NOMARK",   "NONE",     "POSMN 5",  "QUIET",
    "SHOWCH",     "SHOWLL 4", "SHOWMN", "SLOW",     "SOUND",    "SUNA 3",   "SUNL -6",
    "SUN",        "TIMEB",    "TIME",   "TLINC 15", "TLMASK 5", "TLSPE 30", "TWIL 12",
};

TEST(TypedSettings, EverySettingsCommandReachesTheBaseSettings) {
  std::set<int> covered;
  int changing = 0;
  for (const char* line : kLines) {
    SCOPED_TRACE(line);
    {
      test::TestSystem t;
      const uint8_t code = ExecuteLine(t.sys(), line, false);
      ASSERT_TRUE(IsSettingsCode(code));
      covered.insert(code);
      // Run on the working settings only: the base settings keep their values.
      ExecuteLine(t.sys(), line, true);
      EXPECT_EQ(t.sys().commands.base, DisplaySettings{});
      if (t.sys().commands.working != DisplaySettings{}) ++changing;
    }
    test::TestSystem t(std::string("at 1 key c\nat +1 keys ") + line + "\nat +1 key Enter\n");
    System& sys = t.sys();
    video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
    for (int wait = 0; wait < 100 && !t.pc().KeyWaiting(); ++wait) t.pc().WaitEvents(50);
    EXPECT_EQ(KeyAction(sys), 28);
    EXPECT_TRUE(t.pc().Tones().empty()) << "refused";
    EXPECT_EQ(sys.commands.base, sys.commands.working);
  }
  // The table holds every settings code; more than half of them change the settings record
  // (the rest set values kept outside it: fonts, maps, the link, the fast shading).
  int settings_codes = 0;
  for (int code = 0; code < 256; ++code)
    settings_codes += IsSettingsCode(static_cast<uint8_t>(code));
  EXPECT_EQ(static_cast<int>(covered.size()), settings_codes);
  EXPECT_GE(changing, 25);
}

}  // namespace
}  // namespace tvl::commands
