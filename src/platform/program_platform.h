#pragma once
// For program entry points only (tervalin's main.cpp): the PC for the options, windowed
// when the program was built with SDL2 (TVL_HAVE_SDL) and --headless is not given.
//
//   std::string error;
//   auto pc = tvl::platform::MakeProgramPlatform(options, &error);
//   if (!pc) { std::cerr << "tervalin: " << error << "\n"; return 1; }

#include "platform/make_platform.h"
#ifdef TVL_HAVE_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace tvl::platform {

inline std::unique_ptr<Platform> MakeProgramPlatform(const Options& options,
                                                     std::string* error = nullptr) {
#ifdef TVL_HAVE_SDL
  return MakePlatform(options, &MakeSdlPlatform, error);
#else
  return MakePlatform(options, nullptr, error);
#endif
}

}  // namespace tvl::platform
