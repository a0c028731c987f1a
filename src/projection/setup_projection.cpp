/*
 * Turns a trailer record into projection parameters, and those into a projection state.
 * SetupProjection takes the display size and the map-to-screen ratios from the resolution codes.
 * It fills the bounds, the wrap window and the rectangular scales for every map, then only the
 * record of the map's own kind. Trailer pixel values are in the map's native resolution and are
 * scaled by those ratios.
 */
#include "projection/setup_projection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "projection/arctangent.h"

namespace tvl::projection {

namespace {

int resolution_index(int code) {
  // Any other code counts as 0, which keeps the indexes into the resolution tables in range.
  return code >= 0 && code <= 2 ? code : 0;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

void setup_polar(ProjectionState& ps) {
  Polar& polar = ps.polar;
  polar.cx = static_cast<int16_t>((ps.max_x + 1) / 2);
  polar.cy = static_cast<int16_t>((ps.max_y + 1) / 2);
  const double span = ps.lat_top - ps.lat_bottom;
  // Example on EGA with latitudes 90 to 0: cx 320 over a span of 90 gives 3.56 pixels per degree,
  // and yscale 175 / 90 / 0.75 is about 2.59.
  polar.xscale = polar.cx / span;
  polar.yscale = polar.cy / span / 0.75;
}

void setup_equi_azimuthal(EquiAzimuthal& az, const ProjectionParameters& tr, double rw, double rh) {
  az.lat0_deg = NumberText(tr.parameter1);
  az.long0_deg = NumberText(tr.parameter2);
  az.lat0 = radians(az.lat0_deg);
  az.long0 = radians(az.long0_deg);
  az.cos_lat0 = std::cos(az.lat0);
  az.sin_lat0 = std::sin(az.lat0);
  // The comma keeps the last number of one field apart from the first of the next: "320,175" and
  // "300,150" read as {320, 175, 300, 150}, the centre and the rim distances in map pixels.
  std::string joined = tr.parameter3 + "," + tr.parameter4;
  if (joined.size() > 30) joined.resize(30);
  const std::array<int32_t, 4> m = ReadPixelNumbers(joined);
  az.cx = base::RoundPixel(rw * m[0]);
  az.cy = base::RoundPixel(rh * m[1]);
  az.rx = base::RoundPixel(rw * m[2]);
  az.ry = static_cast<int16_t>(-base::RoundPixel(rh * m[3]));
}

int16_t fixed_unit(double v) {
  // 1.0 becomes 16384 and 0.5 becomes 8192; the clamp keeps the result within int16.
  return static_cast<int16_t>(base::RoundClamped(v * 16384, -16384, 16384));
}

void setup_orthographic(ProjectionState& ps, const ProjectionParameters& tr, double rw, double rh) {
  Orthographic& globe = ps.orthographic;
  globe.long0 = radians(NumberText(tr.parameter1));
  const double tilt = radians(NumberText(tr.parameter2));
  const double turn = radians(NumberText(tr.parameter3));
  globe.sin_tilt = std::sin(tilt);
  globe.cos_tilt = std::cos(tilt);
  globe.sin_turn = std::sin(turn);
  globe.cos_turn = std::cos(turn);
  globe.sin_tilt_q = fixed_unit(globe.sin_tilt);
  globe.cos_tilt_q = fixed_unit(globe.cos_tilt);
  globe.sin_turn_q = fixed_unit(globe.sin_turn);
  globe.cos_turn_q = fixed_unit(globe.cos_turn);
  const double size = NumberText(tr.globe_size);

  std::optional<double> cx, cy;
  // Only a text of exactly seven characters is read, x from the first three and y from the last
  // three; the fourth is not checked. Any other length, or a half that does not read, uses the
  // default centre.
  if (tr.globe_centre.size() == 7) {
    cx = ParseNumberText(std::string_view(tr.globe_centre).substr(0, 3));
    cy = ParseNumberText(std::string_view(tr.globe_centre).substr(4, 3));
  }
  if (cx && cy) {
    globe.cx = *cx * rw;
    globe.cy = *cy * rh;
  } else {
    // Default centre on a 640 x 350 display: 0.625 * 639 and 0.5 * 349, about (399.4, 174.5).
    globe.cx = 0.625 * ps.max_x;
    globe.cy = 0.5 * ps.max_y;
  }
  globe.xs = 0.375 * ps.max_x * size;
  globe.ys = -0.5 * ps.max_y * size;
  globe.xs_q = globe.xs / 16384;
  globe.ys_q = globe.ys / 16384;
}

}  // namespace

std::string TrailerField(const uint8_t* trailer, int k) {
  const uint8_t* f = trailer + 8 * k;
  const int len = std::min<int>(f[0], 7);
  return std::string(reinterpret_cast<const char*>(f + 1), static_cast<size_t>(len));
}

std::optional<double> ParseNumberText(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  const std::string_view t = text.substr(b, e - b);
  // Check the shape first: strtod alone would also accept hexadecimal, "inf" and "nan".
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // At least one digit is needed before or after the point: "5." and ".5" read, "." and "-" do
  // not.
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  const std::string s(t);
  return std::strtod(s.c_str(), nullptr);
}

double NumberText(std::string_view text) {
  return ParseNumberText(text).value_or(0.0);
}

ProjectionParameters ProjectionParametersFromTrailer(const uint8_t* trailer) {
  ProjectionParameters p;
  p.projection_name = TrailerField(trailer, 0);
  p.north = NumberText(TrailerField(trailer, 1));
  p.south = NumberText(TrailerField(trailer, 2));
  p.west = NumberText(TrailerField(trailer, 3));
  p.east = NumberText(TrailerField(trailer, 4));
  p.parameter1 = TrailerField(trailer, 5);
  p.parameter2 = TrailerField(trailer, 6);
  p.parameter3 = TrailerField(trailer, 7);
  p.parameter4 = TrailerField(trailer, 8);
  p.globe_centre = TrailerField(trailer, 9);
  p.globe_size = TrailerField(trailer, 10);
  return p;
}

uint8_t ProjectionCode(std::string_view name) {
  // Names are exact and case-sensitive; a blank after the name, for instance, makes the map
  // rectangular.
  if (name == "POLAR") return kPolar;
  if (name == "EQAZ") return kEquiAzimuthal;
  if (name == "ORTHO") return kOrthographic;
  return kRectangular;
}

std::array<int32_t, 4> ReadPixelNumbers(std::string_view text) {
  // Digits build the current number and any other character moves to the next, so "12,,5" gives
  // {12, 0, 5, 0}; reading stops once all four are passed.
  std::array<int32_t, 4> m{0, 0, 0, 0};
  size_t k = 0;
  for (char c : text) {
    if (k >= m.size()) break;
    if (c >= '0' && c <= '9') {
      m[k] = std::min<int32_t>(m[k] * 10 + (c - '0'), 99999);
    } else {
      ++k;
    }
  }
  return m;
}

ProjectionState SetupProjection(const ProjectionParameters& trailer, int map_resolution,
                                int screen_resolution) {
  ProjectionState ps;
  const int map_code = resolution_index(map_resolution);
  const int screen_code = resolution_index(screen_resolution);
  ps.max_x = static_cast<int16_t>(kResolutionWidth[screen_code] - 1);
  ps.max_y = static_cast<int16_t>(kResolutionHeight[screen_code] - 1);
  // Map-to-screen ratios: an EGA map shown on VGA gets rw 1 and rh 480 / 350, about 1.37.
  const double rw = static_cast<double>(kResolutionWidth[screen_code]) / kResolutionWidth[map_code];
  const double rh =
      static_cast<double>(kResolutionHeight[screen_code]) / kResolutionHeight[map_code];

  ps.projection = ProjectionCode(trailer.projection_name);
  ps.lat_top = trailer.north;
  ps.lat_bottom = trailer.south;
  ps.long_left = trailer.west;
  ps.long_right = trailer.east;

  ps.wrap_min = -180;
  ps.wrap_max = 180;
  // A map crossing the date line windows longitudes from its west edge: west 100, east 260 gives
  // [100, 460], so -100 is projected as 260.
  if (ps.long_right > 180) {
    ps.wrap_min = ps.long_left;
    ps.wrap_max = ps.long_left + 360;
  }

  Rectangular& rect = ps.rectangular;
  rect.x_origin = 0;
  rect.y_origin = 0;
  // With the origins zeroed first, the 2 * origin terms vanish: a world map on a 640-column
  // display gets x_scale 640 / 360, about 1.78.
  rect.x_scale = (ps.max_x + 1 - 2 * rect.x_origin) / (ps.long_right - ps.long_left);
  rect.y_scale = (ps.max_y + 1 - 2 * rect.y_origin) / (ps.lat_top - ps.lat_bottom);
  rect.y_origin = -1;  // the top edge falls on row -1, the bottom edge on row MaxY

  switch (ps.projection) {
    case kPolar:
      setup_polar(ps);
      break;
    case kEquiAzimuthal:
      setup_equi_azimuthal(ps.equi_azimuthal, trailer, rw, rh);
      break;
    case kOrthographic:
      setup_orthographic(ps, trailer, rw, rh);
      break;
    default:
      break;
  }
  return ps;
}

}  // namespace tvl::projection
