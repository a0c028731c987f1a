#pragma once
// Run-time state of the amateur-radio station data.

#include <string>

namespace tvl::radio {

struct State {
  std::string call_sign;  // the current station's call sign, at most 30 characters
};

}  // namespace tvl::radio
