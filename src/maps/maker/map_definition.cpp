/*
 * Turns map-list text into MapDefinition values and a definition into its trailer record.
 * ParseMapList trims each line, skips blank and "#" lines, and passes the rest to
 * ParseMapDefinitionLine. That function splits the line into tokens, reads the number, the
 * resolution name and the projection in that order, then the key=value pairs, and finishes with
 * ValidateMapDefinition. Failures come back as message text rather than exceptions. MakeTrailer
 * fills the projection name, bounds, parameters, pixel geometry, margins, resolution tag and title
 * for each projection kind.
 */
#include "maps/maker/map_definition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "maps/map_file.h"

namespace tvl::maps::maker {

namespace {

// Each char is cast to unsigned char first because std::toupper is undefined for negative values
// other than EOF; only the C locale's letters change.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Splits at blanks; a double-quoted part keeps its blanks (the quotes are dropped).
bool SplitTokens(std::string_view line, std::vector<std::string>& tokens, std::string& error) {
  // A quote may open in the middle of a token, so a"b c"d becomes the single token "ab cd". An
  // empty pair of quotes still yields an empty token because in_token is set. Tokens are appended
  // to whatever `tokens` already holds.
  std::string cur;
  bool in_token = false, in_quotes = false;
  for (char c : line) {
    if (in_quotes) {
      if (c == '"')
        in_quotes = false;
      else
        cur += c;
    } else if (c == '"') {
      in_quotes = true;
      in_token = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (in_token) tokens.push_back(cur);
      cur.clear();
      in_token = false;
    } else {
      cur += c;
      in_token = true;
    }
  }
  if (in_quotes) {
    error = "unclosed quote";
    return false;
  }
  if (in_token) tokens.push_back(cur);
  return true;
}

// std::from_chars accepts no leading '+', so it is stripped here. Trailing characters, infinities
// and NaN are rejected: "+12.5" gives 12.5, but "12x" and "inf" give nullopt.
std::optional<double> ParseReal(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string ResolutionTagFor(int resolution) {
  // Out-of-range resolutions are clamped rather than rejected, so 5 gives "T3" and -1 gives "T0".
  static constexpr std::array<const char*, 3> kTags{"T0", "T2", "T3"};
  return kTags[static_cast<size_t>(std::clamp(resolution, 0, 2))];
}

MapDefinitionResult ParseMapDefinitionLine(std::string_view line) {
  MapDefinitionResult r;
  std::vector<std::string> tokens;
  // SplitTokens has already written the message into r.error, and ok is still false.
  if (!SplitTokens(line, tokens, r.error)) return r;
  if (tokens.size() < 3) {
    r.error = "expected: number resolution projection [key=value ...]";
    return r;
  }
  MapDefinition& s = r.definition;
  {
    // Parsing into unsigned makes "-1" fail. A value too large for unsigned fails with
    // result_out_of_range. The 1..65500 range itself is checked later in ValidateMapDefinition.
    unsigned n = 0;
    auto [p, ec] = std::from_chars(tokens[0].data(), tokens[0].data() + tokens[0].size(), n);
    if (ec != std::errc() || p != tokens[0].data() + tokens[0].size()) {
      r.error = "map number \"" + tokens[0] + "\" is not a number";
      return r;
    }
    s.number = n;
  }
  const std::string res = Upper(tokens[1]);
  // The resolution name is compared case-insensitively, so "vga" finds index 1. That index is the
  // resolution code.
  auto res_it = std::find(kResolutionNames.begin(), kResolutionNames.end(), res);
  if (res_it == kResolutionNames.end()) {
    r.error = "resolution \"" + tokens[1] + "\" is not EGA, VGA or SVGA";
    return r;
  }
  s.resolution = static_cast<int>(res_it - kResolutionNames.begin());
  const std::string kind = Upper(tokens[2]);
  if (kind == "RECT")
    s.kind = MapKind::kRectangular;
  else if (kind == "POLAR")
    s.kind = MapKind::kPolar;
  else if (kind == "EQAZ")
    s.kind = MapKind::kEquiAzimuthal;
  else if (kind == "ORTHO")
    s.kind = MapKind::kOrthographic;
  else {
    r.error = "projection \"" + tokens[2] + "\" is not RECT, POLAR, EQAZ or ORTHO";
    return r;
  }
  // These polar defaults are set before the key loop, so explicit north= or south= pairs still
  // override them.
  if (s.kind == MapKind::kPolar) {
    s.north = 90;
    s.south = 0;
  }

  for (size_t i = 3; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    // The split is at the first '=', so a title may itself contain '='. Keys are case-sensitive,
    // and a repeated key overwrites the earlier value.
    const size_t eq = t.find('=');
    if (eq == std::string::npos) {
      r.error = "\"" + t + "\" is not key=value";
      return r;
    }
    const std::string key = t.substr(0, eq);
    const std::string value = t.substr(eq + 1);
    if (key == "title") {
      s.title = value;
      continue;
    }
    if (key == "detail") {
      if (value == "auto")
        s.detail = Detail::kAuto;
      else if (value == "50m")
        s.detail = Detail::kMedium;
      else if (value == "10m")
        s.detail = Detail::kFine;
      else {
        r.error = "detail must be auto, 50m or 10m";
        return r;
      }
      continue;
    }
    // The parts are read one comma at a time. Fewer than four parts leave k below 4 after the
    // break: "1,2,3" ends with k = 3 and is rejected. Each part must lie in [0, 50).
    if (key == "margins") {
      std::array<double, 4> m{};
      size_t k = 0, start = 0;
      for (; k < 4; ++k) {
        size_t comma = value.find(',', start);
        std::string part =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto v = ParseReal(part);
        if (!v || *v < 0 || *v >= 50) {
          r.error = "margins must be four percentages below 50: west,east,north,south";
          return r;
        }
        m[k] = *v;
        if (comma == std::string::npos) {
          ++k;
          break;
        }
        start = comma + 1;
      }
      if (k != 4) {
        r.error = "margins must be four percentages below 50: west,east,north,south";
        return r;
      }
      s.margins_percent = m;
      continue;
    }
    // Every remaining key needs a numeric value, and that is checked before the key is known. So
    // "foo=x" reports "value of foo is not a number" rather than an unknown key.
    auto v = ParseReal(value);
    if (!v) {
      r.error = "value of " + key + " is not a number";
      return r;
    }
    if (key == "north")
      s.north = *v;
    else if (key == "south")
      s.south = *v;
    else if (key == "west")
      s.west = *v;
    else if (key == "east")
      s.east = *v;
    else if (key == "lat")
      s.centre_lat = *v;
    else if (key == "lon")
      s.centre_lon = *v;
    else if (key == "size")
      s.globe_size = *v;
    else {
      r.error = "unknown key \"" + key + "\"";
      return r;
    }
  }
  r.error = ValidateMapDefinition(s);
  // ok is set only when validation returns no message; otherwise the partly filled definition
  // comes back with the error.
  r.ok = r.error.empty();
  return r;
}

std::vector<MapDefinition> ParseMapList(std::string_view text, std::vector<std::string>& errors) {
  std::vector<MapDefinition> definitions;
  size_t line_no = 0;
  // line_no counts every line, skipped ones included, so messages match the text's own line
  // numbers. A final line without '\n' is still read. A trailing '\r' is trimmed as white space.
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++line_no;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
      line.remove_suffix(1);
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
      line.remove_prefix(1);
    }
    if (line.empty() || line.front() == '#') continue;
    MapDefinitionResult r = ParseMapDefinitionLine(line);
    if (r.ok)
      definitions.push_back(r.definition);
    else
      errors.push_back("line " + std::to_string(line_no) + ": " + r.error);
  }
  return definitions;
}

std::string ValidateMapDefinition(const MapDefinition& s) {
  if (s.number < 1 || s.number > 65500) return "map number must be 1 to 65500";
  if (s.resolution < 0 || s.resolution > 2) return "resolution must be EGA, VGA or SVGA";
  if (s.title.size() > 21) return "title is longer than 21 characters";
  switch (s.kind) {
    case MapKind::kRectangular:
      // The negated comparison also rejects NaN bounds, which a plain north <= south test would
      // let through.
      if (!(s.north > s.south) || s.north > 90 || s.south < -90) {
        return "north must be above south, both within -90..90";
      }
      // East may reach 540 so that a map can cross the date line, for example west=100 east=460,
      // as long as the span stays at most 360.
      if (!(s.east > s.west) || s.east - s.west > 360 || s.west < -180 || s.east > 540) {
        return "east must be above west, at most 360 apart (west from -180, east up to 540)";
      }
      break;
    case MapKind::kPolar:
      if (!(s.north > s.south) || s.north > 90 || s.south < -90) {
        return "north must be above south, both within -90..90";
      }
      break;
    case MapKind::kEquiAzimuthal:
    case MapKind::kOrthographic:
      if (std::fabs(s.centre_lat) > 90) return "lat must be within -90..90";
      if (std::fabs(s.centre_lon) > 360) return "lon must be within -360..360";
      if (!(s.globe_size > 0.05 && s.globe_size <= 1)) return "size must be above 0.05, at most 1";
      break;
  }
  return {};
}

MapTrailer MakeTrailer(const MapDefinition& s) {
  MapTrailer t;
  // The index is clamped because kResolutionWidth and kResolutionHeight have three entries.
  const int w = kResolutionWidth[static_cast<size_t>(std::clamp(s.resolution, 0, 2))];
  const int h = kResolutionHeight[static_cast<size_t>(std::clamp(s.resolution, 0, 2))];
  switch (s.kind) {
    case MapKind::kRectangular:
      t.projection_name.set("RECT");
      SetBounds(t, {s.north, s.south, s.west, s.east});
      break;
    case MapKind::kPolar:
      t.projection_name.set("POLAR");
      SetBounds(t, {s.north, s.south, -180, 180});
      break;
    case MapKind::kEquiAzimuthal: {
      t.projection_name.set("EQAZ");
      SetBounds(t, {90, -90, -180, 180});
      t.first_projection_parameter.set(FormatNumberText(s.centre_lat));
      t.second_projection_parameter.set(FormatNumberText(s.centre_lon));
      // The disc fills the screen's height; on the EGA picture a pixel is 4/3 * 350/640
      // times as tall as wide, so the horizontal radius has more pixels.
      const double ry = std::round(s.globe_size * h / 2.0);
      const double rx = std::round(ry * 3.0 * w / (4.0 * h));
      SetEquiAzimuthalPixels(t, {w / 2, h / 2, static_cast<int32_t>(rx), static_cast<int32_t>(ry)});
      break;
    }
    case MapKind::kOrthographic:
      // Tilt = centre latitude and turn = 90 give a north-up view centred on
      // (centre_lat, centre_lon).
      t.projection_name.set("ORTHO");
      SetBounds(t, {90, -90, -180, 180});
      // Unlike EQAZ, ORTHO takes longitude as its first parameter and latitude as its second.
      t.first_projection_parameter.set(FormatNumberText(s.centre_lon));
      t.second_projection_parameter.set(FormatNumberText(s.centre_lat));
      t.third_projection_parameter.set("90");
      SetGlobeCentre(t, {w / 2, h / 2});
      t.globe_size_factor.set(FormatNumberText(s.globe_size));
      break;
  }
  if (s.margins_percent) {
    const auto& m = *s.margins_percent;
    // Percent is mapped onto 0..255 with rounding half away from zero. For example, 10% gives
    // lround(25.5) = 26.
    auto to255 = [](double pct) {
      return static_cast<uint8_t>(std::clamp(std::lround(pct * 255.0 / 100.0), 0L, 255L));
    };
    SetMargins(t, {to255(m[0]), to255(m[1]), to255(m[2]), to255(m[3])});
  }
  t.resolution_tag.set(ResolutionTagFor(s.resolution));
  SetTitle(t, s.title);
  return t;
}

}  // namespace tvl::maps::maker
