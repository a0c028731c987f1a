// Mutation fuzzing of tvllink's network input for a fixed number of rounds: whole status and
// QSO-logged datagrams, and cluster text with spots, damaged by bit flips, extreme length
// words, cuts, garbage and (for the text) stray separators and newlines.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>

#include "tvllink/datagram_builder.h"

namespace tvl::link {
// The tests below require a non-negative result for every mutant and exactly 1 for each unmutated
// seed datagram.
int FuzzWsjtxDatagram(std::span<const uint8_t> bytes);
// Returns a count of spots read; the unmutated cluster seed must give 3, one for each of its DX
// lines.
long FuzzSpotLines(std::span<const uint8_t> bytes);

namespace {

// Applies one to three random damages; `text` makes case 3 insert one stray separator, newline or
// punctuation byte instead of appending garbage.
void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random, bool text) {
  for (int s = 1 + static_cast<int>(random() % 3); s > 0; --s) {
    const size_t at = bytes.empty() ? 0 : random() % bytes.size();
    switch (random() % 5) {
      case 0:
        if (!bytes.empty()) bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:  // an extreme 32-bit word (a length field) at any offset
        if (bytes.size() >= 4) {
          const uint32_t words[] = {0, 1, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff, 5};
          const uint32_t w = words[random() % std::size(words)];
          for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
            // Writes the word most significant byte first, so 0x80000000 becomes 80 00 00 00; near
            // the end only the bytes that still fit are written.
            bytes[at + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
          }
        }
        break;
      case 2:
        bytes.resize(at);
        break;
      case 3:
        if (text) {
          const char stray[] = {';', '\n', '\r', ' ', ':', '{', '/', '.'};
          // `at` is 0 for an empty vector, so the insert position is always valid.
          bytes.insert(bytes.begin() + static_cast<long>(at),
                       static_cast<uint8_t>(stray[random() % std::size(stray)]));
          break;
        }
        // Datagrams get no stray characters and fall through to the appended garbage.
        [[fallthrough]];
      default:
        for (size_t n = random() % 40; n > 0; --n) bytes.push_back(static_cast<uint8_t>(random()));
        break;
    }
  }
}

TEST(LinkFuzz, MutatedDatagramsAreRefusedOrReadSafely) {
  std::mt19937 random(20261213);
  test::Datagram qso;
  qso.Header(5).DateTime(2461388, 3600000, 1).Text("K1ABC").Text("FN42").U64(14074000).Text("FT8");
  test::Datagram offset_time;
  offset_time.Header(5).DateTime(2461388, 0, 2, 3600).Text("JA1XYZ").Text("PM95");
  const std::vector<uint8_t> seeds[] = {test::StatusDatagram("K1ABC", "FN42"),
                                        test::StatusDatagram("VP2E/K1ABC/P", "", "", 7074000, 3),
                                        qso.bytes, offset_time.bytes};
  long read = 0;
  // round % 4 cycles through the four seeds, giving each 12500 mutants.
  for (int round = 0; round < 50000; ++round) {
    std::vector<uint8_t> bytes = seeds[round % std::size(seeds)];
    Mutate(bytes, random, false);
    const int r = FuzzWsjtxDatagram(bytes);
    ASSERT_GE(r, 0) << "round " << round;
    read += r;
  }
  for (const auto& seed : seeds) EXPECT_EQ(FuzzWsjtxDatagram(seed), 1);
  EXPECT_GT(read, 1000);  // the mutations left many datagrams readable: the decoder was reached
}

TEST(LinkFuzz, MutatedClusterTextIsReadSafely) {
  std::mt19937 random(20261214);
  const std::string seed =
      "login: \r\nDX de W3LPL:     14025.0  K1ABC        CW 599                 1234Z\r\n"
      "DX de DL1XX-#:    7074.0  JA1XYZ       FT8 ;QUIT {x}                  1235Z\n"
      "WWV de W0MU <18>:   SFI=150, A=5, K=1\r\n"
      "DX de G4XYZ:   144300.0  VP2E/K1ABC/P  up 2\r\n";
  long spots = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes(seed.begin(), seed.end());
    Mutate(bytes, random, true);
    // Every 50th round, so 400 of the 20000, inserts 2000 'x' bytes at offset 30, or at the end of
    // a shorter text.
    if (round % 50 == 0) {  // an overlong line
      bytes.insert(bytes.begin() + static_cast<long>(std::min<size_t>(30, bytes.size())), 2000,
                   'x');
    }
    const long n = FuzzSpotLines(bytes);
    ASSERT_GE(n, 0) << "round " << round;
    spots += n;
  }
  const std::vector<uint8_t> whole(seed.begin(), seed.end());
  EXPECT_EQ(FuzzSpotLines(whole), 3);
  // More than one spot per round on average means most mutants still reach the spot parser with
  // readable lines.
  EXPECT_GT(spots, 20000);
}

}  // namespace
}  // namespace tvl::link
