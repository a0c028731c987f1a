#pragma once
// Run-time state of the amateur-radio station data.

#include <cstdint>
#include <string>

namespace tvl::radio {

struct State {
  std::string call_sign;      // the current station's call sign, at most 30 characters
  uint8_t radio_display = 0;  // `HAM`: the station panel is on (`NOHAM` clears it)
  std::string database_file;  // `HAMDB`: the call-prefix database to load
};

}  // namespace tvl::radio
