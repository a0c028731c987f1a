#pragma once
// WSJT-X datagrams built byte by byte as the protocol lays them out (big-endian; a text is
// its 32-bit length and its bytes, 0xffffffff for a null text; a bool is one byte), for the
// decoder's tests, the fuzz seeds and the end-to-end runs.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tvl::test {

class Datagram {
 public:
  Datagram& U8(uint8_t v) { return Big(v, 1); }
  Datagram& U32(uint32_t v) { return Big(v, 4); }
  Datagram& U64(uint64_t v) { return Big(v, 8); }
  Datagram& Text(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Datagram& Null() { return U32(0xffffffffu); }
  // Julian day, milliseconds of the day, time spec; spec 2 adds the offset in seconds.
  Datagram& DateTime(uint64_t julian_day, uint32_t ms, uint8_t spec, uint32_t offset = 0) {
    U64(julian_day).U32(ms).U8(spec);
    if (spec == 2) U32(offset);
    return *this;
  }
  // Magic, schema, type and the id.
  Datagram& Header(uint32_t type, uint32_t schema = 2, std::string_view id = "WSJT-X") {
    return U32(0xadbccbda).U32(schema).U32(type).Text(id);
  }

  std::vector<uint8_t> bytes;

 private:
  Datagram& Big(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// A whole status message as WSJT-X 2.x sends it.
inline std::vector<uint8_t> StatusDatagram(std::string_view dx_call, std::string_view dx_grid,
                                           std::string_view de_grid = "IO91wm",
                                           uint64_t dial_hz = 14074000, uint32_t schema = 2) {
  Datagram d;
  d.Header(1, schema)
      .U64(dial_hz)
      .Text("FT8")
      .Text(dx_call)
      .Text("-12")
      .Text("FT8")
      .U8(0)      // Tx enabled
      .U8(0)      // transmitting
      .U8(1)      // decoding
      .U32(1500)  // Rx audio offset
      .U32(1200)  // Tx audio offset
      .Text("G4ABC")
      .Text(de_grid)
      .Text(dx_grid)
      .U8(0)   // Tx watchdog
      .Null()  // sub-mode
      .U8(0)   // fast mode
      .U8(0)   // special operation mode
      .U32(0xffffffffu)
      .U32(0xffffffffu)
      .Text("Default")
      .Text("");
  return d.bytes;
}

}  // namespace tvl::test
