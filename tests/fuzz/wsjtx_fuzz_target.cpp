// Fuzz entry for tvllink's datagram decoder: any byte string is decoded; what comes out is
// then put through the checks that stand between the network and the clock. The bounded
// driver in link_fuzz_test.cpp calls it; with clang it also builds as a libFuzzer target
// (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>

#include "tvllink/checks.h"
#include "tvllink/wsjtx_message.h"

namespace tvl::link {

// 1 when a message came out, 0 when the datagram was refused; -1 when a promise broke (a
// message without a kind's required fields, or a checked call holding something besides
// letters, digits and "/").
int FuzzWsjtxDatagram(std::span<const uint8_t> bytes) {
  const WsjtxDecoded d = DecodeWsjtx(bytes);
  if (!d.message) return d.error.empty() ? -1 : 0;
  const WsjtxMessage& m = *d.message;
  if (m.schema != 2 && m.schema != 3) return -1;
  if (m.dx_call.size() > bytes.size() || m.dx_grid.size() > bytes.size()) return -1;
  if (const auto call = CheckedCall(m.dx_call)) {
    for (char c : *call) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/')) return -1;
    }
  }
  if (const auto grid = CheckedLocator(m.dx_grid)) LocatorCentre(*grid);
  return 1;
}

}  // namespace tvl::link

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (tvl::link::FuzzWsjtxDatagram({data, size}) < 0) __builtin_trap();
  return 0;
}
#endif
