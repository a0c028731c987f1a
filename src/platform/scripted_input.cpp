/*
 * Turns the text of an input script into a list of ScriptEvent values and plays that list into a
 * Sink as ticks pass. ParseScript splits the text into lines, checks each "at <tick>" prefix, and
 * passes the remaining words to ParseEvent, which may append one event or several: keys adds one
 * per character, and click adds a press and a release. Any error clears every event gathered so
 * far and reports the failing line. LoadScript reads the file within the size limit before
 * parsing, and LoadInputScript also makes snapshot paths absolute. ScriptPlayer::Deliver walks
 * forward from next_ and stops at a key the sink refuses, so that key is retried on the next call.
 */
#include "platform/scripted_input.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/bios_keys.h"
#include "platform/files.h"

namespace tvl::platform {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Accepts decimal, or hexadecimal after "0x", and only when every character is a digit and the
// value lies in [lo, hi]. For example, "0x1F" is read in base 16 as 31, while "12a" and "" both
// return false.
bool ReadNumber(std::string_view s, long long lo, long long hi, long long& out) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

// Splits at blanks.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) w.push_back(s.substr(start, i - start));
  }
  return w;
}

// A "+"-joined list of names, each adding bits; false on an unknown name.
template <size_t N>
bool ReadBits(std::string_view list, const std::pair<std::string_view, uint16_t> (&names)[N],
              uint16_t& bits) {
  bits = 0;
  // "none" stands for no bits at all, so "shift none" releases every shift key.
  if (Lower(list) == "none") return true;
  while (!list.empty()) {
    const size_t plus = list.find('+');
    const std::string part = Lower(list.substr(0, plus));
    bool found = false;
    // Several names may share a bit ("shift" and "lshift"), so the names' bits are ORed together
    // and a repeated name does no harm.
    for (const auto& [name, bit] : names)
      if (part == name) {
        bits |= bit;
        found = true;
      }
    if (!found) return false;
    if (plus == std::string_view::npos) break;
    list.remove_prefix(plus + 1);
  }
  return true;
}

constexpr std::pair<std::string_view, uint16_t> kShiftNames[] = {
    {"shift", kLeftShift}, {"lshift", kLeftShift}, {"rshift", kRightShift},
    {"ctrl", kCtrl},       {"alt", kAlt},          {"caps", kCapsLock}};
constexpr std::pair<std::string_view, uint16_t> kButtonNames[] = {
    {"left", 1}, {"right", 2}, {"middle", 4}};

// Mouse coordinates are limited to -32767..32767.
constexpr long long kMaxCoord = 32767;

