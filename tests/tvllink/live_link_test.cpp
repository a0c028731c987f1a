// tvllink end to end, against a running headless clock (in this process, with its external
// buffer claimed as the real program claims it) and fake peers on local sockets: a status
// datagram built byte by byte changes the clock's call and the needle appears; a fake
// cluster's spots land in the overlay file, which the clock shows and which ages them out; a
// fake rotctld is turned to the bearing the panel shows. Calls and comments holding ";QUIT"
// change nothing in the clock.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/stop.h"
#include "core/system.h"
#include "platform/frame_render.h"
#include "platform/png_image.h"
#include "projection/great_circle.h"
#include "radio/database_writer.h"
#include "radio/station_panel.h"
#include "support/clock_run.h"
#include "support/shell.h"
#include "tvllink/datagram_builder.h"
#include "video/present.h"

namespace tvl::link {
namespace {

using namespace std::chrono_literals;
using test::ClockRun;

const std::string kTvllink = std::string(TVL_BINARY_DIR) + "/tools/tvllink/tvllink";

// A little prefix database: the USA, Japan and Germany.
std::vector<uint8_t> Database() {
  radio::DatabaseTexts t;
  auto entity = [](const char* pattern, float lat, float lon, const char* area) {
    radio::EntityText e;
    e.pattern = pattern;
    e.latitude_deg = lat;
    e.longitude_deg = lon;
    e.zone = "GMT";
    e.cq = "5";
    e.itu = "8";
    e.continent = "NA";
    e.dxcc = pattern;
    e.area = area;
    return e;
  };
  t.entities = {entity("DL*", 51, 10, "Germany"), entity("JA*", 36.4f, 138.38f, "Japan"),
                entity("K*", 37.53f, -91.67f, "United States")};
  return radio::EncodeDatabase(t);
}

class Child {
 public:
  Child(const std::vector<std::string>& args, const std::string& log) : log_(log) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Child() { Stop(); }
  // Ends it as systemd would (SIGTERM); its exit code.
  int Stop() {
    if (pid_ <= 0) return code_;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }
  std::string Log() const { return test::ReadAll(log_); }

 private:
  std::string log_;
  pid_t pid_ = -1;
  int code_ = -1;
};

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A socket bound to a free loopback port (listening for TCP); its port.
int BoundSocket(int type, uint16_t* port) {
  const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK, 0);
  sockaddr_in a = Loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (type == SOCK_STREAM) ::listen(fd, 4);
  socklen_t size = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  *port = ntohs(a.sin_port);
  return fd;
}

uint16_t FreeUdpPort() {
  uint16_t port = 0;
  ::close(BoundSocket(SOCK_DGRAM, &port));
  return port;
}

void SendDatagram(uint16_t port, const std::vector<uint8_t>& bytes) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in to = Loopback(port);
  ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  ::close(fd);
}

std::string ReadSome(int fd) {
  std::string got;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) got.append(buffer, n);
  return got;
}

using Planes = std::array<std::vector<uint8_t>, 4>;

// The colour of a pixel of the frame buffer (bit k from plane k).
int Colour(const System& sys, const Planes& planes, int x, int y) {
  int c = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t b = planes[plane][sys.video.RowOffset[y] + x / 8];
    c |= ((b >> (7 - (x & 7))) & 1) << plane;
  }
  return c;
}

class LiveLink : public ::testing::Test {
 protected:
  void SetUp() override {
    number_ = 32000 + ::getpid() % 1000;
    run_ = std::make_unique<ClockRun>(test::UtcInstant(2026, 3, 20, 12, 0));
    run_->WriteMap(1, test::MakeMapBytes(test::EquiAzimuthalSpec(1)));
    run_->WriteFile("tvl1.dat", {"51.5N 0.1W London"});
    const std::vector<uint8_t> db = Database();
    std::ofstream((run_->dir() / "tvlham.bin").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(db.data()), static_cast<std::streamsize>(db.size()));
    run_->Start({"HAMDB tvlham.bin", "HAM", "CITY", "EXTERN" + std::to_string(number_)});
    Passes(2);
  }

