#pragma once
// A stand-in PC that does nothing (the null back end), as the base of the test fakes: they
// override only what their test needs. Unlike the null back end itself it counts as having a
// keyboard, so that the prompts ask a fake that delivers keys for them.

#include "platform/null_platform.h"

namespace tvl::test {

class NullPlatform : public platform::NullPlatform {
 public:
  bool HasKeyboard() const override { return true; }
};

}  // namespace tvl::test
