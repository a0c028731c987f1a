/*
 * Wraps the socket calls the link needs: parsing HOST:PORT, opening a non-blocking UDP listener
 * that joins an IPv4 multicast group when the address is one, starting a non-blocking TCP connect
 * whose outcome ConnectResult reads once the socket is writable, and sending a whole line.
 * LineBuffer cuts a byte stream into lines across calls, and Backoff yields doubling waits.
 * Failures come back as -1 or false, with a reason in *error when one is given.
 */
#include "tvllink/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace tvl::link {

namespace {

// Reads errno as it stands, so it must be called before any other call can change it.
std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool IsMulticast(const std::string& host, in_addr* group) {
  in_addr a{};
  if (::inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
  const uint32_t h = ntohl(a.s_addr);
  if ((h >> 28) != 0xE) return false;
  *group = a;
  return true;
}

// The first address of a host (numeric or a name), or nullptr.
addrinfo* Resolve(const Endpoint& where, int type, std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = type;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(where.port);
  // The caller owns the returned list and must free it; only its first entry is used.
  const int rc = ::getaddrinfo(where.host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0) {
    if (error != nullptr) *error = where.host + ": " + ::gai_strerror(rc);
    return nullptr;
  }
  return found;
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(std::string_view text) {
  // Splits at the last colon: "[::1]:2237" gives host "::1" and port 2237, while "::1:2237" is
  // refused below.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address must be in brackets
  }
  unsigned value = 0;
  // The port must be all digits and within 1 to 65535: "0", "70000" and "22x" fail.
  const auto r = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || r.ec != std::errc() || r.ptr != port.data() + port.size() || value == 0 ||
      value > 65535) {
    return std::nullopt;
  }
  // Hosts are limited to letters, digits, ".", "-", ":" and "_"; names are resolved only when a
  // socket is opened.
  for (char c : host) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
          c == '_')) {
      return std::nullopt;
    }
  }
  return Endpoint{std::string(host), static_cast<uint16_t>(value)};
}

int OpenUdpListener(const Endpoint& where, std::string* error) {
  in_addr group{};
  const bool multicast = IsMulticast(where.host, &group);
  addrinfo* found = nullptr;
  if (!multicast) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // AI_PASSIVE lets an empty or wildcard host bind to every local address.
    hints.ai_flags = AI_PASSIVE;
    const std::string port = std::to_string(where.port);
    const int rc = ::getaddrinfo(where.host.c_str(), port.c_str(), &hints, &found);
    if (rc != 0) {
      if (error != nullptr) *error = where.host + ": " + ::gai_strerror(rc);
      return -1;
    }
  }
  // Multicast listening is IPv4 only; otherwise the family of the first resolved address decides.
  const int family = multicast ? AF_INET : found->ai_family;
  const int fd = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error != nullptr) *error = Reason("socket");
    if (found != nullptr) ::freeaddrinfo(found);
    return -1;
  }
  int rc = 0;
  if (multicast) {
    // Other listeners (a logger, a second map) share the group and the port. A unicast
    // port is not shared: the datagrams would go to only one of the listeners.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    // A multicast member binds to any address on the port and receives the group's datagrams
    // through the membership joined below.
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(where.port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    rc = ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
    if (rc == 0) {
      ip_mreq join{};
      join.imr_multiaddr = group;
      join.imr_interface.s_addr = htonl(INADDR_ANY);
      rc = ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join);
      if (rc != 0 && error != nullptr) *error = Reason("joining the multicast group");
    } else if (error != nullptr) {
      *error = Reason("bind");
    }
  } else {
    rc = ::bind(fd, found->ai_addr, found->ai_addrlen);
    if (rc != 0 && error != nullptr) *error = Reason("bind");
    ::freeaddrinfo(found);
  }
  if (rc != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int StartTcpConnect(const Endpoint& where, std::string* error) {
  addrinfo* found = Resolve(where, SOCK_STREAM, error);
  if (found == nullptr) return -1;
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error != nullptr) *error = Reason("socket");
    ::freeaddrinfo(found);
    return -1;
  }
  const int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
  // Saved at once because freeaddrinfo may change errno before it is reported.
  const int why = errno;
  ::freeaddrinfo(found);
  // EINPROGRESS is the normal answer of a non-blocking connect; the result is read later through
  // ConnectResult.
  if (rc != 0 && why != EINPROGRESS) {
    errno = why;
    if (error != nullptr) *error = Reason("connect");
    ::close(fd);
    return -1;
  }
  return fd;
}

int ConnectResult(int fd) {
  int why = 0;
  socklen_t size = sizeof why;
  // When getsockopt itself fails, its errno is returned as the connect error.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &why, &size) != 0) return errno;
  return why;
}

bool SendAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // Partial sends loop until everything is written; MSG_NOSIGNAL turns a closed peer into an
    // error instead of a signal.
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // a full socket buffer for a line of a few bytes means a dead peer
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Splits at "\n" and drops one trailing "\r"; text after the last newline stays in partial_ for
// the next call. A line longer than max_ is counted in dropped_ and skipped up to its newline:
// with max_ 512 a 600-byte line gives nothing, and the line after it comes out whole.
std::vector<std::string> LineBuffer::Append(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const size_t nl = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, nl);
    if (skipping_) {
      dropped_ += piece.size();
    } else if (partial_.size() + piece.size() > max_) {
      dropped_ += partial_.size() + piece.size();
      partial_.clear();
      skipping_ = true;
    } else {
      partial_.append(piece);
    }
    if (nl == std::string_view::npos) break;
    if (!skipping_) {
      if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
      lines.push_back(std::move(partial_));
    }
    // Clears the moved-from string and ends any skip, so each line starts fresh.
    partial_.clear();
    skipping_ = false;
    bytes.remove_prefix(nl + 1);
  }
  return lines;
}

// Returns the current wait and doubles the next up to max_: starting at 1 s with a 60 s cap gives
// 1, 2, 4, 8, 16, 32, 60, 60.
std::chrono::milliseconds Backoff::Next() {
  const auto now = next_;
  next_ = std::min(max_, next_ * 2);
  return now;
}

}  // namespace tvl::link