  System& sys() { return run_->sys(); }

  void Passes(int n) {
    try {
      run_->Passes(n);
    } catch (const base::StopSignal& stop) {
      stopped_ = stop.code;
    }
  }

  // Runs the clock (and `each`) until `done` or the time limit.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit,
                const std::function<void()>& each = {}) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until && stopped_ == 0) {
      Passes(1);
      if (each) each();
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  std::unique_ptr<Child> StartLink(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {kTvllink, "--extern",           std::to_string(number_),
                                     "--dir",  run_->dir().string(), "--refresh",
                                     "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<Child>(args, (run_->dir() / "tvllink.log").string());
  }

  int32_t number_ = 0;
  int stopped_ = 0;  // the clock's stop code, should a command have ended it
  std::unique_ptr<ClockRun> run_;
};

TEST_F(LiveLink, StatusDatagramSetsTheCallAndTheNeedleShows) {
  const uint16_t port = FreeUdpPort();
  auto link = StartLink({"--wsjtx", "127.0.0.1:" + std::to_string(port)});
  const Planes before = sys().video.planes;
  // Sent again every half second until the clock has it (tvllink may not listen yet).
  auto last = std::chrono::steady_clock::now() - 1s;
  auto resend = [&](const std::vector<uint8_t>& datagram) {
    return [&, datagram] {
      if (std::chrono::steady_clock::now() - last < 500ms) return;
      last = std::chrono::steady_clock::now();
      SendDatagram(port, datagram);
    };
  };
  // The call typed key by key, as the program reports its DX call field: only the whole
  // call reaches the clock, once it has stood for a moment.
  bool typed = false;
  auto send = resend(test::StatusDatagram("ja1xyz", ""));
  ASSERT_TRUE(RunUntil([&] { return sys().radio.call_sign == "JA1XYZ"; }, 20s,
                       [&] {
                         if (!typed && link->Log().find("listening") != std::string::npos) {
                           for (const char* part : {"JA1", "JA1X", "JA1XY"}) {
                             SendDatagram(port, test::StatusDatagram(part, ""));
                           }
                           typed = true;
                           last = std::chrono::steady_clock::now();
                         }
                         if (typed) send();
                       }))
      << link->Log();
  for (const char* part : {"\"CALL JA1\"", "\"CALL JA1X\"", "\"CALL JA1XY\""}) {
    EXPECT_EQ(link->Log().find(part), std::string::npos) << link->Log();
  }
  Passes(3);
  EXPECT_EQ(stopped_, 0);
  const radio::MarkerState& m = sys().radio.marker;
  ASSERT_TRUE(m.drawn);
  // The needle: colour 7 (day or night) from the centre to the station.
  const auto& ps = sys().proj.current;
  auto sevens = [&](const Planes& planes) {
    int n = 0;
    for (int i = 2; i <= 8; ++i) {
      const int x = ps.equi_azimuthal.cx + (m.x - ps.equi_azimuthal.cx) * i / 10;
      const int y = ps.equi_azimuthal.cy + (m.y - ps.equi_azimuthal.cy) * i / 10;
      bool seven = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) seven |= (Colour(sys(), planes, x + dx, y + dy) & 7) == 7;
      }
      n += seven;
    }
    return n;
  };
  EXPECT_EQ(sevens(sys().video.planes), 7);
  EXPECT_LE(sevens(before), 1);  // it was not there before the call came
  // The snapshot, as --snapshot writes it, kept in the build tree for a look.
  platform::WritePng(std::string(TVL_BINARY_DIR) + "/tests/tvllink_needle.png",
                     platform::RenderFrame(video::MakeFrame(sys().video, nullptr)));
  EXPECT_NE(link->Log().find("on 14.074 MHz FT8: to the clock \"CALL JA1XYZ\""), std::string::npos)
      << link->Log();

  // Calls that would smuggle in a command: refused by tvllink, nothing changes in the clock.
  for (const char* bad : {"K1ABC;QUIT", "K1ABC QUIT", "K1ABC{;QUIT"}) {
    ASSERT_TRUE(RunUntil(
        [&] { return link->Log().find(std::string("DX call \"") + bad) != std::string::npos; }, 20s,
        resend(test::StatusDatagram(bad, ""))))
        << link->Log();
    Passes(3);
    EXPECT_EQ(stopped_, 0) << bad;
    EXPECT_EQ(sys().radio.call_sign, "JA1XYZ") << bad;
  }
  EXPECT_EQ(link->Stop(), 0);
  EXPECT_NE(link->Log().find("\"K1ABC;QUIT\" refused: not a call sign"), std::string::npos);
}

