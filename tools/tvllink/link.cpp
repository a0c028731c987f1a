/*
 * Runs the link's single-threaded loop: each pass first lets the clock sender, the settled DX
 * status, the cluster, the rotator and the overlay file advance on the current time, then polls
 * the UDP socket and the two TCP peers and hands each ready one to its handler. A status from the
 * digital-mode program is held in settling_ until it has stood for kSettle, then becomes a CALL
 * line for the clock and a bearing queued for the rotator. Cluster spots that get a position from
 * the prefix database go into spots_. StatusStep and OverlayStep share overlay_dirty_ and
 * next_refresh_, so the overlay file is rewritten and announced at most once per refresh interval.
 * Peer wraps each TCP connection with a non-blocking connect, a connect deadline and back-off
 * retries.
 */
#include "tvllink/link.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "projection/great_circle.h"
#include "radio/prefix_database.h"
#include "tvllink/clock_sender.h"
#include "tvllink/spot_line.h"
#include "tvllink/spot_overlay.h"
#include "tvllink/wsjtx_message.h"

namespace tvl::link {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using TimePoint = Clock::time_point;

// Longest cluster line kept; LineBuffer drops a longer one up to its newline.
constexpr size_t kClusterLineMax = 512;
constexpr size_t kRotatorLineMax = 256;
// A non-blocking connect still unfinished after this is failed by CheckConnectTime.
constexpr auto kConnectLimit = seconds(10);
// After a connect, the login goes out this much later unless a prompt triggers it sooner.
constexpr auto kLoginWait = seconds(3);
// A connection that stood longer than this before failing resets the back-off, so the next retry
// waits the shortest time again.
constexpr auto kStableConnection = seconds(60);
constexpr auto kSettle = milliseconds(700);  // a DX call typed key by key settles first

std::string Where(const Endpoint& e) {
  return e.host + ":" + std::to_string(e.port);
}

// Rounds to whole seconds for log lines: 2400 ms gives "2 s".
std::string Seconds(milliseconds ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f s", static_cast<double>(ms.count()) / 1000);
  return text;
}

// Takes kilohertz: 14074 gives "14.074 MHz"; callers divide hertz by 1000 first.
std::string Megahertz(double khz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f MHz", khz / 1000);
  return text;
}

// A TCP peer that is connected on demand and again after a failure, with back-off.
class Peer {
 public:
  Peer(std::string name, Endpoint where) : name_(std::move(name)), where_(std::move(where)) {}
  ~Peer() { Close(); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int fd() const { return fd_; }
  // fd_ is open during a connect attempt too; connecting_ separates the two states, so Run polls
  // for POLLOUT while connecting and POLLIN once connected.
  bool Connecting() const { return fd_ >= 0 && connecting_; }
  bool Connected() const { return fd_ >= 0 && !connecting_; }
  const std::string& name() const { return name_; }

  // Starts a connection when none stands and the back-off allows.
  void Connect(TimePoint now) {
    // Does nothing while a socket is open or before retry_at_, which Fail sets from the back-off.
    if (fd_ >= 0 || now < retry_at_) return;
    std::string error;
    fd_ = StartTcpConnect(where_, &error);
    if (fd_ < 0) {
      Fail(now, "cannot connect to " + Where(where_) + ": " + error);
      return;
    }
    connecting_ = true;
    deadline_ = now + kConnectLimit;
  }

  // A connection attempt that takes too long is given up.
  void CheckConnectTime(TimePoint now) {
    if (Connecting() && now > deadline_) Fail(now, "no connection to " + Where(where_));
  }

  // The socket became writable while connecting: true when the connection stands now.
  bool FinishConnect(TimePoint now) {
    // ConnectResult reads the socket's pending error; 0 means the non-blocking connect completed.
    const int why = ConnectResult(fd_);
    if (why != 0) {
      Fail(now, "cannot connect to " + Where(where_) + ": " + std::strerror(why));
      return false;
    }
    connecting_ = false;
    // Fail compares against this to decide whether the connection was stable enough to reset the
    // back-off.
    connected_at_ = now;
    LogLine(name_ + ": connected to " + Where(where_));
    return true;
  }

  // Reads what is there; false when the peer closed the connection or it failed.
  bool Read(std::string& bytes) {
    char buffer[4096];
    // At most 16 reads of 4 KiB per call, so one busy peer cannot hold up the loop; poll reports
    // the remaining data again on the next pass.
    for (int round = 0; round < 16; ++round) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n > 0) {
        bytes.append(buffer, static_cast<size_t>(n));
        continue;
      }
      // No data for now is not a failure; n == 0 (the peer closed) and every other error return
      // false.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
      return false;
    }
    return true;
  }

