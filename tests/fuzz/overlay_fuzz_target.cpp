// Fuzz entry for overlay files: every line of the input is classified by the parser as the
// overlay reader classifies it, drawn when it is a drawing command (DRAWL, DRAWA, V, DRAWC,
// DRAWFC) on the world map of a started clock, and read as a place record when it begins
// like one, with the zone table of the clock for its zone word. The bounded driver in
// seed_corpus_test.cpp calls it; with clang it also builds as a libFuzzer target
// (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "commands/overlay_reader.h"
#include "commands/parser.h"
#include "core/startup.h"
#include "fuzz/fuzz_clock.h"
#include "overlay/drawing_commands.h"
#include "overlay/place_record.h"

namespace tvl::overlay {

// Returns a checksum of what was read; -1 when a place record broke a promise (a name
// above 80 characters).
long FuzzOverlayLines(std::span<const uint8_t> data) {
  static platform::ManualClock clock;
  static test::FuzzPc pc(clock);
  static System* sys = [] {
    test::EnterScratchDirectory();
    auto* s = new System(pc);
    char* no_environment[] = {nullptr};
    core::Startup(*s, {"ZONE EST EST -5 EDT -4 93/04/04/02:00 93/10/31/02:00"}, no_environment);
    return s;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  Pen pen;
  long sum = 0;
  int lines = 0;
  for (size_t start = 0; start < text.size() && lines < 64; ++lines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, std::min<size_t>(end - start, commands::kOverlayLineMax)));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const uint8_t code = commands::ExecuteLine(*sys, line, false);
    DrawOverlayCommand(sys->video, sys->proj.current, 360, commands::DrawingOf(code), line, pen);
    if (IsPlaceLine(line)) {
      const auto place = ReadPlaceRecord(line, {2, (lines & 1) != 0}, sys->zones);
      if (place) {
        if (place->name.size() > 80) return -1;
        sum += place->colour + place->zone + static_cast<long>(place->name.size());
      }
    }
    sum += code;
  }
  return sum;
}

}  // namespace tvl::overlay

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::overlay::FuzzOverlayLines({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
