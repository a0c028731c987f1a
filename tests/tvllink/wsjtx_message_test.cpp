// The datagram decoder: messages laid out byte by byte as the protocol describes them, the
// shorter statuses of older programs, and every way a datagram can be broken.

#include "tvllink/wsjtx_message.h"

#include <gtest/gtest.h>

#include "tvllink/datagram_builder.h"

namespace tvl::link {
namespace {

using test::Datagram;
using test::StatusDatagram;

TEST(WsjtxMessage, WholeStatus) {
  for (uint32_t schema : {2u, 3u}) {
    const WsjtxDecoded d = DecodeWsjtx(StatusDatagram("K1ABC", "FN42", "IO91wm", 14074000, schema));
    ASSERT_TRUE(d.message) << d.error;
    const WsjtxMessage& m = *d.message;
    EXPECT_EQ(m.kind, WsjtxKind::kStatus);
    EXPECT_EQ(m.schema, schema);
    EXPECT_EQ(m.id, "WSJT-X");
    EXPECT_EQ(m.frequency_hz, 14074000u);
    EXPECT_EQ(m.mode, "FT8");
    EXPECT_EQ(m.dx_call, "K1ABC");
    EXPECT_EQ(m.de_call, "G4ABC");
    EXPECT_EQ(m.de_grid, "IO91wm");
    EXPECT_EQ(m.dx_grid, "FN42");
  }
}

// A status that ends after a field: up to the DX call it is a message, later fields are
// taken only when they are complete.
TEST(WsjtxMessage, StatusCutShort) {
  const std::vector<uint8_t> whole = StatusDatagram("K1ABC", "FN42");
  // Offsets: header 12 + id 10 = 22; dial 8 -> 30; mode 7 -> 37; DX call 9 -> 46; report 7
  // -> 53; Tx mode 7 -> 60; three bools -> 63; two offsets -> 71; DE call 9 -> 80; DE grid
  // 10 -> 90; DX grid 8 -> 98.
  const struct {
    size_t size;
    bool message;
    const char* de_grid;
    const char* dx_grid;
  } cases[] = {
      {45, false, "", ""},          {46, true, "", ""},       {79, true, "", ""},
      {89, true, "", ""},           {90, true, "IO91wm", ""}, {97, true, "IO91wm", ""},
      {98, true, "IO91wm", "FN42"},
  };
  for (const auto& c : cases) {
    const WsjtxDecoded d = DecodeWsjtx({whole.data(), c.size});
    ASSERT_EQ(d.message.has_value(), c.message) << c.size;
    if (!c.message) {
      EXPECT_EQ(d.error, "truncated before the DX call");
      continue;
    }
    EXPECT_EQ(d.message->dx_call, "K1ABC") << c.size;
    EXPECT_EQ(d.message->de_grid, c.de_grid) << c.size;
    EXPECT_EQ(d.message->dx_grid, c.dx_grid) << c.size;
  }
}

TEST(WsjtxMessage, BrokenDatagrams) {
  auto status_with_call_length = [](uint32_t length) {
    Datagram d;
    d.Header(1).U64(14074000).Text("FT8").U32(length);
    d.bytes.insert(d.bytes.end(), {'K', '1', 'A', 'B', 'C'});
    return d.bytes;
  };
  Datagram wrong_magic;
  wrong_magic.U32(0xadbccbdb).U32(2).U32(1).Text("WSJT-X");
  Datagram schema4;
  schema4.Header(1, 4);
  Datagram id_past_end;
  id_past_end.U32(0xadbccbda).U32(2).U32(1).U32(100).Text("WSJT");
  Datagram named_zone;  // a QSO logged with a time in a named zone: its size is not known
  named_zone.Header(5).DateTime(2460000, 0, 3).Text("K1ABC");
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "shorter than a header"},
      {"eleven bytes", {0xad, 0xbc, 0xcb, 0xda, 0, 0, 0, 2, 0, 0, 0}, "shorter than a header"},
      {"wrong magic", wrong_magic.bytes, "wrong magic"},
      {"schema 4", schema4.bytes, "schema 4 not read"},
      {"id past the end", id_past_end.bytes, "the id runs past the end"},
      {"call length past the end", status_with_call_length(6), "truncated before the DX call"},
      {"huge call length", status_with_call_length(0xfffffff0u), "truncated before the DX call"},
      {"named time zone", named_zone.bytes, "truncated before the DX call"},
  };
  for (const auto& c : cases) {
    const WsjtxDecoded d = DecodeWsjtx(c.bytes);
    EXPECT_FALSE(d.message) << c.what;
    EXPECT_EQ(d.error, c.error) << c.what;
  }
  // The exact length is fine.
  const WsjtxDecoded exact = DecodeWsjtx(status_with_call_length(5));
  ASSERT_TRUE(exact.message);
  EXPECT_EQ(exact.message->dx_call, "K1ABC");
}

TEST(WsjtxMessage, NullTextsAndOddBytes) {
  Datagram d;
  d.Header(1).U64(7074000).Null().Text("K1ABC;QUIT\xFF");
  const WsjtxDecoded r = DecodeWsjtx(d.bytes);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->mode, "");
  // The decoder hands on the bytes as sent; the checks refuse them later.
  EXPECT_EQ(r.message->dx_call, "K1ABC;QUIT\xFF");
}

TEST(WsjtxMessage, HeartbeatAndOtherTypes) {
  Datagram heartbeat;
  heartbeat.Header(0, 3, "JTDX").U32(3).Text("2.2.159").Text("abc");
  const WsjtxDecoded h = DecodeWsjtx(heartbeat.bytes);
  ASSERT_TRUE(h.message);
  EXPECT_EQ(h.message->kind, WsjtxKind::kHeartbeat);
  EXPECT_EQ(h.message->id, "JTDX");
  Datagram decode;
  decode.Header(2).U8(1).U32(1000);
  const WsjtxDecoded o = DecodeWsjtx(decode.bytes);
  ASSERT_TRUE(o.message);
  EXPECT_EQ(o.message->kind, WsjtxKind::kOther);
  EXPECT_EQ(o.message->type, 2u);
}

TEST(WsjtxMessage, QsoLogged) {
  for (uint8_t spec : {0, 1, 2}) {
    Datagram d;
    d.Header(5)
        .DateTime(2461388, 3600000, spec, 3600)
        .Text("K1ABC")
        .Text("FN42")
        .U64(14075500)
        .Text("FT8")
        .Text("-10")
        .Text("-12")
        .Text("100")
        .Text("")
        .Text("Joe")
        .DateTime(2461388, 3540000, spec, 3600)
        .Text("")
        .Text("G4ABC")
        .Text("IO91wm")
        .Text("")
        .Text("")
        .Text("");
    const WsjtxDecoded r = DecodeWsjtx(d.bytes);
    ASSERT_TRUE(r.message) << int{spec} << " " << r.error;
    EXPECT_EQ(r.message->kind, WsjtxKind::kQsoLogged);
    EXPECT_EQ(r.message->dx_call, "K1ABC");
    EXPECT_EQ(r.message->dx_grid, "FN42");
    EXPECT_EQ(r.message->frequency_hz, 14075500u);
    EXPECT_EQ(r.message->mode, "FT8");
  }
}

}  // namespace
}  // namespace tvl::link
