#pragma once
// What may pass from the network into a command of the clock: call signs, Maidenhead
// locators and frequencies, each checked character by character. Anything else (a comment,
// a call holding ";" or a blank, a name in another script) is refused here and never reaches
// the clock. Also the positions a locator and a "lat,lon" pair stand for.

#include <optional>
#include <string>
#include <string_view>

namespace tvl::link {

// A call sign: 3 to 20 characters of letters, digits and "/", with at least one letter and
// one digit, no "/" at either end and no "//". Returned upper-cased.
std::optional<std::string> CheckedCall(std::string_view text);

// A Maidenhead locator of 4, 6 or 8 characters: field AA..RR, square 00..99, subsquare
// AA..XX, extended square 00..99. Returned in the usual spelling: "FN42", "FN42ab",
// "FN42ab12".
std::optional<std::string> CheckedLocator(std::string_view text);

// A frequency in kilohertz as a cluster writes it: digits with at most one decimal point
// (not at either end), 1 to 12 characters, from 1 kHz up to 300 GHz.
std::optional<double> CheckedKilohertz(std::string_view text);

struct LatLon {
  double lat_deg = 0;  // north positive
  double lon_deg = 0;  // east positive
};

// The centre of a checked locator's square (degrees).
LatLon LocatorCentre(std::string_view locator);

// A position as given on tvllink's command line: a locator, or "LAT,LON" in decimal degrees
// (north and east positive).
std::optional<LatLon> ParsePosition(std::string_view text);

// Text from the network made fit for one log line: printable ASCII kept, every other byte
// as \xNN, at most `max` characters of the original.
std::string Printable(std::string_view text, size_t max = 60);

}  // namespace tvl::link
