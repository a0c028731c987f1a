// Fuzz entry for the command language as it arrives from outside: the lines of the input
// alternate between the external command buffer (written as a sender writes it, then taken
// by the buffer's poll) and the command prompt (typed key by key, each line ended by Enter,
// then an empty line), on a started clock. Every keyword with any arguments thus
// reaches the parser and its handler the way another program or a user sends it; what may
// happen is the specified end (QUIT, a fatal error) or an orderly close when it waits. The
// clock is started once and kept from one input to the next (starting it takes longer than
// most inputs); after an input that ended it, the next input gets a fresh one. The bounded driver
// in seed_corpus_test.cpp calls it; with clang it also builds as a libFuzzer target (TVL_FUZZ=ON,
// scripts/fuzz).

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/stop.h"
#include "commands/external_buffer.h"
#include "commands/key_action.h"
#include "core/startup.h"
#include "fuzz/fuzz_clock.h"

namespace tvl::commands {

// Returns how the run ended: 0 every line was taken, 1 a stop (QUIT or a fatal error), 2 an
// orderly end from a wait.
int FuzzCommands(std::span<const uint8_t> data) {
  test::EnterScratchDirectory();
  std::vector<std::string> external, typed;
  std::string line;
  for (size_t i = 0; i <= data.size() && external.size() + typed.size() < 16; ++i) {
    if (i == data.size() || data[i] == '\n') {
      ((external.size() + typed.size()) % 2 == 0 ? external : typed).push_back(line);
      line.clear();
    } else if (line.size() < 200) {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  // Each typed line: "c" opens the prompt, the line, Enter; a second Enter (an empty line)
  // closes the prompt when the line left it open (an invalid command brings it back).
  std::vector<platform::Key> keys;
  for (const std::string& t : typed) {
    test::TypeKeys(keys, "c");
    test::TypeKeys(keys, t);
    test::PressKey(keys, platform::KeyId::kEnter);
    test::PressKey(keys, platform::KeyId::kEnter);
  }
  static platform::ManualClock clock;
  static test::FuzzPc pc(clock);
  static std::unique_ptr<System> sys;
  pc.Begin(std::move(keys));
  char* no_environment[] = {nullptr};
  int ended = 0;
  try {
    if (!sys) {
      sys = std::make_unique<System>(pc);
      core::Startup(*sys, {}, no_environment);
    }
    // A private buffer in place of a shared one: the poll reads it as it reads any.
    void* p = ::mmap(nullptr, kExternalBufferBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) sys->commands.external.memory = static_cast<uint8_t*>(p);
    for (const std::string& e : external) {
      ExternalBuffer& now = sys->commands.external;  // EXTERN may have changed it
      if (now.memory == nullptr) break;
      const size_t n = std::min<size_t>(e.size(), kExternalBufferChars);
      std::memcpy(now.memory + 1, e.data(), n);
      now.memory[0] = static_cast<uint8_t>(n);
      PollExternalBuffer(*sys);
    }
    for (size_t k = 0; k < 4 * typed.size() && pc.KeyWaiting(); ++k) KeyAction(*sys);
  } catch (const base::StopSignal&) {
    ended = 1;
  } catch (const base::LeaveSignal&) {
    ended = 2;
  }
  if (sys) CloseExternalBuffer(*sys);
  if (ended != 0) sys.reset();
  return ended;
}

}  // namespace tvl::commands

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tvl::commands::FuzzCommands({data, size});
  return 0;
}
#endif