  // Closes the connection and waits before the next attempt.
  void Fail(TimePoint now, const std::string& why) {
    // Checked before Close clears fd_ and connecting_; a failed connect attempt never resets the
    // back-off, only a connection that lasted over kStableConnection.
    if (fd_ >= 0 && !connecting_ && now - connected_at_ > kStableConnection) backoff_.Reset();
    Close();
    // Next returns the current wait and doubles the following one up to its limit.
    const milliseconds wait = backoff_.Next();
    retry_at_ = now + wait;
    LogLine(name_ + ": " + why + "; again in " + Seconds(wait));
  }

  // Called on real traffic (a parsed spot, an "RPRT 0" answer), not on connect, so a peer that
  // accepts and then drops keeps backing off.
  void Succeeded() { backoff_.Reset(); }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connecting_ = false;
  }

 private:
  std::string name_;
  Endpoint where_;
  int fd_ = -1;
  bool connecting_ = false;
  TimePoint deadline_{};
  TimePoint retry_at_{};
  TimePoint connected_at_{};
  Backoff backoff_;
};

// Holds the options, the clock sender, the prefix database and the state of each source; Start
// must return true before Run is called.
class Link {
 public:
  explicit Link(const LinkOptions& o)
      : o_(o), sender_(o.extern_number, LogLine), spots_(o.max_spots, o.spot_age) {
    // A peer exists only for a source named in the options; every step and ready method tests
    // these pointers first.
    if (o.cluster) cluster_ = std::make_unique<Peer>("cluster", *o.cluster);
    if (o.rotator) rotator_ = std::make_unique<Peer>("rotator", *o.rotator);
  }
  ~Link() {
    if (udp_ >= 0) ::close(udp_);
  }

  bool Start();
  void Run(volatile std::sig_atomic_t* stop);

 private:
  std::string FilePath() const { return o_.dir + "/" + o_.file; }
  void LoadDatabase();
  std::optional<LatLon> EntityPosition(const std::string& call);

  void ReadDatagrams();
  void OnStatus(const WsjtxMessage& m);
  void StatusStep(TimePoint now);
  void OnQsoLogged(const WsjtxMessage& m);
  void Aim(const std::string& call, const LatLon& target, const char* from);

  void ClusterStep(TimePoint now);
  void ClusterReady(short revents, TimePoint now);
  void OnClusterLine(const std::string& line, TimePoint now);

  void RotatorStep(TimePoint now);
  void RotatorReady(short revents, TimePoint now);

  void OverlayStep(TimePoint now);
  bool WriteOverlay();

  LinkOptions o_;
  ClockSender sender_;
  radio::PrefixDatabase db_;
  int udp_ = -1;
  std::vector<uint8_t> datagram_ = std::vector<uint8_t>(65536);  // the largest UDP datagram

  // The digital-mode program.
  std::string last_raw_call_, last_raw_grid_;
  std::optional<WsjtxMessage> settling_;  // a new DX call or grid, not yet acted on
  TimePoint settling_since_{};
  std::string current_call_;  // the last call handed to the clock
  // Home from the latest valid DE grid; Aim uses it only when the options give no home.
  std::optional<LatLon> de_home_;
  // The DX station with a valid grid, drawn in the overlay; empty when the last settled status had
  // no valid grid.
  std::optional<WorkedStation> worked_;

  // The cluster.
  std::unique_ptr<Peer> cluster_;
  LineBuffer cluster_lines_{kClusterLineMax};
  // Reset for each new connection in ClusterReady, so every connection logs in once.
  bool login_sent_ = false;
  TimePoint login_at_{};
  SpotList spots_;

  // The overlay file.
  bool overlay_dirty_ = false;
  TimePoint next_refresh_{};

