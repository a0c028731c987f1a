#pragma once
// Choosing the stand-in PC for a run. The headless back end lives in libtvl; the windowed
// one (SDL2) is compiled into the tervalin program only, which passes its factory in
// (see platform/program_platform.h), so the library, the tools and the tests need no SDL.

#include <memory>
#include <string>

#include "platform/options.h"
#include "platform/platform.h"

namespace tvl::platform {

// Makes a windowed PC, or returns nullptr with a message in `error`.
using WindowedFactory = std::unique_ptr<Platform> (*)(const Options&, std::string* error);

// The headless PC when --headless is given or no windowed factory exists, else the
// windowed one. nullptr, with a message in `error`, when it cannot be made (no display,
// an unreadable --input script).
std::unique_ptr<Platform> MakePlatform(const Options& options, WindowedFactory windowed = nullptr,
                                       std::string* error = nullptr);

}  // namespace tvl::platform