// The digital-mode program sends to a multicast group (so that other programs hear it too):
// tvllink joins the group.
TEST_F(LiveLink, StatusFromAMulticastGroup) {
  const uint16_t port = FreeUdpPort();
  const std::string group = "239.255.0.1";
  auto link = StartLink({"--wsjtx", group + ":" + std::to_string(port)});
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to = Loopback(port);
  ::inet_pton(AF_INET, group.c_str(), &to.sin_addr);
  const std::vector<uint8_t> datagram = test::StatusDatagram("DL1ABC", "");
  if (::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to) < 0) {
    ::close(fd);
    GTEST_SKIP() << "this machine sends no multicast datagrams";
  }
  auto last = std::chrono::steady_clock::now();
  EXPECT_TRUE(RunUntil([&] { return sys().radio.call_sign == "DL1ABC"; }, 20s,
                       [&] {
                         if (std::chrono::steady_clock::now() - last < 500ms) return;
                         last = std::chrono::steady_clock::now();
                         ::sendto(fd, datagram.data(), datagram.size(), 0,
                                  reinterpret_cast<sockaddr*>(&to), sizeof to);
                       }))
      << link->Log();
  ::close(fd);
  EXPECT_EQ(link->Stop(), 0);
}

TEST_F(LiveLink, RotatorTurnsToThePanelsBearing) {
  const uint16_t port = FreeUdpPort();
  uint16_t rot_port = 0;
  const int listener = BoundSocket(SOCK_STREAM, &rot_port);
  auto link = StartLink({"--wsjtx", "127.0.0.1:" + std::to_string(port), "--rotator",
                         "127.0.0.1:" + std::to_string(rot_port), "--home", "51.5,0",
                         "--rotator-wait", "1"});
  int peer = -1;
  std::string received;
  bool answer = true;
  auto serve = [&] {
    // tvllink connects again after giving up on an answer: the newest connection counts.
    if (const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK); fd >= 0) {
      if (peer >= 0) ::close(peer);
      peer = fd;
    }
    if (peer < 0) return;
    const std::string got = ReadSome(peer);
    received += got;
    if (!got.empty() && answer) ::send(peer, "RPRT 0\n", 7, MSG_NOSIGNAL);
  };
  auto last = std::chrono::steady_clock::now() - 1s;
  auto send_status = [&](const char* call, const char* grid = "") {
    return [&, call, grid] {
      serve();
      if (std::chrono::steady_clock::now() - last < 500ms) return;
      last = std::chrono::steady_clock::now();
      SendDatagram(port, test::StatusDatagram(call, grid));
    };
  };
  ASSERT_TRUE(
      RunUntil([&] { return received.find('\n') != std::string::npos; }, 20s, send_status("K1ABC")))
      << link->Log();
  // The bearing the panel shows on line 13 ("to:" short and long path, whole degrees).
  Passes(2);
  radio::StationFacts f;
  f.call = sys().radio.call_sign;
  f.entity = sys().radio.entity;
  f.centre_lat_deg = sys().proj.current.equi_azimuthal.lat0_deg;
  f.centre_lon_deg = sys().proj.current.equi_azimuthal.long0_deg;
  const radio::PanelText lines = radio::BuildStationLines(f, sys().radio.database);
  ASSERT_EQ(lines[12].substr(0, 4), "to: ") << lines[12];
  const int panel = std::stoi(lines[12].substr(4, 5));
  double az = -1, el = -1;
  ASSERT_EQ(std::sscanf(received.c_str(), "P %lf %lf\n", &az, &el), 2) << received;
  EXPECT_EQ(el, 0);
  EXPECT_EQ(std::lround(az), panel) << received << " / " << lines[12];
  ASSERT_TRUE(
      RunUntil([&] { return link->Log().find("RPRT 0 (done)") != std::string::npos; }, 10s, serve))
      << link->Log();

  // A rotator that never answers: given up after the wait, tried again later.
  answer = false;
  received.clear();
  ASSERT_TRUE(RunUntil(
      [&] { return link->Log().find("no answer to the bearing for DL1ABC") != std::string::npos; },
      20s, send_status("DL1ABC")))
      << link->Log();
  EXPECT_NE(received.find("P "), std::string::npos);

  // With a DX grid the rotator turns to the locator, and the station's place at its locator
  // goes into the overlay file; the clock's call still comes from the call alone.
  answer = true;
  received.clear();
  ASSERT_TRUE(RunUntil([&] { return received.find('\n') != std::string::npos; }, 20s,
                       send_status("JA1XYZ", "PM95")))
      << link->Log();
  ASSERT_EQ(std::sscanf(received.c_str(), "P %lf %lf\n", &az, &el), 2) << received;
  const double want = projection::great_circle(51.5, 0, 35.5, 139).bearing_1_to_2;
  EXPECT_NEAR(az, want, 0.051) << received;
  ASSERT_TRUE(RunUntil([&] { return sys().radio.call_sign == "JA1XYZ"; }, 20s, serve));
  EXPECT_NE(test::ReadAll(run_->dir() / "tvlspots.dat").find("35.50 139.00 JA1XYZ PM95 !15\r\n"),
            std::string::npos);
  EXPECT_EQ(stopped_, 0);
  EXPECT_EQ(link->Stop(), 0);
  if (peer >= 0) ::close(peer);
  ::close(listener);
}

