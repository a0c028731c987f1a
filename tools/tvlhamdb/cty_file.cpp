/*
 * Parses cty.dat country-file text into entities and prefix entries in one pass, stopping at the
 * first malformed line and reporting its number. ReadCtyFile switches between two states. Outside
 * an entity, each non-blank line must be an entity line, which ReadEntityLine splits at colons.
 * Inside one, lines hold comma-separated tokens that ReadEntry parses, until a ';' closes the
 * entity. Each entry starts as a copy of its entity's Station, entity index included, and its
 * overrides replace single fields. Longitude and UTC offset arrive west positive and are negated
 * to east positive.
 */
#include "cty_file.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace tvl::hamdb {

namespace {

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// from_chars accepts a leading '-' but not '+', so a '+' is skipped by hand. The whole text must
// be the number, so "4a" or "1.5x" fail.
bool Number(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const char* begin = text.data();
  if (*begin == '+') ++begin;
  const auto r = std::from_chars(begin, end, value);
  return r.ec == std::errc() && r.ptr == end;
}

// A CQ or ITU zone: one or two digits, kept without a leading zero ("05" and "5" are one zone).
bool Zone(std::string& text) {
  // Only one or two digits are accepted: "05" becomes "5", and "00" becomes "0".
  if (text.empty() || text.size() > 2) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  if (text.size() == 2 && text[0] == '0') text.erase(0, 1);
  return true;
}

bool CallCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '/';
}

// One prefix or exact call with its overrides; false when malformed.
bool ReadEntry(const std::string& token, const Station& base, CtyEntry& entry,
               std::string& problem) {
  size_t at = 0;
  entry = {};
  entry.station = base;
  // A leading '=' marks an exact call rather than a prefix.
  if (at < token.size() && token[at] == '=') {
    entry.exact = true;
    ++at;
  }
  // The call runs over letters, digits and '/' and is upper-cased; the first other character
  // starts the overrides.
  while (at < token.size() && CallCharacter(token[at])) {
    entry.call += static_cast<char>(std::toupper(static_cast<unsigned char>(token[at])));
    ++at;
  }
  if (entry.call.empty()) {
    problem = "a prefix or call is missing in \"" + token + "\"";
    return false;
  }
  while (at < token.size()) {
    const char open = token[at];
    // An unknown opening character has no closer, so it fails below as unexpected text.
    const char close = open == '('   ? ')'
                       : open == '[' ? ']'
                       : open == '<' ? '>'
                       : open == '{' ? '}'
                       : open == '~' ? '~'
                                     : '\0';
    // Each override runs to the next matching closer. For '~' that is the next '~', so "~-5.5~"
    // reads -5.5 and stores 5.5.
    const size_t end = close ? token.find(close, at + 1) : std::string::npos;
    if (end == std::string::npos) {
      problem = "unexpected \"" + token.substr(at) + "\" in \"" + token + "\"";
      return false;
    }
    std::string value = token.substr(at + 1, end - at - 1);
    bool ok = true;
    double number = 0;
    switch (open) {
      case '(':
        ok = Zone(value);
        entry.station.cq = value;
        break;
      case '[':
        ok = Zone(value);
        entry.station.itu = value;
        break;
      case '{':
        ok = value.size() == 2;
        entry.station.continent = value;
        break;
      case '~':
        ok = Number(value, number);
        entry.station.utc_offset_h = -number;
        break;
      // Only '<' reaches here, since other characters were refused above. Both halves must be
      // numbers, and the longitude is negated like the entity's.
      default: {  // <lat/lon>
        const size_t slash = value.find('/');
        double lon = 0;
        ok = slash != std::string::npos && Number(value.substr(0, slash), number) &&
             Number(value.substr(slash + 1), lon);
        entry.station.latitude_deg = number;
        entry.station.longitude_deg = -lon;
        break;
      }
    }
    if (!ok) {
      problem = "bad override \"" + token.substr(at, end - at + 1) + "\"";
      return false;
    }
    // Example: "=k1abc(05)[8]" gives the exact call K1ABC with cq "5" and itu "8", the rest from
    // the entity.
    at = end + 1;
  }
  return true;
}

