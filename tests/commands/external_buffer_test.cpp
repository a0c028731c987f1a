// The external command buffer: a line written length-last is executed once per pass,
// "TEXT" lines directly, others as at the command prompt; the buffer is then emptied.

#include "commands/external_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "commands/parser.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "support/test_system.h"
#include "video/planes.h"

namespace tvl::commands {
namespace {

char* kNoEnvironment[] = {nullptr};

// Writes a line into the buffer of number n as a sender would: text first, length last.
void Send(int32_t n, const std::string& line) {
  uint8_t* m = MapExternalBuffer(ExternalBufferName(::geteuid(), n), false);
  ASSERT_NE(m, nullptr);
  std::memcpy(m + 1, line.data(), line.size());
  m[0] = static_cast<uint8_t>(line.size());
  UnmapExternalBuffer(m);
}

TEST(ExternalBuffer, LinesRunAsTypedCommandsAndTheBufferEmpties) {
  const int32_t n = 4000 + static_cast<int32_t>(::getpid() % 1000);
  struct Case {
    std::string line;
    int grid, base_grid, map, tones;  // map -1: not looked at
  } cases[] = {
      {"GRID;MAP3", 1, 1, 3, 0},
      {"W1AW", 0, 0, -1, 1},  // only the invalid-command tone
      {"TEXT 100/100/15/1/0*Hello", 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    test::TestSystem t;
    core::Startup(t.sys(), {"EXTERN" + std::to_string(n)}, kNoEnvironment);
    ASSERT_NE(t.sys().commands.external.memory, nullptr);
    Send(n, c.line);
    core::MainLoopPass(t.sys());
    EXPECT_EQ(t.sys().commands.external.memory[0], 0) << c.line;
    EXPECT_FALSE(t.sys().commands.external.busy);
    EXPECT_EQ(t.sys().commands.working.grid, c.grid) << c.line;
    EXPECT_EQ(t.sys().commands.base.grid, c.base_grid) << c.line;
    if (c.map >= 0) {
      EXPECT_EQ(t.sys().maps.current_map, c.map) << c.line;
    }
    EXPECT_EQ(static_cast<int>(t.pc().Tones().size()), c.tones) << c.line;
    CloseExternalBuffer(t.sys());
  }
}

TEST(ExternalBuffer, TextLineStoresTheOverlayText) {
  const int32_t n = 5000 + static_cast<int32_t>(::getpid() % 1000);
  test::TestSystem t;
  core::Startup(t.sys(), {"EXTERN" + std::to_string(n)}, kNoEnvironment);
  Send(n, "TEXT 100/100/15/1/0*Hello_there");
  core::MainLoopPass(t.sys());
  EXPECT_EQ(t.sys().commands.program.overlay_text.text, "Hello there");
  EXPECT_EQ(t.sys().commands.program.overlay_text.numbers[2], 15);
  // Drawn at once: "Hello there" in colour 1 on cells of colour 0 (font slot 15 does not
  // exist: the normal 8x14 font), over the blank screen of colour 1.
  int cells = 0;
  for (int y = 100; y < 114; ++y)
    for (int x = 100; x < 100 + 11 * 8; ++x)
      cells += (video::ReadPixel(t.sys().video, x, y) & 7) == 0;
  EXPECT_GT(cells, 11 * 8 * 14 / 2);
  CloseExternalBuffer(t.sys());
}

TEST(ExternalBuffer, NoBufferOfAnotherNameIsOpened) {
  EXPECT_EQ(MapExternalBuffer(ExternalBufferName(::geteuid(), 987654), false), nullptr);
}

}  // namespace
}  // namespace tvl::commands
