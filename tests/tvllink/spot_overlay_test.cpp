// The spot list (the last N, one per call, ageing out), the place records the clock's
// overlay reader reads back, the safe rewrite of the file, the bounded line buffer, the
// back-off, and the sender on a real external buffer.

#include "tvllink/spot_overlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/external_buffer.h"
#include "overlay/place_record.h"
#include "support/shell.h"
#include "tvllink/clock_sender.h"
#include "tvllink/net.h"
#include "zones/state.h"

namespace tvl::link {
namespace {

using namespace std::chrono_literals;

PlacedSpot SpotOf(const char* call, double khz, Clock::time_point heard) {
  return {call, std::to_string(static_cast<int>(khz)) + ".0", khz, {40, -74}, heard};
}

TEST(SpotList, KeepsTheLastOnePerCallAndAgesThemOut) {
  const Clock::time_point t0{};
  SpotList list(3, 10min);
  list.Add(SpotOf("K1AA", 14025, t0));
  list.Add(SpotOf("K1BB", 7010, t0 + 1min));
  list.Add(SpotOf("K1AA", 21025, t0 + 2min));  // the same call again: the newer stays
  ASSERT_EQ(list.spots().size(), 2u);
  EXPECT_EQ(list.spots()[0].call, "K1AA");
  EXPECT_EQ(list.spots()[0].khz, 21025);
  list.Add(SpotOf("K1CC", 3510, t0 + 3min));
  list.Add(SpotOf("K1DD", 1810, t0 + 4min));  // full: the oldest (K1BB) goes
  ASSERT_EQ(list.spots().size(), 3u);
  EXPECT_EQ(list.spots()[0].call, "K1DD");
  EXPECT_EQ(list.spots()[2].call, "K1AA");
  EXPECT_FALSE(list.Expire(t0 + 12min));
  EXPECT_TRUE(list.Expire(t0 + 12min + 1ms));  // K1AA, heard at 2 min
  EXPECT_EQ(list.spots().size(), 2u);
  EXPECT_TRUE(list.Expire(t0 + 15min));
  EXPECT_TRUE(list.spots().empty());
}

TEST(SpotOverlay, BandsAndColours) {
  const struct {
    double khz;
    const char* band;
    int colour;
  } cases[] = {{1840, "160m", 13}, {14074, "20m", 11}, {14350, "20m", 11}, {14351, "?", 7},
               {28074, "10m", 0},  {144300, "2m", 14}, {100, "?", 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(BandName(c.khz), c.band) << c.khz;
    EXPECT_EQ(BandColour(c.khz), c.colour) << c.khz;
  }
}

// What the clock's overlay reader makes of the lines: a place at the position, labelled
// "call frequency", in the band's colour; never a command.
TEST(SpotOverlay, LinesAreTheClocksPlaceRecords) {
  std::deque<PlacedSpot> spots;
  spots.push_back({"K1ABC", "14025.0", 14025, {42.5, -71.25}, {}});
  spots.push_back({"VP2E/K1ABC/P", "1840.5", 1840.5, {-18.22, -63.05}, {}});
  spots.push_back({"JA1XYZ", "7074.0", 7074, {36.4, 138.38}, {}});
  const std::optional<WorkedStation> worked = WorkedStation{"G4XYZ", "IO91wm", {51.52, -0.125}};
  const std::vector<std::string> lines = OverlayLines(spots, worked);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "51.52 -0.12 G4XYZ IO91wm !15");
  EXPECT_EQ(lines[1], "42.50 -71.25 K1ABC 14025.0 !11");
  const struct {
    double lat, lon;
    const char* name;
    int colour;
  } want[] = {{51.52, -0.12, "G4XYZ IO91wm", 15},
              {42.5, -71.25, "K1ABC 14025.0", 11},
              {-18.22, -63.05, "VP2E/K1ABC/P 1840.5", 13},
              {36.4, 138.38, "JA1XYZ 7074.0", 14}};
  zones::State zones;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(overlay::IsPlaceLine(lines[i])) << lines[i];
    EXPECT_LE(lines[i].size(), 80u);
    const auto p = overlay::ReadPlaceRecord(lines[i], {}, zones);
    ASSERT_TRUE(p) << lines[i];
    EXPECT_NEAR(p->lat_deg, want[i].lat, 1e-9) << lines[i];
    EXPECT_NEAR(p->lon_deg, want[i].lon, 1e-9) << lines[i];
    EXPECT_EQ(p->name, want[i].name);
    EXPECT_EQ(p->colour, want[i].colour) << lines[i];
    EXPECT_EQ(p->time_mode, 0);
  }
}

TEST(SpotOverlay, FileIsReplacedSafely) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tvllink_file_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "tvlspots.dat").string();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "1 2 OLD !1\r\n", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(path, "3 4 NEW !2\r\n", &error)) << error;
  EXPECT_EQ(test::ReadAll(path), "3 4 NEW !2\r\n");
  // Nothing else is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // A directory that cannot be written: the old file stays, the reason is given.
  EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "x.dat").string(), "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(LineBuffer, LinesAndOverlongOnes) {
  LineBuffer b(16);
  EXPECT_EQ(b.Append("one\r\ntw"), (std::vector<std::string>{"one"}));
  EXPECT_EQ(b.Partial(), "tw");
  EXPECT_EQ(b.Append("o\nthree\n"), (std::vector<std::string>{"two", "three"}));
  // A megabyte without a newline: thrown away, never held; the next line comes through.
  const std::string flood(1 << 20, 'x');
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(b.Append(flood.substr(i * 1000, 1000)).empty());
  EXPECT_TRUE(b.Append(flood).empty());
  EXPECT_LE(b.Partial().size(), 16u);
  EXPECT_EQ(b.Append("tail\nlogin: "), std::vector<std::string>{});
  EXPECT_EQ(b.Partial(), "login: ");
  EXPECT_EQ(b.Dropped(), 4000u + flood.size() + 4);
  EXPECT_EQ(b.Append("K1ABC\n"), (std::vector<std::string>{"login: K1ABC"}));
  // Exactly the limit is a line.
  EXPECT_EQ(b.Append(std::string(16, 'y') + "\n"),
            (std::vector<std::string>{std::string(16, 'y')}));
}