TEST_F(LiveLink, ClusterSpotsBecomeTheOverlayAndAgeOut) {
  uint16_t port = 0;
  const int listener = BoundSocket(SOCK_STREAM, &port);
  auto link = StartLink({"--no-wsjtx", "--cluster", "127.0.0.1:" + std::to_string(port), "--login",
                         "g4abc", "--spot-age", "0.25"});
  std::vector<int> peers;
  std::string login;
  int stage = 0;
  auto serve = [&] {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (fd >= 0) {
      peers.push_back(fd);
      ::send(fd, "Welcome to the node\r\nlogin: ", 28, MSG_NOSIGNAL);
    }
    if (peers.empty()) return;
    login += ReadSome(peers.back());
    if (stage == 0 && login.find("\r\n") != std::string::npos) {
      stage = 1;
      std::string lines =
          "Hello G4ABC\r\n"
          "DX de W3LPL:     14025.0  K1ABC        CW 599                         1234Z\r\n"
          "DX de DL1XX:      7074.0  JA1XYZ       FT8 ;QUIT {x}                  1235Z\r\n"
          "DX de W3LPL:     14025.0  VK2ABC       no entity in the database      1236Z\r\n"
          "DX de W3LPL:     21025.0  K1ABC;QUIT   refused call                   1236Z\r\n";
      lines += std::string(1 << 20, 'x');  // a megabyte without a newline
      lines +=
          "\r\nDX de G4XYZ:     28074.0  DL1ABC       FT8                            1237Z\r\n";
      size_t sent = 0;
      while (sent < lines.size()) {
        const ssize_t n =
            ::send(peers.back(), lines.data() + sent, lines.size() - sent, MSG_NOSIGNAL);
        if (n > 0) sent += static_cast<size_t>(n);
        Passes(1);
      }
    }
  };
  const std::string file = (run_->dir() / "tvlspots.dat").string();
  auto spots_in_file = [&] {
    const std::string text = test::ReadAll(file);
    return std::count(text.begin(), text.end(), '\n');
  };
  ASSERT_TRUE(RunUntil([&] { return spots_in_file() == 3; }, 30s, serve)) << link->Log();
  EXPECT_EQ(login.substr(0, 7), "G4ABC\r\n");
  const std::string text = test::ReadAll(file);
  EXPECT_NE(text.find("37.53 -91.67 K1ABC 14025.0 !11\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("36.40 138.38 JA1XYZ 7074.0 !14\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("51.00 10.00 DL1ABC 28074.0 !0\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("QUIT"), std::string::npos) << text;
  // The clock shows the file as its extra overlay: the spots' labels in their band colours.
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto& t = sys().overlay.label_table;
        int coloured = 0;
        for (int i = 1; i <= t.LabelCount; ++i) coloured += t.labels[i].colour == 14;
        return sys().overlay.extra_overlay_file == "tvlspots.dat" && coloured == 1;
      },
      20s, serve));
  platform::WritePng(std::string(TVL_BINARY_DIR) + "/tests/tvllink_spots.png",
                     platform::RenderFrame(video::MakeFrame(sys().video, nullptr)));
  EXPECT_EQ(stopped_, 0);
  EXPECT_EQ(sys().radio.call_sign, "");
  EXPECT_NE(link->Log().find("VK2ABC 14025.0 kHz (20m) from W3LPL: no position, not shown"),
            std::string::npos);

  // A dropped connection is tried again, with the login again.
  ::close(peers.back());
  login.clear();
  stage = 2;
  ASSERT_TRUE(RunUntil([&] { return peers.size() == 2 && login == "G4ABC\r\n"; }, 20s, serve))
      << link->Log();
  EXPECT_NE(link->Log().find("cluster: the node closed the connection; again in 1 s"),
            std::string::npos)
      << link->Log();

  // Fifteen seconds on, every spot has aged out of the file.
  ASSERT_TRUE(RunUntil([&] { return spots_in_file() == 0; }, 30s, serve)) << link->Log();
  EXPECT_EQ(stopped_, 0);
  EXPECT_EQ(link->Stop(), 0);
  for (int fd : peers) ::close(fd);
  ::close(listener);
}

