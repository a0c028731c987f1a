#pragma once
// One line of a DX cluster node: a spot reads
//
//   DX de W3LPL:     14025.0  K1ABC        CW 599 up 2                   1234Z FN20
//
// "DX de ", the spotter and a colon, the frequency in kilohertz, the spotted call, then a
// free comment and usually the time "hhmmZ". Only the frequency and the call are used; both
// are checked (see checks.h). The comment is kept only for the log.

#include <optional>
#include <string>
#include <string_view>

namespace tvl::link {

struct Spot {
  std::string spotter;  // as written, only for the log
  double khz = 0;
  std::string frequency;  // the checked frequency as written
  std::string call;       // checked, upper case
  std::string comment;    // the rest of the line as written: never sent anywhere
};

// The spot of a line, or nullopt when it is not a spot or its call or frequency fails the
// checks. Trailing CR, LF and blanks are ignored.
std::optional<Spot> ParseSpotLine(std::string_view line);

}  // namespace tvl::link