  // The rotator.
  std::unique_ptr<Peer> rotator_;
  LineBuffer rotator_lines_{kRotatorLineMax};
  struct Aiming {
    double azimuth = 0;
    std::string call;
  };
  // rotator_pending_ is the newest bearing not yet sent, replaced by a later Aim; rotator_sent_
  // awaits its answer until rotator_deadline_, and only one command is outstanding at a time.
  std::optional<Aiming> rotator_pending_, rotator_sent_;
  TimePoint rotator_deadline_{};
};

bool Link::Start() {
  // The database loads first; a missing one only leaves spots and entity bearings without
  // positions.
  LoadDatabase();
  if (o_.wsjtx) {
    std::string error;
    udp_ = OpenUdpListener(*o_.wsjtx, &error);
    if (udp_ < 0) {
      LogLine("wsjtx: cannot listen on " + Where(*o_.wsjtx) + ": " + error);
      // Only an address named on the command line makes the failure fatal; for the default one
      // udp_ stays -1 and Run never watches it.
      if (o_.wsjtx_given) return false;
      LogLine("wsjtx: the digital-mode link is off");
    } else {
      LogLine("wsjtx: listening on " + Where(*o_.wsjtx));
    }
  }
  return true;
}

void Link::LoadDatabase() {
  const std::string path = o_.hamdb.empty() ? o_.dir + "/tvlham.bin" : o_.hamdb;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // A missing file gives no bytes and fails is_open; a failed decode also resets db_ to its
  // default, so EntityPosition sees no loaded database.
  if (!in.is_open() || !radio::DecodePrefixDatabase(bytes, db_)) {
    LogLine("hamdb: no call-prefix database in " + path +
            ": spots cannot be placed and the rotator follows locators only");
    db_ = {};
    return;
  }
  LogLine("hamdb: " + std::to_string(db_.entities.size()) + " entities from " + path);
}

std::optional<LatLon> Link::EntityPosition(const std::string& call) {
  if (!db_.loaded) return std::nullopt;
  const radio::EntityRecord* e = radio::Entity(db_, radio::LookUpCall(db_, call));
  // An entity at exactly 0, 0 has no position (the panel draws no marker for it either).
  if (e == nullptr || (e->latitude_deg == 0 && e->longitude_deg == 0)) return std::nullopt;
  return LatLon{e->latitude_deg, e->longitude_deg};
}

void Link::ReadDatagrams() {
  // At most 64 datagrams per pass; on the non-blocking socket recv fails once the queue is empty,
  // which ends the batch.
  for (int round = 0; round < 64; ++round) {
    const ssize_t n = ::recv(udp_, datagram_.data(), datagram_.size(), 0);
    if (n < 0) return;
    // Undecodable datagrams are logged and skipped; decoded kinds other than Status and QSO Logged
    // are ignored.
    const WsjtxDecoded d = DecodeWsjtx({datagram_.data(), static_cast<size_t>(n)});
    if (!d.message) {
      LogLine("wsjtx: datagram of " + std::to_string(n) + " bytes ignored: " + d.error);
      continue;
    }
    if (d.message->kind == WsjtxKind::kStatus) OnStatus(*d.message);
    if (d.message->kind == WsjtxKind::kQsoLogged) OnQsoLogged(*d.message);
  }
}

void Link::OnStatus(const WsjtxMessage& m) {
  // A valid DE grid always updates de_home_; the log line appears only when it moves and no home
  // was given in the options.
  if (const auto de = CheckedLocator(m.de_grid)) {
    const LatLon home = LocatorCentre(*de);
    if (!o_.home &&
        (!de_home_ || de_home_->lat_deg != home.lat_deg || de_home_->lon_deg != home.lon_deg)) {
      LogLine("wsjtx: home taken from the DE grid " + *de);
    }
    de_home_ = home;
  }
  // Statuses come with every change of the program's state (and of the DX call field while
  // it is typed): a new DX call or grid is an event once it has stood for a moment.
  if (m.dx_call == last_raw_call_ && m.dx_grid == last_raw_grid_) return;
  last_raw_call_ = m.dx_call;
  last_raw_grid_ = m.dx_grid;
  // Only the newest changed status is kept and each change restarts the timer, so typing "K1A",
  // "K1AB", "K1ABC" ends in one event for "K1ABC".
  settling_ = m;
  settling_since_ = Clock::now();
}

