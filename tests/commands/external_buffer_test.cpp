// The external command buffer: a line written length-last is executed once per pass,
// "TEXT" lines directly, others as at the command prompt; the buffer is then emptied.

#include "commands/external_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

// The sender's side: a line goes only into an empty buffer, text first and length last; an
// empty line or one longer than the buffer is not written at all.
TEST(ExternalBuffer, SenderWritesOnlyIntoAnEmptyBuffer) {
  uint8_t memory[kExternalBufferBytes] = {};
  EXPECT_TRUE(ExternalBufferEmpty(memory));
  EXPECT_TRUE(PutExternalLine(memory, "GRID;MAP3"));
  EXPECT_FALSE(ExternalBufferEmpty(memory));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(memory + 1), memory[0]), "GRID;MAP3");
  EXPECT_FALSE(PutExternalLine(memory, "QUIT"));  // the clock has not taken the first yet
  EXPECT_EQ(std::string(reinterpret_cast<char*>(memory + 1), memory[0]), "GRID;MAP3");
  memory[0] = 0;
  EXPECT_FALSE(PutExternalLine(memory, ""));
  EXPECT_FALSE(PutExternalLine(memory, std::string(kExternalBufferChars + 1, 'A')));
  EXPECT_TRUE(ExternalBufferEmpty(memory));
  EXPECT_TRUE(PutExternalLine(memory, std::string(kExternalBufferChars, 'B')));
  EXPECT_EQ(memory[0], kExternalBufferChars);
  EXPECT_EQ(memory[kExternalBufferChars], 'B');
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

// Leaves a buffer behind as a clock that crashed would: made, sized, never locked.
void LeaveBehind(const std::string& name, mode_t mode, off_t size, const std::string& line) {
  ::shm_unlink(name.c_str());
  const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::fchmod(fd, mode), 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  if (size > 0) {
    std::string bytes(1, static_cast<char>(line.size()));
    bytes += line;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }
  ::close(fd);
}

TEST(ExternalBuffer, OneRunningClockPerBuffer) {
  const std::string name = ExternalBufferName(::geteuid(), 6000 + ::getpid() % 1000);
  ::shm_unlink(name.c_str());
  ExternalBuffer first, second;
  ASSERT_EQ(ClaimExternalBuffer(name, first), BufferClaim::kClaimed);
  EXPECT_TRUE(ExternalBufferInUse(name));
  EXPECT_EQ(ClaimExternalBuffer(name, second), BufferClaim::kInUse);
  EXPECT_EQ(second.memory, nullptr);
  ReleaseExternalBuffer(second);  // the refused clock has nothing to remove
  EXPECT_TRUE(ExternalBufferInUse(name));
  ReleaseExternalBuffer(first);
  EXPECT_FALSE(ExternalBufferInUse(name));
  EXPECT_EQ(MapExternalBuffer(name, false), nullptr);  // removed with its clock
  // Free again: the next clock makes it anew.
  ASSERT_EQ(ClaimExternalBuffer(name, second), BufferClaim::kClaimed);
  ReleaseExternalBuffer(second);
}

TEST(ExternalBuffer, ABufferLeftByADeadClockIsTakenOverWhenItIsThisUsersAlone) {
  const std::string name = ExternalBufferName(::geteuid(), 6500 + ::getpid() % 1000);
  struct Case {
    mode_t mode;
    off_t size;
    std::string line;
    BufferClaim claim;
  } cases[] = {
      {0600, kExternalBufferBytes, "", BufferClaim::kClaimed},
      {0600, kExternalBufferBytes, "GRID", BufferClaim::kClaimed},  // a line not taken
      {0600, 0, "", BufferClaim::kClaimed},                         // died before it was sized
      {0644, kExternalBufferBytes, "", BufferClaim::kFailed},       // open to others
  };
  for (const Case& c : cases) {
    LeaveBehind(name, c.mode, c.size, c.line);
    EXPECT_FALSE(ExternalBufferInUse(name));
    ExternalBuffer b;
    ASSERT_EQ(ClaimExternalBuffer(name, b), c.claim) << c.mode << " " << c.size;
    if (c.claim == BufferClaim::kClaimed) {
      ASSERT_NE(b.memory, nullptr);
      EXPECT_EQ(b.memory[0], 0);  // nothing half taken is run
      EXPECT_TRUE(ExternalBufferInUse(name));
      ReleaseExternalBuffer(b);
    } else {
      EXPECT_EQ(b.memory, nullptr);
    }
    ::shm_unlink(name.c_str());
  }
}

