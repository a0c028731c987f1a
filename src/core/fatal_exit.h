#pragma once
// The exit handler of an abnormal end: puts the machine back, shows the banner and, for a
// real error, the line naming it.

#include <string>

namespace tvl {
struct System;
}

namespace tvl::core {

// "Abnormal end to Tervalin, Error 50, Quit requested  (0)"; empty for codes <= 0 and 255.
std::string ErrorLine(int code);
// Runs the handler for `code`; the caller ends the process with that code.
void RunFatalExit(System& sys, int code);

}  // namespace tvl::core
