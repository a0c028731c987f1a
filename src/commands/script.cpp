/*
 * Runs timed script files one line at a time. StartScript opens the file and primes the countdown.
 * ScriptStep is polled and subtracts the clock ticks that have passed; once the countdown falls
 * below zero, it reads the next line and acts on each word. Some words get special handling (MAP,
 * RANDOM, HALT, I, REPEAT, a bare number) and the rest are executed. The current line's settings
 * words are kept so that ReplayScriptSettings can run them again after a map change.
 */
#include "commands/script.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/stop.h"
#include "commands/arguments.h"
#include "commands/keyword_table.h"
#include "commands/parser.h"
#include "core/system.h"
#include "platform/files.h"

namespace tvl::commands {

namespace {

constexpr int kDiskReadError = 100;

// IsSettingsCode checks a code against this list with a linear search.
constexpr std::array<uint8_t, 49> kSettingsCodes{
    5,  6,   10,  27,  30,  33,  34,  35,  36,  39,  41,  43,  44,  45,  50, 51, 52,
    58, 59,  60,  62,  63,  64,  67,  73,  74,  75,  80,  82,  83,  84,  85, 87, 96,
    98, 107, 109, 110, 116, 117, 120, 121, 122, 126, 127, 128, 129, 130, 131};

constexpr uint8_t kCodeI = KeywordCode("I"), kCodeMap = KeywordCode("MAP"),
                  kCodeRandom = KeywordCode("RANDOM"), kCodeHalt = KeywordCode("HALT"),
                  kCodeRepeat = KeywordCode("REPEAT");

uint16_t Tick16(System& sys) {
  return static_cast<uint16_t>(sys.pc.Ticks());
}

// One step; `from_repeat` bounds REPEAT so a REPEAT on the first line cannot recurse for ever.
void Step(System& sys, bool from_repeat) {
  ScriptState& s = sys.commands.script;
  if (!s.open()) return;
  const uint16_t t = Tick16(sys);
  // The 16-bit difference survives the counter's rollover (last 65530, now 5 gives 11), and the
  // mask caps one step's elapsed time at 4095 ticks.
  const int32_t elapsed = static_cast<uint16_t>(t - s.last_tick) & 0x0FFF;
  s.last_tick = t;
  s.countdown -= elapsed;
  if (s.countdown >= 0) return;

  // Only the settings words of the line read now are kept for replay.
  s.settings.clear();
  std::string line;
  if (!platform::ReadBoundedLine(s.file.get(), line, 256)) line.clear();
  if (std::ferror(s.file.get())) base::Stop(kDiskReadError);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > 255) line.resize(255);
  // A blank line ends the script just as the end of the file does.
  if (line.empty()) {
    CloseScript(sys);
    return;
  }
  WordTable table;
  SplitWords(table, line);
  for (const std::string& full : table.words) {
    const std::string word = full.substr(0, 20);
    // Each word, cut to 20 characters, is parsed without execution first, only to learn its code.
    const uint8_t code = ExecuteLine(sys, word, false);
    // Map choices run but are not recorded, so replaying settings never picks the map again.
    if (code == kCodeMap || code == kCodeRandom) {
      ExecuteLine(sys, word, true);
    } else if (code == kCodeHalt) {
      sys.core.pending_key = core::kEscape;
    } else if (code == kCodeI) {
      const size_t at = word.find('@');
      if (at != std::string::npos) {
        sys.overlay.extra_overlay_file = word.substr(at + 1, 30);
        sys.maps.extra_overlay_map = sys.maps.current_map;
        sys.overlay.extra_overlay_flag = true;
      }
    } else if (code == kCodeRepeat) {
      // The recursive step has from_repeat set, so a REPEAT on the first line is ignored there.
      // Words after REPEAT still run, and the delay set below replaces the countdown the recursive
      // step left.
      if (!from_repeat && s.open()) {
        std::rewind(s.file.get());
        s.countdown = -1;
        Step(sys, true);
      }
      if (!s.open()) return;
    } else if (code == 0) {
      // An unknown word that reads as a number is a pause in seconds at 18.2 ticks per second: 15
      // gives 273.
      if (const auto x = ParseReal(word)) s.delay = static_cast<int32_t>(std::nearbyint(*x * 18.2));
    } else if (code != 1) {
      ExecuteLine(sys, word, true);
      if (IsSettingsCode(code) && s.settings.size() < 20) s.settings.push_back(word);
    }
  }
  s.countdown = s.delay;
  sys.core.screen_current = false;
}

}  // namespace

bool IsSettingsCode(uint8_t code) {
  return std::find(kSettingsCodes.begin(), kSettingsCodes.end(), code) != kSettingsCodes.end();
}

void StartScript(System& sys, uint8_t ch) {
  ScriptState& s = sys.commands.script;
  if (s.open()) {
    CloseScript(sys);
  } else {
    // Only a start with no script open saves the current map as the main map; a start from a
    // running script keeps the earlier one.
    sys.maps.main_map = sys.maps.current_map;
  }
  const std::string name = std::string("TVLSCR") + static_cast<char>(ch) + ".DAT";
  // A missing script is no error; a FIFO or a device in its place is an input error.
  platform::DataFileStatus status = platform::DataFileStatus::kOk;
  s.file.reset(platform::OpenDataFile(platform::ResolveFileName(name), &status));
  if (status != platform::DataFileStatus::kOk && status != platform::DataFileStatus::kMissing) {
    base::Stop(kDiskReadError);
  }
  // A negative countdown makes the next ScriptStep read the first line at once.
  s.countdown = -1;
  s.last_tick = Tick16(sys);
}

void CloseScript(System& sys) {
  sys.commands.script.file.reset();
}

void ScriptStep(System& sys) {
  Step(sys, false);
}

void ReplayScriptSettings(System& sys) {
  const ScriptState& s = sys.commands.script;
  if (!s.open()) return;
  const std::vector<std::string> words = s.settings;  // a command cannot change them midway
  for (const std::string& word : words) ExecuteLine(sys, word, true);
}

}  // namespace tvl::commands
