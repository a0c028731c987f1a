// Fuzz entry for the help file: any byte string goes through the file check, then HelpLine
// over every section (in order, out of order and past its ends), the line counts, and the
// printed text of every scope, so that a corrupt directory, section or header never reads
// past what the file holds. The bounded driver in help_file_fuzz_test.cpp calls it; with
// clang it also builds as a libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "help/help_file.h"
#include "help/printing.h"
#include "help/state.h"

namespace tvl::help {

// Returns a checksum of what was read so that nothing is optimised away.
size_t FuzzHelpFile(std::span<const uint8_t> file) {
  State state;
  state.image.emplace(file.begin(), file.end());
  CheckHelpFile(state, "Tervalin");
  size_t sum = static_cast<size_t>(state.help_state);
  if (state.help_state == 1) return sum + HelpLine(state, 1, 1).size();
  const int sections = std::min<int>(static_cast<int>(state.directory.size()), 40);
  for (int s = 0; s <= sections + 1; ++s) {
    const int count = std::min(SectionLineCount(state, s), 300);
    for (int k = 0; k <= count + 1; ++k) sum += HelpLine(state, s, k).size();
    sum += HelpLine(state, s, count / 2 + 1).size();  // back into the section
    sum += HelpLine(state, sections + 1 - s, 1).size();
  }
  for (int x = 0; x <= state.header.index_pages + 2 && x < 12; ++x) {
    const PrintScope scope = ScopeOf(state, x);
    sum += scope.text.size();
    // A huge range printed would only take long; a small one is read through.
    if (scope.last - scope.first < 64) {
      state.lines_per_page = static_cast<int16_t>(x * 7);
      sum += PrintedText(state, x).size();
    }
  }
  return sum;
}

}  // namespace tvl::help

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tvl::help::FuzzHelpFile({data, size});
  return 0;
}
#endif