// Parses one event (the words after "at <tick>"); returns an error message or "".
std::string ParseEvent(std::string_view line_rest, const std::vector<std::string_view>& w,
                       ScriptEvent ev, std::vector<ScriptEvent>& out) {
  const std::string verb = Lower(w[0]);
  const size_t n = w.size();
  if (verb == "key") {
    if (n != 2) return "key needs one key name";
    const auto key = ParseKeyName(w[1]);
    if (!key) return "unknown key \"" + std::string(w[1]) + "\"";
    ev.key = *key;
    out.push_back(ev);
  } else if (verb == "keys") {
    // The text is the rest of the line after "keys" and one blank.
    const size_t at = line_rest.find(w[0]) + w[0].size();
    // `line_rest` begins at the verb itself, so the text starts right after "keys".
    std::string_view text = line_rest.substr(at);
    // Only one separating blank is dropped, so extra blanks are typed: "keys  ab" types " ab".
    if (!text.empty()) text.remove_prefix(1);
    if (text.empty()) return "keys needs text";
    for (char c : text) {
      // Characters are looked up with no shift flags. A character that no key produces rejects the
      // whole line.
      const auto key = BiosCharKey(c, 0);
      if (!key) return "keys: character not on the keyboard";
      ev.key = *key;
      out.push_back(ev);
    }
  } else if (verb == "rawkey") {
    long long ch = 0, scan = 0;
    if (n != 3 || !ReadNumber(w[1], 0, 255, ch) || !ReadNumber(w[2], 0, 255, scan))
      return "rawkey needs a character and a scan code, 0..255";
    ev.key = Key{static_cast<uint8_t>(ch), static_cast<uint8_t>(scan)};
    out.push_back(ev);
  } else if (verb == "alt") {
    if (n != 1) return "alt takes nothing";
    ev.kind = ScriptEvent::kAlt;
    out.push_back(ev);
  } else if (verb == "shift") {
    uint16_t bits = 0;
    if (n != 2 || !ReadBits(w[1], kShiftNames, bits))
      return "shift needs none or keys joined by + (shift, lshift, rshift, ctrl, alt, caps)";
    ev.kind = ScriptEvent::kShift;
    ev.flags = static_cast<uint8_t>(bits);
    out.push_back(ev);
  } else if (verb == "mouse" || verb == "click") {
    long long x = 0, y = 0;
    if (n < 3 || n > 4 || !ReadNumber(w[1], -kMaxCoord, kMaxCoord, x) ||
        !ReadNumber(w[2], -kMaxCoord, kMaxCoord, y))
      return verb + " needs x and y";
    // Click presses the left button unless told otherwise, and mouse holds no button by default.
    uint16_t buttons = verb == "click" ? 1 : 0;
    if (n == 4 && !ReadBits(w[3], kButtonNames, buttons))
      return "buttons are none or left, right, middle joined by +";
    ev.kind = ScriptEvent::kMouse;
    ev.x = static_cast<int>(x);
    ev.y = static_cast<int>(y);
    ev.buttons = buttons;
    out.push_back(ev);
    // The release comes at the same tick, right after the press.
    if (verb == "click") {
      ev.buttons = 0;
      out.push_back(ev);
    }
  } else if (verb == "close") {
    if (n != 1) return "close takes nothing";
    ev.kind = ScriptEvent::kClose;
    out.push_back(ev);
  } else if (verb == "snapshot") {
    if (n != 2) return "snapshot needs a file name";
    ev.kind = ScriptEvent::kSnapshot;
    ev.path = std::string(w[1]);
    out.push_back(ev);
  } else {
    return "unknown event \"" + std::string(w[0]) + "\"";
  }
  return {};
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult r;
  std::string line;
  int line_no = 0;
  long long last_tick = 0;
  // A final newline does not produce an extra empty line, because the loop ends once `start`
  // reaches the end of the text.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    start = end + 1;
    ++line_no;
    // Dropping the CR lets files with CR LF line endings parse the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxScriptLine) {
      r.error = std::to_string(line_no) + ": line longer than " + std::to_string(kMaxScriptLine) +
                " characters";
      r.events.clear();
      return r;
    }
    const auto w = Words(line);
    // Only a first word that begins with '#' makes the line a comment.
    if (w.empty() || w[0][0] == '#') continue;
    // Clearing the events means a failed result never carries a partial script.
    auto fail = [&](const std::string& msg) {
      r.error = std::to_string(line_no) + ": " + msg;
      r.events.clear();
      return r;
    };
    if (Lower(w[0]) != "at" || w.size() < 3) return fail("expected \"at <tick> <event>\"");
    long long tick = 0;
    // The largest tick that still fits the 32-bit field of ScriptEvent.
    constexpr long long kMaxTick = 0xFFFFFFFFLL;
    // "+N" counts from the previous line's tick, or from 0 before the first line. For example, "at
    // 10" followed by "at +5" gives 15.
    if (w[1][0] == '+') {
      long long delta = 0;
      if (!ReadNumber(w[1].substr(1), 0, kMaxTick, delta) || last_tick + delta > kMaxTick)
        return fail("bad tick \"" + std::string(w[1]) + "\"");
      tick = last_tick + delta;
    } else if (!ReadNumber(w[1], 0, kMaxTick, tick)) {
      return fail("bad tick \"" + std::string(w[1]) + "\"");
    }
    // Only an absolute tick can go back, since a relative tick adds a delta that is never
    // negative.
    if (tick < last_tick) return fail("ticks must not go back");
    last_tick = tick;
    ScriptEvent ev;
    ev.tick = static_cast<uint32_t>(tick);
    ev.line = line_no;
    const std::vector<std::string_view> rest(w.begin() + 2, w.end());
    // A view from the third word to the end of the line, keeping its original spacing for "keys".
    const std::string_view after_tick =
        std::string_view(line).substr(static_cast<size_t>(w[2].data() - line.data()));
    if (std::string err = ParseEvent(after_tick, rest, ev, r.events); !err.empty())
      return fail(err);
    // The count is checked after a whole line's events are added, so one line may pass the limit
    // before it fails.
    if (r.events.size() > kMaxScriptEvents)
      return fail("more than " + std::to_string(kMaxScriptEvents) + " events");
  }
  return r;
}

ScriptParseResult LoadScript(const std::string& path) {
  std::vector<uint8_t> bytes;
  const DataFileStatus status = ReadDataFile(path, kMaxScriptBytes, bytes);
  if (status != DataFileStatus::kOk) {
    ScriptParseResult r;
    switch (status) {
      case DataFileStatus::kNotRegular:
        r.error = path + ": not a regular file";
        break;
      case DataFileStatus::kTooLarge:
        r.error = path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        break;
      case DataFileStatus::kReadError:
        r.error = "cannot read " + path;
        break;
      default:
        r.error = "cannot open " + path;
        break;
    }
    return r;
  }
  ScriptParseResult r = ParseScript(std::string(bytes.begin(), bytes.end()));
  // The parse error already starts with its line number, so the message reads "path:line:
  // message".
  if (!r.ok()) r.error = path + ":" + r.error;
  return r;
}

// An event is delivered once its tick is at or before `tick`. A refused key returns without
// advancing next_, so that key and every later event wait for the next call.
int ScriptPlayer::Deliver(uint32_t tick, Sink& sink) {
  int delivered = 0;
  while (next_ < events_.size() && events_[next_].tick <= tick) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::kKey:
        if (!sink.PushKey(e.key)) return delivered;  // buffer full: later
        break;
      case ScriptEvent::kAlt:
        // A kAlt event is a single press latched for the next look at the flags, unlike kShift,
        // which sets the held keys.
        sink.LatchShift(kAlt);
        break;
      case ScriptEvent::kShift:
        sink.SetShift(e.flags);
        break;
      case ScriptEvent::kMouse:
        sink.MoveMouse(e.x, e.y, e.buttons);
        break;
      case ScriptEvent::kSnapshot:
        sink.Snapshot(e.path);
        break;
      case ScriptEvent::kClose:
        sink.RequestClose();
        break;
    }
    ++next_;
    ++delivered;
  }
  return delivered;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events,
                     std::string* error) {
  events.clear();
  // An empty path means there is no script, and that counts as success with no events.
  if (path.empty()) return true;
  ScriptParseResult r = LoadScript(path);
  if (!r.ok()) {
    if (error != nullptr) *error = r.error;
    return false;
  }
  events = std::move(r.events);
  // The program changes into its data directory later: a snapshot named relative to where
  // the user started is fixed to that directory now.
  for (ScriptEvent& e : events)
    if (e.kind == ScriptEvent::kSnapshot) e.path = AbsolutePath(e.path);
  return true;
}

}  // namespace tvl::platform