// Bad usage ends with code 2 and says why; a named UDP address that is taken, with code 1.
TEST(TvllinkProgram, UsageAndStartFailures) {
  uint16_t port = 0;
  const int taken = BoundSocket(SOCK_DGRAM, &port);
  const struct {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"", 2, "tvllink: --extern N is required"},
      {"--extern x", 2, "tvllink: --extern: not a whole number"},
      {"--extern 7 --cluster localhost:7300", 2, "tvllink: --cluster needs --login CALL"},
      {"--extern 7 --cluster localhost:7300 --login 'K1ABC;QUIT'", 2,
       "tvllink: --login: not a call sign: K1ABC;QUIT"},
      {"--extern 7 --wsjtx 127.0.0.1", 2, "tvllink: --wsjtx: not HOST:PORT: 127.0.0.1"},
      {"--extern 7 --home 91,0", 2, "tvllink: --home: neither a locator nor LAT,LON: 91,0"},
      {"--extern 7 --file ../x.dat", 2, "tvllink: --file: not a plain file name: ../x.dat"},
      {"--extern 7 --spots 0", 2, "tvllink: --spots: 1 to 200"},
      {"--extern 7 --bogus 1", 2, "tvllink: unknown option --bogus"},
      {"--extern 7 --dir /nonexistent --wsjtx 127.0.0.1:" + std::to_string(port), 1,
       "wsjtx: cannot listen on 127.0.0.1:" + std::to_string(port) + ": bind: "},
  };
  for (const auto& c : cases) {
    const test::ShellResult r = test::RunShell(kTvllink + " " + c.args + " 2>&1");
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
  ::close(taken);
  const test::ShellResult help = test::RunShell(kTvllink + " --help");
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--extern", "--wsjtx", "--no-wsjtx", "--cluster", "--login",
                             "--rotator", "--home", "--dir", "--file", "--hamdb", "--spots",
                             "--spot-age", "--refresh", "--rotator-wait", "The DX grid"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace tvl::link