void Link::StatusStep(TimePoint now) {
  // With kSettle at 700 ms, a status is acted on only after no new call or grid has come for that
  // long.
  if (!settling_ || now - settling_since_ < kSettle) return;
  const WsjtxMessage m = std::move(*settling_);
  settling_.reset();
  if (m.dx_call.empty()) return;  // the call was cleared: the clock keeps the last station
  const auto call = CheckedCall(m.dx_call);
  if (!call) {
    LogLine("wsjtx: DX call \"" + Printable(m.dx_call) + "\" refused: not a call sign");
    return;
  }
  std::optional<std::string> grid;
  if (!m.dx_grid.empty()) {
    grid = CheckedLocator(m.dx_grid);
    if (!grid) LogLine("wsjtx: DX grid \"" + Printable(m.dx_grid) + "\" refused: not a locator");
  }
  // Compared with the call the clock already has, so a call edited away and typed back unchanged
  // sends no second CALL.
  const bool new_call = *call != current_call_;
  std::optional<WorkedStation> worked;
  if (grid) worked = WorkedStation{*call, *grid, LocatorCentre(*grid)};
  // True when a worked station appears, disappears or has a different call or locator; the
  // position follows from the locator and need not be compared.
  const bool worked_changed =
      worked.has_value() != worked_.has_value() ||
      (worked && (worked->call != worked_->call || worked->locator != worked_->locator));
  worked_ = worked;
  if (worked_changed) overlay_dirty_ = true;
  if (new_call) {
    current_call_ = *call;
    std::string line = "CALL " + *call;
    // The station's place goes in with the same refresh of the clock.
    if (overlay_dirty_ && WriteOverlay()) {
      line += ";I @" + o_.file;
      overlay_dirty_ = false;
      next_refresh_ = Clock::now() + o_.refresh;
    }
    sender_.Send(line);
    LogLine("wsjtx: DX call " + *call + (grid ? " (" + *grid + ")" : std::string()) + " on " +
            Megahertz(static_cast<double>(m.frequency_hz) / 1000) + " " + Printable(m.mode, 12) +
            ": to the clock \"" + line + "\"");
  } else if (worked_changed && grid) {
    LogLine("wsjtx: DX grid " + *grid + " for " + *call);
  }
  // The rotator moves only for a new call or a newly valid grid.
  if (!new_call && !(worked_changed && grid)) return;
  // A valid grid gives the target; without one the entity's position from the prefix database is
  // used.
  if (grid) {
    Aim(*call, LocatorCentre(*grid), "locator");
  } else if (const auto at = EntityPosition(*call)) {
    Aim(*call, *at, "entity");
  } else if (rotator_) {
    LogLine("rotator: " + *call + " has no position");
  }
}

void Link::OnQsoLogged(const WsjtxMessage& m) {
  const auto call = CheckedCall(m.dx_call);
  if (!call) {
    LogLine("wsjtx: QSO logged with \"" + Printable(m.dx_call) + "\", not a call sign");
    return;
  }
  const auto grid = CheckedLocator(m.dx_grid);
  LogLine("wsjtx: QSO logged with " + *call + (grid ? " (" + *grid + ")" : std::string()) + " on " +
          Megahertz(static_cast<double>(m.frequency_hz) / 1000) + " " + Printable(m.mode, 12));
}

void Link::Aim(const std::string& call, const LatLon& target, const char* from) {
  if (!rotator_) return;
  // A home from the options takes precedence over the DE grid.
  const std::optional<LatLon> home = o_.home ? o_.home : de_home_;
  if (!home) {
    LogLine("rotator: no home position for " + call + " (give --home)");
    return;
  }
  const projection::GreatCircle gc =
      projection::great_circle(home->lat_deg, home->lon_deg, target.lat_deg, target.lon_deg);
  // One decimal; 360.0 after rounding is north.
  double az = std::round(gc.bearing_1_to_2 * 10) / 10;
  // For example a bearing of 359.97 rounds to 360.0 and becomes 0.0.
  if (az >= 360) az -= 360;
  // Only queued; RotatorStep sends it, and another Aim before then replaces it.
  rotator_pending_ = Aiming{az, call};
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", az);
  LogLine("rotator: " + call + " at " + text + " degrees (from its " + from + ")");
}

