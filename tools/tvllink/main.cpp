// tvllink: follows a digital-mode program (WSJT-X, JTDX), a DX cluster and a rotator, and
// drives a running map clock through its external command buffer. See --help and README.md.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tvllink/checks.h"
#include "tvllink/link.h"

namespace {

using tvl::link::LinkOptions;

// Written only by OnSignal and read by Run at the top of each pass.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
  g_stop = 1;
}

constexpr const char* kUsage =
    "usage: tvllink --extern N [--wsjtx ADDR:PORT | --no-wsjtx] [--cluster HOST:PORT --login "
    "CALL]\n"
    "               [--rotator HOST:PORT] [--home LOCATOR|LAT,LON] [options]\n";

constexpr const char* kHelp =
    "Drives a running Tervalin clock (started with EXTERN N, e.g. \"tervalin EXTERN7 HAM\")\n"
    "through its external command buffer from three live sources. One log line per event.\n"
    "\n"
    "  --extern N            the clock's external buffer number (required)\n"
    "  --wsjtx ADDR:PORT     where WSJT-X or JTDX sends its UDP messages (default\n"
    "                        127.0.0.1:2237; a multicast address such as 239.255.0.1:2237\n"
    "                        joins that group). A new DX call in a Status message (once\n"
    "                        it has stood for 0.7 s) becomes CALL <call>: the station\n"
    "                        panel of an azimuthal map with HAM\n"
    "                        shows it with its needle. QSO Logged messages are logged.\n"
    "  --no-wsjtx            no digital-mode link\n"
    "  --cluster HOST:PORT   a DX cluster node (telnet); --login CALL is the call to log in\n"
    "                        with. The last spots become places of the overlay file, each\n"
    "                        labelled \"call frequency\" and coloured by band; a lost\n"
    "                        connection is tried again after 1, 2, 4 ... 60 s. The clock\n"
    "                        is asked (I @FILE) to draw the file over the map it shows,\n"
    "                        when that map has an overlay file (tvl<N>.DAT or tervalin.dat).\n"
    "  --rotator HOST:PORT   a Hamlib rotctld: each new DX call turns it to the short-path\n"
    "                        bearing (P <az> 0) from --home; its answer is logged.\n"
    "  --home LOC|LAT,LON    your station: a Maidenhead locator or decimal degrees (north\n"
    "                        and east positive). Without it the DE grid that WSJT-X sends\n"
    "                        is used. Give the centre of your azimuthal map, and the\n"
    "                        rotator's bearing is the one the panel shows.\n"
    "\n"
    "The DX grid. The clock's panel, marker and needle always come from the call-prefix\n"
    "database (CALL is the clock's only word for a station). When WSJT-X also sends a valid\n"
    "DX grid (4, 6 or 8 characters), tvllink puts the station at the centre of that locator\n"
    "square into the overlay file (labelled \"call locator\", colour 15) and turns the rotator\n"
    "to the locator, which is more precise than the entity's centre; without a grid the\n"
    "rotator gets the entity's bearing, the same as the panel's \"to:\" line.\n"
    "\n"
    "Other options:\n"
    "  --dir DIR             the clock's data directory, where the overlay file is written\n"
    "                        (default $TERVALIN, else $XDG_DATA_HOME/tervalin or\n"
    "                        ~/.local/share/tervalin)\n"
    "  --file NAME           the overlay file's name in DIR (default tvlspots.dat; at most 30\n"
    "                        characters of letters, digits, \".\", \"_\" and \"-\")\n"
    "  --hamdb FILE          the call-prefix database (default DIR/tvlham.bin)\n"
    "  --spots N             spots kept (default 30, 1..200)\n"
    "  --spot-age MINUTES    a spot goes after this long (default 15; decimals allowed)\n"
    "  --refresh SECONDS     the clock redraws the overlay at most this often (default 5)\n"
    "  --rotator-wait SECONDS  how long rotctld may take to answer (default 5); without an\n"
    "                        answer the connection is closed and made again later\n"
    "  --help                this text\n"
    "\n"
    "Only checked call signs, locators and numbers reach the clock; a comment or a call\n"
    "holding \";\" or a blank never becomes a command. Exit codes: 0 after SIGINT or SIGTERM,\n"
    "1 when a named UDP address cannot be listened on, 2 for bad usage.\n";

// Prints the reason and the usage to standard error and returns exit code 2 for main to return.
int Usage(const std::string& why) {
  std::fprintf(stderr, "tvllink: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// The whole text must parse: "5" and "0.5" pass, "5s" fails because end stops before the
// terminator; v == v is false only for NaN, so "nan" is refused.
std::optional<double> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !(v == v)) return std::nullopt;
  return v;
}

