#pragma once
// The identification banner: five lines at the top of the text screen.

#include <array>
#include <cstdint>
#include <string>

namespace tvl::platform {
class TextConsole;
}

namespace tvl::help {

// The coprocessor named on the banner's third line.
enum class Coprocessor { kNone, k8087, k80287, k80387 };

// Line 1 is also what the help file's identification line must equal.
std::array<std::string, 5> BannerLines(Coprocessor coprocessor = Coprocessor::k80387);
// mode 1: the help viewer's form (blue band); mode 2: the exit form (black band, the
// screen cleared with `saved_text_attr`, the text attribute saved at start-up).
void ShowBanner(platform::TextConsole& con, int mode, uint8_t saved_text_attr = 7,
                Coprocessor coprocessor = Coprocessor::k80387);

}  // namespace tvl::help
