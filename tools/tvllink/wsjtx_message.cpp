#include "tvllink/wsjtx_message.h"

namespace tvl::link {

namespace {

// Reads big-endian fields; the first read past the end sets `ok` false for good, and every
// later read gives 0 or an empty text.
class FieldReader {
 public:
  explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  uint64_t Unsigned(size_t width) {
    if (!Have(width)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | bytes_[at_ + i];
    at_ += width;
    return v;
  }
  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  uint64_t U64() { return Unsigned(8); }

  // A text: its length, then its bytes; 0xffffffff is a null text.
  std::string Text() {
    const uint32_t length = U32();
    if (!ok_ || length == 0xffffffffu) return {};
    if (!Have(length)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return s;
  }

  // A date-time; only the UTC, local and offset forms have a fixed size.
  void DateTime() {
    Unsigned(8);  // Julian day
    Unsigned(4);  // milliseconds since midnight
    const uint8_t spec = U8();
    if (spec == 2) {
      Unsigned(4);
    } else if (spec > 2) {
      ok_ = false;  // a named time zone: its length is not known here
    }
  }

 private:
  bool Have(uint64_t n) {
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return false;
    }
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Both readers return false when the message ends before its DX call.
bool ReadStatus(FieldReader& r, WsjtxMessage& m) {
  m.frequency_hz = r.U64();
  m.mode = r.Text();
  m.dx_call = r.Text();
  if (!r.ok()) return false;
  r.Text();  // report
  r.Text();  // Tx mode
  r.U8();    // Tx enabled
  r.U8();    // transmitting
  r.U8();    // decoding
  r.U32();   // Rx audio offset
  r.U32();   // Tx audio offset
  std::string de_call = r.Text();
  if (!r.ok()) return true;
  m.de_call = std::move(de_call);
  std::string de_grid = r.Text();
  if (!r.ok()) return true;
  m.de_grid = std::move(de_grid);
  std::string dx_grid = r.Text();
  if (r.ok()) m.dx_grid = std::move(dx_grid);
  return true;
}

bool ReadQsoLogged(FieldReader& r, WsjtxMessage& m) {
  r.DateTime();  // time off
  m.dx_call = r.Text();
  if (!r.ok()) return false;
  std::string dx_grid = r.Text();
  const uint64_t hz = r.U64();
  std::string mode = r.Text();
  if (r.ok()) {
    m.dx_grid = std::move(dx_grid);
    m.frequency_hz = hz;
    m.mode = std::move(mode);
  }
  return true;
}

}  // namespace

WsjtxDecoded DecodeWsjtx(std::span<const uint8_t> datagram) {
  WsjtxDecoded out;
  FieldReader r(datagram);
  const uint32_t magic = r.U32();
  WsjtxMessage m;
  m.schema = r.U32();
  m.type = r.U32();
  if (!r.ok()) {
    out.error = "shorter than a header";
    return out;
  }
  if (magic != kWsjtxMagic) {
    out.error = "wrong magic";
    return out;
  }
  if (m.schema != 2 && m.schema != 3) {
    out.error = "schema " + std::to_string(m.schema) + " not read";
    return out;
  }
  m.id = r.Text();
  if (!r.ok()) {
    out.error = "the id runs past the end";
    return out;
  }
  bool whole = true;
  switch (m.type) {
    case 0:
      m.kind = WsjtxKind::kHeartbeat;
      break;
    case 1:
      m.kind = WsjtxKind::kStatus;
      whole = ReadStatus(r, m);
      break;
    case 5:
      m.kind = WsjtxKind::kQsoLogged;
      whole = ReadQsoLogged(r, m);
      break;
    default:
      m.kind = WsjtxKind::kOther;
      break;
  }
  if (!whole) {
    out.error = "truncated before the DX call";
    return out;
  }
  out.message = std::move(m);
  return out;
}

}  // namespace tvl::link
