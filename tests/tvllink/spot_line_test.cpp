// Cluster lines: spots as the nodes write them, and lines that are not spots or whose call
// or frequency fail the checks.

#include "tvllink/spot_line.h"

#include <gtest/gtest.h>

namespace tvl::link {
namespace {

// Each case pairs a raw node line with the fields it should give. The call is upper-cased (ja1xyz
// becomes JA1XYZ), a lower-case "dx de" prefix is accepted, and a "-#" spotter suffix is kept. The
// trailing CR LF is cut from the comment, and nothing after the call gives an empty comment. Bytes
// such as ";QUIT" and \xFF pass through unchanged when they sit in the comment, not in the call.
TEST(SpotLine, Spots) {
  const struct {
    const char* line;
    const char* spotter;
    const char* frequency;
    const char* call;
    const char* comment;
  } cases[] = {
      {"DX de W3LPL:     14025.0  K1ABC        CW 599 up 2                   1234Z FN20\r\n",
       "W3LPL", "14025.0", "K1ABC", "CW 599 up 2                   1234Z FN20"},
      {"DX de DL1ABC-#:   7074.0  ja1xyz       FT8 -12 dB                    0815Z", "DL1ABC-#",
       "7074.0", "JA1XYZ", "FT8 -12 dB                    0815Z"},
      {"dx de G4ABC:   144300.0  VP2E/K1ABC/P", "G4ABC", "144300.0", "VP2E/K1ABC/P", ""},
      {"DX de W3LPL:     14025.0  K1ABC  ;QUIT {x} \xFF 1234Z", "W3LPL", "14025.0", "K1ABC",
       ";QUIT {x} \xFF 1234Z"},
  };
  for (const auto& c : cases) {
    const auto s = ParseSpotLine(c.line);
    // ASSERT rather than EXPECT, so an empty result ends this case before the fields are
    // dereferenced.
    ASSERT_TRUE(s) << c.line;
    EXPECT_EQ(s->spotter, c.spotter);
    EXPECT_EQ(s->frequency, c.frequency);
    EXPECT_EQ(s->call, c.call);
    EXPECT_EQ(s->comment, c.comment);
  }
}

// Each line must give no spot. The ";QUIT" and non-ASCII bytes that the comment may carry are
// refused when they are joined to the call. A ';' in place of the decimal point, a missing call,
// and a call written before the frequency are refused too.
TEST(SpotLine, NotSpots) {
  for (const char* line : {
           "",
           "login: ",
           "Hello K1ABC, this is W3LPL-2 in Maryland",
           "WWV de W0MU <18>:   SFI=150, A=5, K=1, No Storms",
           "DX de W3LPL      14025.0  K1ABC",               // no colon
           "DX de :     14025.0  K1ABC",                    // no spotter
           "DX de ABCDEFGHIJKLMNOPQRSTU:  14025.0  K1ABC",  // a spotter of 21 characters
           "DX de W3LPL:     14025.0  K1ABC;QUIT",
           "DX de W3LPL:     14025.0  K1ABC\xC3\x84",
           "DX de W3LPL:     14025;0  K1ABC",
           "DX de W3LPL:     14025.0",
           "DX de W3LPL:     K1ABC  14025.0",
       }) {
    EXPECT_FALSE(ParseSpotLine(line)) << line;
  }
}

}  // namespace
}  // namespace tvl::link