// Every ':' ends a field, and text after the last one must be blank, so exactly eight fields are
// needed. For example, "Name: 14: 27: EU: 52.77: 1.47: -1.0: G:" gives latitude 52.77, longitude
// -1.47 and offset +1, east positive.
bool ReadEntityLine(const std::string& line, CtyEntity& e, std::string& problem) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] != ':') continue;
    fields.push_back(Trim(std::string_view(line).substr(start, at - start)));
    start = at + 1;
  }
  if (!Trim(std::string_view(line).substr(start)).empty() || fields.size() != 8) {
    problem = "an entity line needs 8 fields, each ended by \":\"";
    return false;
  }
  e.name = fields[0];
  Station& s = e.station;
  s.cq = fields[1];
  s.itu = fields[2];
  s.continent = fields[3];
  double lat = 0, lon = 0, offset = 0;
  if (e.name.empty() || !Zone(s.cq) || !Zone(s.itu) || s.continent.size() != 2 ||
      !Number(fields[4], lat) || !Number(fields[5], lon) || !Number(fields[6], offset) ||
      lat < -90 || lat > 90 || lon < -180 || lon > 180 || fields[7].empty()) {
    problem = "a field of the entity line is not valid";
    return false;
  }
  s.latitude_deg = lat;
  s.longitude_deg = -lon;
  s.utc_offset_h = -offset;
  e.primary = fields[7];
  // A leading '*' sets wae_only and is dropped; a lone "*" is then refused below as empty.
  if (e.primary[0] == '*') {
    e.wae_only = true;
    e.primary.erase(0, 1);
  }
  for (char c : e.primary) {
    if (!CallCharacter(c)) {
      problem = "a primary prefix may hold only letters, digits and \"/\"";
      return false;
    }
  }
  if (e.primary.empty()) {
    problem = "the primary prefix is missing after \"*\"";
    return false;
  }
  return true;
}

}  // namespace

std::optional<CtyFile> ReadCtyFile(const std::string& text, CtyError& error) {
  CtyFile file;
  bool in_entity = false;
  int line_number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // A trailing carriage return is dropped so that CRLF files read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty()) continue;
    std::string problem;
    if (!in_entity) {
      CtyEntity e;
      e.line = line_number;
      if (!ReadEntityLine(line, e, problem)) {
        error = {line_number, problem};
        return std::nullopt;
      }
      // The index is set before the entity is pushed, so entries copied from its station carry it.
      e.station.entity = static_cast<int>(file.entities.size());
      file.entities.push_back(e);
      in_entity = true;
      continue;
    }
    const std::string body = Trim(line);
    size_t from = 0;
    while (from < body.size()) {
      // Tokens end at ',' or ';', and a ';' also ends the entity.
      size_t to = body.find_first_of(",;", from);
      const bool last = to != std::string::npos && body[to] == ';';
      if (to == std::string::npos) to = body.size();
      const std::string token = Trim(std::string_view(body).substr(from, to - from));
      if (!token.empty()) {
        CtyEntry entry;
        if (!ReadEntry(token, file.entities.back().station, entry, problem)) {
          error = {line_number, problem};
          return std::nullopt;
        }
        file.entries.push_back(entry);
      } else if (!last && to < body.size()) {
        error = {line_number, "an empty entry between commas"};
        return std::nullopt;
      }
      from = to + 1;
      // Only whitespace may follow the ';' on its line, and the next non-blank line must be a new
      // entity line.
      if (last) {
        if (from < body.size()) {
          error = {line_number, "text after the \";\" that ends an entity"};
          return std::nullopt;
        }
        in_entity = false;
      }
    }
  }
  // Both end-of-file errors report the last line read.
  if (in_entity) {
    error = {line_number, "the last entity is not ended by \";\""};
    return std::nullopt;
  }
  if (file.entities.empty()) {
    error = {line_number, "no entity in the file"};
    return std::nullopt;
  }
  return file;
}

}  // namespace tvl::hamdb
