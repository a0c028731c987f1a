#pragma once
// What the time commands share with the keyboard's time prompt.

#include "astro/date_time.h"

namespace tvl {
struct System;
}

namespace tvl::commands {

// Makes `fields` (local time of the local zone record) the displayed time, as `T` does: a
// year below 100 is 2000 + year up to 44, else 1900 + year; the date-time fields take the
// result and the time offset follows at the next display update.
void EnterLocalTime(System& sys, astro::DateTimeRecord fields);

}  // namespace tvl::commands
