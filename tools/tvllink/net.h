#pragma once
// Sockets for tvllink's single-threaded poll() loop: host:port addresses, a UDP socket for
// the digital-mode program (a multicast group joined when the address is one), non-blocking
// TCP connections, a bounded line buffer and a retry back-off.

#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvl::link {

struct Endpoint {
  std::string host;
  uint16_t port = 0;
};

// "HOST:PORT" with a port of 1..65535 (a host name, an IPv4 address or "[v6]").
std::optional<Endpoint> ParseEndpoint(std::string_view text);

// A UDP socket bound to the endpoint's port; when its host is an IPv4 multicast address
// (224.0.0.0 to 239.255.255.255) the socket listens on every interface and joins the group,
// otherwise it is bound to the host's address. -1 with `error` set when it fails.
int OpenUdpListener(const Endpoint& where, std::string* error);

// Starts a non-blocking TCP connection; -1 with `error` when it cannot even start.
int StartTcpConnect(const Endpoint& where, std::string* error);
// After the socket became writable: 0 when the connection stands, else the errno.
int ConnectResult(int fd);

// Sends all of `text` on a connected socket (which is writable; small texts only). False
// when the connection failed.
bool SendAll(int fd, std::string_view text);

// Cuts a byte stream into lines of at most `max` bytes (CR LF or LF; the CR is dropped). A
// line that grows past `max` without a newline is thrown away up to its newline, however
// long it is: the buffer never holds more than `max` bytes.
class LineBuffer {
 public:
  explicit LineBuffer(size_t max) : max_(max) {}
  // Appends bytes; returns the lines completed by them.
  std::vector<std::string> Append(std::string_view bytes);
  // The text since the last newline (a prompt such as "login: ").
  const std::string& Partial() const { return partial_; }
  // Bytes thrown away as parts of overlong lines, in all.
  uint64_t Dropped() const { return dropped_; }
  void Clear() {
    partial_.clear();
    skipping_ = false;
  }

 private:
  size_t max_;
  std::string partial_;
  bool skipping_ = false;
  uint64_t dropped_ = 0;
};

// Waits between attempts to reach a peer: 1 s after the first failure, doubled after each
// further one, at most `max`; Reset after a success.
class Backoff {
 public:
  explicit Backoff(std::chrono::seconds max = std::chrono::seconds(60)) : max_(max) {}
  std::chrono::milliseconds Next();
  void Reset() { next_ = std::chrono::seconds(1); }

 private:
  std::chrono::milliseconds max_;
  std::chrono::milliseconds next_ = std::chrono::seconds(1);
};

}  // namespace tvl::link
