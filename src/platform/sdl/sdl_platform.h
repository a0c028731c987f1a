#pragma once
// The windowed PC (SDL2). Linked into the tervalin program only; no SDL type appears here.

#include <memory>
#include <string>

#include "platform/options.h"
#include "platform/platform.h"

namespace tvl::platform {

// Opens the window (and, on first use, the audio device). nullptr with a message in
// `error` when there is no display or the script of --input cannot be read.
std::unique_ptr<Platform> MakeSdlPlatform(const Options& options, std::string* error);

}  // namespace tvl::platform
