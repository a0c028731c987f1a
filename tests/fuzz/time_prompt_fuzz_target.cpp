// Fuzz entry for the time prompt's reading of an edit: any byte string is split at its first
// zero byte (or in the middle) into the text the prompt showed and the edited text, and read.
// An accepted edit must hold fields within their limits; its day number is computed too.
// The bounded driver in time_prompt_fuzz_test.cpp calls it; with clang it also builds as a
// libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "astro/calendar.h"
#include "commands/time_prompt.h"

namespace tvl::commands {

// -1 when an accepted edit breaks a limit (the driver fails then), 0 for a rejected edit,
// 1 for an accepted one.
int FuzzTimeEdit(std::span<const uint8_t> bytes) {
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t cut = all.find('\0');
  const bool has_zero = cut != std::string_view::npos;
  if (!has_zero) cut = all.size() / 2;
  const std::string_view shown = all.substr(0, cut);
  const std::string_view edited = all.substr(has_zero ? cut + 1 : cut);
  const auto fields = ReadTimeEdit(shown, edited);
  if (!fields) return 0;
  const astro::DateTimeRecord& r = *fields;
  const bool within = r.year >= 1 && r.year <= 9999 && r.month >= 1 && r.month <= 12 &&
                      r.day >= 1 && r.day <= 31 && r.hour <= 23 && r.minute <= 59 && r.second <= 59;
  if (!within) return -1;
  const double d = astro::DayNumberOf(r);
  return d == d ? 1 : -1;  // never NaN
}

}  // namespace tvl::commands

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::commands::FuzzTimeEdit({data, size}) < 0) std::abort();
  return 0;
}
#endif
