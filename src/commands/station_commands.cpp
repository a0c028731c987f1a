// The home location and station commands: where the station is and how it is marked (HTA,
// HTS, NOHT), its call sign (CALL), the radio display (HAM, NOHAM) and the call-prefix
// database (HAMDB). The handlers store values, and HAMDB reads the database file; the
// refresh draws the home location and looks the call sign up.

#include <algorithm>
#include <cctype>
#include <string>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/keyword_table.h"
#include "core/system.h"
#include "radio/prefix_database.h"
#include "zones/zone_table.h"

namespace tvl::commands {
namespace {

constexpr std::size_t kHomeTextMax = 80;
constexpr std::size_t kCallSignMax = 30;

// `HTA`/`HTS` lat long zone [name ...]: the home location; the name words, each after the
// separator that stood before it, become the home text with "_" read as a blank.
void HomeLocation(System& sys, uint8_t style) {
  sys.commands.working.home_hidden = 0;
  SplitWords(sys, sys.commands.buffer);
  const WordTable& w = sys.commands.words;
  overlay::HomeLocation& home = sys.overlay.home;
  home.latitude_deg = AngleValue(w.Word(2));
  home.longitude_deg = AngleValue(w.Word(3));
  home.zone = static_cast<uint16_t>(zones::FindZone(sys.zones, w.Word(4)));
  if (!w.Word(5).empty()) {
    std::string text = " " + w.Word(2) + " " + w.Word(3) + " " + w.Word(5);
    for (int n = 6; n <= WordTable::kWordCount; ++n)
      if (!w.Word(n).empty()) text += w.Preceding(n) + w.Word(n);
    std::replace(text.begin(), text.end(), '_', ' ');
    if (text.size() > kHomeTextMax) text.resize(kHomeTextMax);
    home.text = text;
  }
  home.style = style;
}

void HomeAlways(System& sys) {
  HomeLocation(sys, 2);
}
void HomeOnScreen(System& sys) {
  HomeLocation(sys, 1);
}
void NoHome(System& sys) {
  sys.commands.working.home_hidden = 1;
}

// `CALL` sign: the line from its fifth character, upper case, without blanks and "=".
void Call(System& sys) {
  const std::string& line = sys.commands.buffer;
  std::string call;
  for (std::size_t i = 4; i < line.size() && call.size() < kCallSignMax; ++i) {
    const char c = line[i];
    if (c == ' ' || c == '=') continue;
    call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  sys.radio.call_sign = call;
}

void Ham(System& sys) {
  sys.radio.radio_display = 1;
}
void NoHam(System& sys) {
  sys.radio.radio_display = 0;
}

// `HAMDB` file: loads the call-prefix database named by the argument text (only the first
// one of a run).
void HamDatabase(System& sys) {
  SplitWords(sys, sys.commands.buffer);
  if (sys.radio.database.loaded) return;
  sys.radio.database_file = sys.commands.words.argument_text;
  radio::LoadPrefixDatabase(sys.radio.database, sys.radio.database_file);
}

}  // namespace

void RegisterStationCommands(DispatchTable& table) {
  static constexpr CommandRow kRows[] = {
      {"HTA", HomeAlways}, {"HTS", HomeOnScreen}, {"NOHT", NoHome},       {"CALL", Call},
      {"HAM", Ham},        {"NOHAM", NoHam},      {"HAMDB", HamDatabase},
  };
  Register(table, kRows);
}

}  // namespace tvl::commands
