/*
 * Checks text from the network character by character and turns it into canonical call signs,
 * locators and kilohertz values, the positions that locators and "lat,lon" pairs stand for, and a
 * printable form for logging. Each check returns nullopt at the first thing it does not accept
 * instead of repairing the text. ParsePosition reuses CheckedLocator and LocatorCentre before it
 * tries decimal degrees.
 */
#include "tvllink/checks.h"

#include <charconv>
#include <cstdio>

namespace tvl::link {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Accepts only when from_chars consumes the whole text, so "12x" or an empty text fails; no range
// is checked here.
std::optional<double> Decimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> CheckedCall(std::string_view text) {
  if (text.size() < 3 || text.size() > 20) return std::nullopt;
  if (text.front() == '/' || text.back() == '/') return std::nullopt;
  bool letter = false, digit = false;
  std::string call;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/') {
      // Looking back is in range because a "/" cannot be at index 0. "DL1ABC//P" fails here, while
      // "dl1abc/p" becomes "DL1ABC/P".
      if (text[i - 1] == '/') return std::nullopt;
    } else if (IsDigit(c)) {
      digit = true;
    } else if (IsLetter(c)) {
      letter = true;
    } else {
      return std::nullopt;
    }
    call += Upper(c);
  }
  // "ABC" and "123" fail here, because a call needs both a letter and a digit.
  if (!letter || !digit) return std::nullopt;
  return call;
}

std::optional<std::string> CheckedLocator(std::string_view text) {
  if (text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  std::string loc;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (i) {
      case 0:
      case 1:
        // Field letters run A..R (18 fields) and subsquare letters A..X (24); the case is
        // normalised, so "fn42AB" comes back as "FN42ab".
        if (!IsLetter(c) || Upper(c) > 'R') return std::nullopt;
        loc += Upper(c);
        break;
      case 4:
      case 5:
        if (!IsLetter(c) || Upper(c) > 'X') return std::nullopt;
        loc += Lower(c);
        break;
      default:
        if (!IsDigit(c)) return std::nullopt;
        loc += c;
        break;
    }
  }
  return loc;
}

std::optional<double> CheckedKilohertz(std::string_view text) {
  if (text.empty() || text.size() > 12 || text.front() == '.' || text.back() == '.') {
    return std::nullopt;
  }
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  // Only digits and at most one point reach the parser, so a sign or an exponent never passes.
  if (points > 1) return std::nullopt;
  const auto value = Decimal(text);
  // 1 to 3e8 kHz spans 1 kHz to 300 GHz, so "14025.5" passes as 14025.5.
  if (!value || *value < 1 || *value > 3e8) return std::nullopt;
  return value;
}

// Expects a locator already passed by CheckedLocator, at least four characters long. For "FN42" it
// gives lon = 5·20 − 180 + 4·2 = −72 and lat = 13·10 − 90 + 2 = 42, and adding half of the 2 × 1
// degree square gives (42.5, −71).
LatLon LocatorCentre(std::string_view loc) {
  // Field: 20 x 10 degrees, square: 2 x 1, subsquare: 1/12 x 1/24, extended: a tenth of that.
  double lon = (Upper(loc[0]) - 'A') * 20.0 - 180 + (loc[2] - '0') * 2.0;
  double lat = (Upper(loc[1]) - 'A') * 10.0 - 90 + (loc[3] - '0') * 1.0;
  double lon_cell = 2, lat_cell = 1;
  if (loc.size() >= 6) {
    // A subsquare is 2/24 degree of longitude by 1/24 degree of latitude, which is 5 by 2.5
    // minutes.
    lon_cell = 2.0 / 24;
    lat_cell = 1.0 / 24;
    lon += (Upper(loc[4]) - 'A') * lon_cell;
    lat += (Upper(loc[5]) - 'A') * lat_cell;
  }
  if (loc.size() >= 8) {
    lon_cell /= 10;
    lat_cell /= 10;
    lon += (loc[6] - '0') * lon_cell;
    lat += (loc[7] - '0') * lat_cell;
  }
  // The south-west corner plus half the smallest cell is the centre.
  return {lat + lat_cell / 2, lon + lon_cell / 2};
}

std::optional<LatLon> ParsePosition(std::string_view text) {
  // A locator is tried first; anything else must be two decimals split at the first comma, within
  // ±90 and ±180.
  if (const auto loc = CheckedLocator(text)) return LocatorCentre(*loc);
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto lat = Decimal(text.substr(0, comma));
  const auto lon = Decimal(text.substr(comma + 1));
  if (!lat || !lon || *lat < -90 || *lat > 90 || *lon < -180 || *lon > 180) return std::nullopt;
  return LatLon{*lat, *lon};
}

std::string Printable(std::string_view text, size_t max) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < max; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so each "\x" in the output marks an escaped byte; a byte 0x1B
    // becomes "\x1B".
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  // max counts bytes of the original, so the result can be longer, since each escape takes four
  // characters.
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace tvl::link
