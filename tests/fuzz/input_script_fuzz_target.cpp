// Fuzz entry for the --input script reader: any text is parsed, and an accepted script is
// played into a machine that takes everything (a full keyboard buffer now and then, so that
// keys wait), tick by tick to its end. The bounded driver in seed_corpus_test.cpp calls
// it; with clang it also builds as a libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/scripted_input.h"

namespace tvl::platform {

namespace {

struct CountingSink : ScriptPlayer::Sink {
  long taken = 0;
  bool PushKey(Key) override { return ++taken % 7 != 0; }  // every 7th key finds it full
  void LatchShift(uint8_t) override { ++taken; }
  void SetShift(uint8_t) override { ++taken; }
  void MoveMouse(int, int, uint16_t) override { ++taken; }
  void Snapshot(const std::string& path) override { taken += path.empty() ? 100 : 1; }
  void RequestClose() override { ++taken; }
};

}  // namespace

// Returns the number of events delivered; -1 when the result broke a promise of the reader
// (an error and events at once, ticks going back, more events than allowed).
long FuzzInputScript(std::span<const uint8_t> data) {
  const ScriptParseResult r =
      ParseScript(std::string(reinterpret_cast<const char*>(data.data()), data.size()));
  if (!r.ok()) return r.events.empty() ? 0 : -1;
  if (r.events.size() > kMaxScriptEvents + kMaxScriptLine) return -1;
  uint32_t last = 0;
  for (const ScriptEvent& e : r.events) {
    if (e.tick < last) return -1;
    last = e.tick;
  }
  ScriptPlayer player(r.events);
  CountingSink sink;
  long delivered = 0;
  for (uint32_t tick = 0; !player.Done();) {
    const int n = player.Deliver(tick, sink);
    delivered += n;
    if (n == 0 && !player.Done()) tick = std::max(tick + 1, player.NextTick());
  }
  return delivered;
}

}  // namespace tvl::platform

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::platform::FuzzInputScript({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
