/*
 * Picks the headless back end when it is asked for or no windowed factory was passed in; otherwise
 * the factory's result is returned.
 */
#include "platform/make_platform.h"

#include "platform/headless_platform.h"

namespace tvl::platform {

std::unique_ptr<Platform> MakePlatform(const Options& options, WindowedFactory windowed,
                                       std::string* error) {
  if (options.headless || windowed == nullptr) return MakeHeadlessPlatform(options, error);
  return windowed(options, error);
}

}  // namespace tvl::platform
