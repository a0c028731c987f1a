#pragma once
// The datagrams that WSJT-X and JTDX send to a UDP server, read from the protocol's
// published description: big-endian, a header of the magic 0xadbccbda, the schema (2 or 3)
// and the message type, then the fields in Qt's data-stream form (32-bit length before the
// bytes of a text, 0xffffffff for a null text; bool as one byte; a date-time as the Julian
// day (64 bits), milliseconds of the day (32 bits), the time spec (8 bits) and, for spec 2, a
// 32-bit offset from UTC). Every length is checked against what is left of the datagram.
//
// Read here: 0 heartbeat (header and id only: ignored by tvllink), 1 status, 5 QSO logged.
// Older programs end the status after fewer fields: everything up to the DX call must be
// there, the later fields (DE call, DE grid, DX grid) are taken only when complete.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tvl::link {

inline constexpr uint32_t kWsjtxMagic = 0xadbccbda;

enum class WsjtxKind { kHeartbeat, kStatus, kQsoLogged, kOther };

struct WsjtxMessage {
  WsjtxKind kind = WsjtxKind::kOther;
  uint32_t schema = 0;
  uint32_t type = 0;
  std::string id;             // the sending program's name
  uint64_t frequency_hz = 0;  // status: the dial frequency; QSO logged: the Tx frequency
  std::string mode;
  std::string dx_call;  // as sent: not yet checked
  std::string dx_grid;  // as sent, empty when missing
  std::string de_call;  // status only
  std::string de_grid;  // status only
};

struct WsjtxDecoded {
  std::optional<WsjtxMessage> message;
  std::string error;  // why there is no message
};

WsjtxDecoded DecodeWsjtx(std::span<const uint8_t> datagram);

}  // namespace tvl::link