void Link::ClusterStep(TimePoint now) {
  if (!cluster_) return;
  cluster_->Connect(now);
  cluster_->CheckConnectTime(now);
  // Sent once per connection: kLoginWait after connecting, or at once when ClusterReady sees a
  // prompt and moves login_at_ to now.
  if (cluster_->Connected() && !login_sent_ && now >= login_at_) {
    // No prompt came: the node may be waiting without one.
    if (!SendAll(cluster_->fd(), o_.login + "\r\n")) {
      cluster_->Fail(now, "the connection failed");
      return;
    }
    login_sent_ = true;
    LogLine("cluster: logged in as " + o_.login);
  }
}

void Link::ClusterReady(short revents, TimePoint now) {
  if (cluster_->Connecting()) {
    // POLLERR and POLLHUP also end a connect; FinishConnect reads the outcome and fails the peer
    // on an error.
    if ((revents & (POLLOUT | POLLERR | POLLHUP)) != 0 && cluster_->FinishConnect(now)) {
      // A new connection starts with an empty line buffer and a fresh login timer.
      cluster_lines_.Clear();
      login_sent_ = false;
      login_at_ = now + kLoginWait;
    }
    return;
  }
  std::string bytes;
  const bool open = cluster_->Read(bytes);
  for (const std::string& line : cluster_lines_.Append(bytes)) OnClusterLine(line, now);
  if (!login_sent_) {
    // A prompt ends without a newline: "login: ", "Please enter your call: ".
    std::string prompt = cluster_lines_.Partial();
    for (char& c : prompt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A partial line holding "login" or "call" in any letter case sends the login now instead of
    // after kLoginWait.
    if (prompt.find("login") != std::string::npos || prompt.find("call") != std::string::npos) {
      login_at_ = now;
      ClusterStep(now);
    }
  }
  // Checked after the lines are handled, so data that arrived just before the close is still used.
  if (!open) cluster_->Fail(now, "the node closed the connection");
}

void Link::OnClusterLine(const std::string& line, TimePoint now) {
  const auto spot = ParseSpotLine(line);
  if (!spot) return;  // the node's other talk
  // Only a parsed spot counts as a sign of life for the back-off.
  cluster_->Succeeded();
  const std::string what = spot->call + " " + spot->frequency + " kHz (" +
                           std::string(BandName(spot->khz)) + ") from " +
                           Printable(spot->spotter, 20);
  const auto at = EntityPosition(spot->call);
  if (!at) {
    LogLine("cluster: " + what + ": no position, not shown");
    return;
  }
  // The time stored here is what Expire later measures the spot age against.
  spots_.Add({spot->call, spot->frequency, spot->khz, *at, now});
  overlay_dirty_ = true;
  LogLine("cluster: " + what);
}

void Link::RotatorStep(TimePoint now) {
  if (!rotator_) return;
  // An overdue answer is treated as a dead connection: the peer is closed and retried with
  // back-off, and the unanswered bearing is dropped.
  if (rotator_sent_ && now > rotator_deadline_) {
    rotator_->Fail(now, "no answer to the bearing for " + rotator_sent_->call + " in " +
                            Seconds(o_.rotator_timeout));
    rotator_sent_.reset();
  }
  // A rotator connection is opened only when a bearing waits to be sent.
  if (!rotator_pending_) return;
  rotator_->Connect(now);
  rotator_->CheckConnectTime(now);
  // The next command waits until the previous one is answered or timed out.
  if (!rotator_->Connected() || rotator_sent_) return;
  char command[48];
  // An azimuth of 45.3 gives "P 45.3 0\n".
  std::snprintf(command, sizeof command, "P %.1f 0\n", rotator_pending_->azimuth);
  if (!SendAll(rotator_->fd(), command)) {
    rotator_->Fail(now, "the connection failed");
    return;
  }
  rotator_sent_ = rotator_pending_;
  rotator_pending_.reset();
  rotator_deadline_ = now + o_.rotator_timeout;
}

void Link::RotatorReady(short revents, TimePoint now) {
  if (rotator_->Connecting()) {
    if ((revents & (POLLOUT | POLLERR | POLLHUP)) != 0 && rotator_->FinishConnect(now)) {
      rotator_lines_.Clear();
      // Sends a waiting bearing as soon as the connection stands instead of on the next pass.
      RotatorStep(now);
    }
    return;
  }
  std::string bytes;
  const bool open = rotator_->Read(bytes);
  for (const std::string& line : rotator_lines_.Append(bytes)) {
    // Lines that come while no command is outstanding are ignored.
    if (!rotator_sent_) continue;
    char az[16];
    std::snprintf(az, sizeof az, "%.1f", rotator_sent_->azimuth);
    // Only the exact line "RPRT 0" counts as done; any other answer is logged as refused but still
    // ends the wait.
    const bool ok = line == "RPRT 0";
    LogLine("rotator: P " + std::string(az) + " 0 for " + rotator_sent_->call + ": " +
            Printable(line, 40) + (ok ? " (done)" : " (refused)"));
    if (ok) rotator_->Succeeded();
    rotator_sent_.reset();
  }
  if (!open) {
    rotator_sent_.reset();
    rotator_->Fail(now, "rotctld closed the connection");
  }
}

bool Link::WriteOverlay() {
  std::string text;
  // Each overlay line ends in CR LF.
  for (const std::string& line : OverlayLines(spots_.spots(), worked_)) text += line + "\r\n";
  std::string error;
  if (!WriteFileAtomically(FilePath(), text, &error)) {
    LogLine("overlay: cannot write " + FilePath() + ": " + error);
    return false;
  }
  return true;
}

void Link::OverlayStep(TimePoint now) {
  // Expiry alone marks the file dirty, so aged spots vanish even when no new ones arrive.
  if (spots_.Expire(now)) overlay_dirty_ = true;
  if (!overlay_dirty_ || now < next_refresh_) return;
  // Flag and timer are updated before the write, so a failed write is tried again only after the
  // next change.
  overlay_dirty_ = false;
  next_refresh_ = now + o_.refresh;
  if (!WriteOverlay()) return;
  sender_.Send("I @" + o_.file);
  LogLine("overlay: " + std::to_string(spots_.spots().size()) + " spots" +
          (worked_ ? " and " + worked_->call : std::string()) + " in " + o_.file);
}

void Link::Run(volatile std::sig_atomic_t* stop) {
  while (*stop == 0) {
    const TimePoint now = Clock::now();
    // The steps run on every pass, a poll timeout included, so deadlines and queued work advance
    // without socket events.
    sender_.Step(now);
    StatusStep(now);
    ClusterStep(now);
    RotatorStep(now);
    OverlayStep(now);

    std::vector<pollfd> fds;
    enum Source { kUdp, kCluster, kRotator };
    std::vector<Source> sources;
    // fds and sources stay index-aligned; a closed socket (fd -1) is left out.
    auto watch = [&](int fd, bool connecting, Source s) {
      if (fd < 0) return;
      fds.push_back({fd, static_cast<short>(connecting ? POLLOUT : POLLIN), 0});
      sources.push_back(s);
    };
    watch(udp_, false, kUdp);
    if (cluster_) watch(cluster_->fd(), cluster_->Connecting(), kCluster);
    if (rotator_) watch(rotator_->fd(), rotator_->Connecting(), kRotator);
    // A line in the clock's buffer is watched closely; otherwise a second is fine enough for
    // every deadline (connection, login, answer, ageing, refresh).
    const int timeout_ms = sender_.Writing() ? 20 : 250;
    const int n = ::poll(fds.data(), fds.size(), timeout_ms);
    if (n <= 0) continue;  // a timeout, or a signal (checked at the top)
    // The time after poll returned, so deadlines set by the handlers count from the event.
    const TimePoint later = Clock::now();
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      switch (sources[i]) {
        case kUdp:
          ReadDatagrams();
          break;
        case kCluster:
          ClusterReady(fds[i].revents, later);
          break;
        case kRotator:
          RotatorReady(fds[i].revents, later);
          break;
      }
    }
  }
}

}  // namespace

// gmtime_r fills a local struct; the flush puts each line out at once, also when standard output
// is a pipe or a file.
void LogLine(const std::string& text) {
  const std::time_t t = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  std::printf("%02d:%02d:%02dZ %s\n", utc.tm_hour, utc.tm_min, utc.tm_sec, text.c_str());
  std::fflush(stdout);
}

// Returns 1 only when Start fails; otherwise runs until *stop is set and returns 0.
int RunLink(const LinkOptions& options, volatile std::sig_atomic_t* stop) {
  Link link(options);
  if (!link.Start()) return 1;
  link.Run(stop);
  LogLine("tvllink: stopped");
  return 0;
}

}  // namespace tvl::link
