#pragma once
// The time prompt's reading of an edited date and time: the separators of the text the
// prompt was filled with must stay where they were, and the first six words must be whole
// numbers within the limits of year, month, day, hour, minute and second.

#include <optional>
#include <string_view>

#include "astro/date_time.h"

namespace tvl::commands {

// The fields of `edited` (year as typed, before the two-digit year rule), or nullopt when
// the edit is rejected. `prefilled` is the text the prompt started with.
std::optional<astro::DateTimeRecord> ReadTimeEdit(std::string_view prefilled,
                                                  std::string_view edited);

}  // namespace tvl::commands