TEST(ExternalBuffer, TwoClocksWithOneNumberTheSecondIsRefusedAndRemovesNothing) {
  const int32_t n = 7000 + static_cast<int32_t>(::getpid() % 1000);
  test::TestSystem one, two;
  core::Startup(one.sys(), {"EXTERN" + std::to_string(n)}, kNoEnvironment);
  ASSERT_NE(one.sys().commands.external.memory, nullptr);
  ::testing::internal::CaptureStderr();
  core::Startup(two.sys(), {"EXTERN" + std::to_string(n)}, kNoEnvironment);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(two.sys().commands.external.memory, nullptr);
  EXPECT_NE(said.find("EXTERN " + std::to_string(n) + ": another running clock uses"),
            std::string::npos)
      << said;
  CloseExternalBuffer(two.sys());  // the second clock leaves first
  Send(n, "GRID");
  core::MainLoopPass(one.sys());
  EXPECT_EQ(one.sys().commands.working.grid, 1);  // the first still takes lines
  CloseExternalBuffer(one.sys());
  EXPECT_FALSE(ExternalBufferInUse(ExternalBufferName(::geteuid(), n)));
}

// EXTERN arriving through the external buffer itself: the line counts as taken (the sender
// stops waiting) whether the new buffer could be had or not, and a buffer that cannot be
// had is named on standard error.
TEST(ExternalBuffer, ExternThroughTheBufferEmptiesTheOldOneAndSurvivesAFailedSwitch) {
  const int32_t n = 8000 + static_cast<int32_t>(::getpid() % 500);
  const int32_t free_m = n + 500, foreign_m = n + 1000;
  const std::string foreign = ExternalBufferName(::geteuid(), foreign_m);
  LeaveBehind(foreign, 0644, kExternalBufferBytes, "");  // not this user's alone: refused
  struct Case {
    int32_t m;
    bool switched;
  } cases[] = {{free_m, true}, {foreign_m, false}};
  for (const Case& c : cases) {
    test::TestSystem t;
    core::Startup(t.sys(), {"EXTERN" + std::to_string(n)}, kNoEnvironment);
    ASSERT_NE(t.sys().commands.external.memory, nullptr);
    // The sender's view of the old buffer, kept after the clock lets it go.
    uint8_t* sender = MapExternalBuffer(ExternalBufferName(::geteuid(), n), false);
    ASSERT_NE(sender, nullptr);
    const std::string line = "EXTERN" + std::to_string(c.m);
    std::memcpy(sender + 1, line.data(), line.size());
    sender[0] = static_cast<uint8_t>(line.size());
    ::testing::internal::CaptureStderr();
    core::MainLoopPass(t.sys());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sender[0], 0) << line;
    UnmapExternalBuffer(sender);
    EXPECT_FALSE(t.sys().commands.external.busy);
    EXPECT_FALSE(ExternalBufferInUse(ExternalBufferName(::geteuid(), n))) << line;
    if (c.switched) {
      ASSERT_NE(t.sys().commands.external.memory, nullptr);
      EXPECT_EQ(t.sys().commands.external.memory[0], 0);
      EXPECT_TRUE(ExternalBufferInUse(ExternalBufferName(::geteuid(), c.m)));
      EXPECT_EQ(said, "");
      Send(c.m, "GRID");  // the new buffer takes lines
      core::MainLoopPass(t.sys());
      EXPECT_EQ(t.sys().commands.working.grid, 1);
    } else {
      EXPECT_EQ(t.sys().commands.external.memory, nullptr);
      EXPECT_NE(said.find("EXTERN " + std::to_string(c.m) + ": the external command buffer " +
                          foreign + " cannot be made"),
                std::string::npos)
          << said;
      core::MainLoopPass(t.sys());  // the clock goes on without a buffer
    }
    CloseExternalBuffer(t.sys());
  }
  ::shm_unlink(foreign.c_str());
}

TEST(ExternalBuffer, NoBufferOfAnotherNameIsOpened) {
  EXPECT_EQ(MapExternalBuffer(ExternalBufferName(::geteuid(), 987654), false), nullptr);
}

}  // namespace
}  // namespace tvl::commands
