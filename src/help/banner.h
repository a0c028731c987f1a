#pragma once
// The identification banner: five lines at the top of the text screen.

#include <array>
#include <string>

namespace tvl {
struct System;
}

namespace tvl::help {

// Line 1 is also what the help file's identification line must equal.
std::array<std::string, 5> BannerLines();
// mode 1: the help viewer's form (blue band); mode 2: the exit form (black band, the
// screen cleared with the text attribute saved at start-up).
void ShowBanner(System& sys, int mode);

}  // namespace tvl::help