TEST(Backoff, DoublesUpToTheLimitAndResets) {
  Backoff b(std::chrono::seconds(10));
  const long want[] = {1000, 2000, 4000, 8000, 10000, 10000};
  for (long w : want) EXPECT_EQ(b.Next().count(), w);
  b.Reset();
  EXPECT_EQ(b.Next().count(), 1000);
}

TEST(ParseEndpoint, Addresses) {
  const auto a = ParseEndpoint("127.0.0.1:2237");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->host, "127.0.0.1");
  EXPECT_EQ(a->port, 2237);
  const auto b = ParseEndpoint("[::1]:4533");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->host, "::1");
  ASSERT_TRUE(ParseEndpoint("dxc.example.org:7300"));
  for (const char* bad : {"127.0.0.1", ":2237", "host:0", "host:65536", "host:22x", "::1:4533",
                          "a b:1", "host;QUIT:1"}) {
    EXPECT_FALSE(ParseEndpoint(bad)) << bad;
  }
}

// The sender on a buffer this test claims as a clock would: lines are written only into an
// empty buffer, a waiting line of the same command is replaced, a line not taken in time is
// dropped, and nothing is written while no clock listens.
TEST(ClockSender, FollowsTheBufferProtocol) {
  const int32_t n = 31000 + ::getpid() % 1000;
  std::vector<std::string> log;
  ClockSender sender(
      n, [&](const std::string& s) { log.push_back(s); }, 200ms);
  auto now = Clock::now();
  EXPECT_TRUE(sender.Send("CALL K1AA"));
  sender.Step(now);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "clock: no clock listens on buffer " + std::to_string(n) + "; lines wait");

  commands::ExternalBuffer clock;
  ASSERT_EQ(commands::ClaimExternalBuffer(commands::ExternalBufferName(::geteuid(), n), clock),
            commands::BufferClaim::kClaimed);
  auto held = [&] {
    const int length = clock.memory[0];
    return std::string(reinterpret_cast<const char*>(clock.memory + 1), length);
  };
  EXPECT_TRUE(sender.Send("I @tvlspots.dat"));
  EXPECT_TRUE(sender.Send("CALL K1BB"));  // replaces the waiting CALL K1AA
  EXPECT_FALSE(sender.Send(std::string(161, 'A')));
  EXPECT_TRUE(sender.Send(std::string(160, 'A')));
  sender.Step(now);
  EXPECT_EQ(held(), "CALL K1BB");
  EXPECT_TRUE(sender.Send("CALL K1CC"));  // K1BB is in the buffer: this one waits behind
  sender.Step(now);
  EXPECT_EQ(held(), "CALL K1BB");  // not taken yet: nothing more is written
  clock.memory[0] = 0;             // the clock takes it
  sender.Step(now);
  sender.Step(now);
  EXPECT_EQ(held(), "I @tvlspots.dat");
  clock.memory[0] = 0;
  sender.Step(now);
  sender.Step(now);
  EXPECT_EQ(held().size(), 160u);
  sender.Step(now + 300ms);  // not taken in time: dropped
  EXPECT_NE(log.back().find("the clock did not take"), std::string::npos) << log.back();
  clock.memory[0] = 0;
  sender.Step(now + 300ms);
  EXPECT_EQ(held(), "CALL K1CC");
  clock.memory[0] = 0;
  sender.Step(now + 300ms);
  EXPECT_FALSE(sender.Busy());
  EXPECT_EQ(sender.Taken(), 3);
  commands::ReleaseExternalBuffer(clock);
}

}  // namespace
}  // namespace tvl::link