// At most 30 characters of letters, digits, ".", "_" and "-", not starting with a dot:
// "spots-1.dat" passes, ".hidden" and "a/b" fail, so the name cannot leave the directory.
bool PlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 30 || name.front() == '.') return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-')) {
      return false;
    }
  }
  return true;
}

// Only absolute paths from the environment count; with HOME unset the path is taken relative to
// the current directory.
std::string DefaultDir() {
  if (const char* t = std::getenv("TERVALIN"); t != nullptr && *t == '/') return t;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x != nullptr && *x == '/') {
    return std::string(x) + "/tervalin";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/share/tervalin";
}

}  // namespace

int main(int argc, char** argv) {
  LinkOptions o;
  // The default listener; --wsjtx replaces it and --no-wsjtx removes it.
  o.wsjtx = tvl::link::Endpoint{"127.0.0.1", 2237};
  bool have_extern = false, no_wsjtx = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool has_value = false;
    // "--name=value" splits at the first "="; otherwise the next argument is the value, so
    // "--spots=10" and "--spots 10" are the same.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      has_value = true;
    }
    // --help and --no-wsjtx are the only options that take no value.
    if (arg == "--help") {
      std::printf("%s\n%s", kUsage, kHelp);
      return 0;
    }
    if (arg == "--no-wsjtx") {
      no_wsjtx = true;
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc) return Usage(arg + " needs a value");
      value = argv[++i];
    }
    if (arg == "--extern") {
      const auto n = Number(value);
      // The round trip through int32_t refuses fractions and values out of range: "7" passes,
      // "7.5" fails.
      if (!n || *n != static_cast<int32_t>(*n)) return Usage("--extern: not a whole number");
      o.extern_number = static_cast<int32_t>(*n);
      have_extern = true;
    } else if (arg == "--wsjtx" || arg == "--cluster" || arg == "--rotator") {
      const auto e = tvl::link::ParseEndpoint(value);
      if (!e) return Usage(arg + ": not HOST:PORT: " + value);
      if (arg == "--wsjtx") {
        // wsjtx_given makes a failure to listen on this address end the program with code 1.
        o.wsjtx = e;
        o.wsjtx_given = true;
      } else if (arg == "--cluster") {
        o.cluster = e;
      } else {
        o.rotator = e;
      }
    } else if (arg == "--login") {
      const auto call = tvl::link::CheckedCall(value);
      if (!call) return Usage("--login: not a call sign: " + value);
      o.login = *call;
    } else if (arg == "--home") {
      o.home = tvl::link::ParsePosition(value);
      if (!o.home) return Usage("--home: neither a locator nor LAT,LON: " + value);
    } else if (arg == "--dir") {
      o.dir = value;
    } else if (arg == "--file") {
      if (!PlainFileName(value)) return Usage("--file: not a plain file name: " + value);
      o.file = value;
    } else if (arg == "--hamdb") {
      o.hamdb = value;
    } else if (arg == "--spots") {
      const auto n = Number(value);
      // Whole numbers from 1 to 200 only: "30" passes, "30.5" and "0" fail.
      if (!n || *n < 1 || *n > 200 || *n != static_cast<int>(*n)) {
        return Usage("--spots: 1 to 200");
      }
      o.max_spots = static_cast<size_t>(*n);
    } else if (arg == "--spot-age") {
      const auto n = Number(value);
      // Fractions are allowed: "0.5" gives 30000 ms.
      if (!n || *n <= 0 || *n > 1440) return Usage("--spot-age: minutes, above 0");
      o.spot_age = std::chrono::milliseconds(static_cast<long>(*n * 60000));
    } else if (arg == "--refresh") {
      const auto n = Number(value);
      if (!n || *n < 1 || *n > 3600) return Usage("--refresh: 1 to 3600 seconds");
      // "2.5" gives 2500 ms.
      o.refresh = std::chrono::milliseconds(static_cast<long>(*n * 1000));
    } else if (arg == "--rotator-wait") {
      const auto n = Number(value);
      if (!n || *n < 0.1 || *n > 600) return Usage("--rotator-wait: 0.1 to 600 seconds");
      o.rotator_timeout = std::chrono::milliseconds(static_cast<long>(*n * 1000));
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (!have_extern) return Usage("--extern N is required");
  // Checked after every argument is read, so --login may come before or after --cluster.
  if (o.cluster && o.login.empty()) return Usage("--cluster needs --login CALL");
  // --no-wsjtx wins wherever it stands, even over a --wsjtx given later.
  if (no_wsjtx) o.wsjtx.reset();
  if (o.dir.empty()) o.dir = DefaultDir();

  // The handler only sets g_stop; poll returns early on the signal and Run sees the flag at the
  // top of its loop.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // A write to a closed socket must not end the process; SendAll also passes MSG_NOSIGNAL.
  std::signal(SIGPIPE, SIG_IGN);
  return tvl::link::RunLink(o, &g_stop);
}
