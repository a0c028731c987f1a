#pragma once
// tvllink's loop: one thread, poll() with timeouts over the digital-mode program's UDP
// socket, the DX cluster's and the rotator's TCP connections; every event is one log line.
//
//   datagram --DecodeWsjtx--> DX call (checked) --> "CALL ..." --> ClockSender --> the clock
//                                     \--> bearing from home --> rotctld "P az 0"
//   cluster line --ParseSpotLine--> position (prefix database) --> SpotList
//       --> overlay file (atomic) --> "I @file" (at most once per refresh interval)

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>

#include "tvllink/checks.h"
#include "tvllink/net.h"

namespace tvl::link {

struct LinkOptions {
  int32_t extern_number = 0;
  std::optional<Endpoint> wsjtx;  // none: no digital-mode link
  bool wsjtx_given = false;       // named on the command line (a failure to listen is fatal)
  std::optional<Endpoint> cluster;
  std::string login;  // checked call sign
  std::optional<Endpoint> rotator;
  std::optional<LatLon> home;  // none: the DE grid of the digital-mode program
  std::string dir;             // the clock's working directory
  std::string file = "tvlspots.dat";
  std::string hamdb;  // empty: dir/tvlham.bin
  size_t max_spots = 30;
  std::chrono::milliseconds spot_age = std::chrono::minutes(15);
  std::chrono::milliseconds refresh = std::chrono::seconds(5);
  std::chrono::milliseconds rotator_timeout = std::chrono::seconds(5);
};

// Runs until `*stop` becomes non-zero (a signal handler sets it). Returns the exit code: 0
// after a stop, 1 when the link cannot start (a named UDP address that cannot be listened
// on).
int RunLink(const LinkOptions& options, volatile std::sig_atomic_t* stop);

// One log line on standard output: the UTC time of day and the text.
void LogLine(const std::string& text);

}  // namespace tvl::link
