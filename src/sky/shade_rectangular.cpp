/*
 * Builds the day mask of a rectangular map one row at a time. setup_rectangular_shading computes,
 * once per pass, each band's circle constants in real and in fixed-point form. rectangular_row
 * then finds, for a row's latitude, each band's digit and the columns where the circle crosses it.
 * fill_rectangular_row turns the combined code into solid or dithered spans. shade_rectangular
 * runs these steps over every row, checks for pending input before each row, and ends the pass
 * with a flag saying whether every row was filled.
 */
#include "sky/shade_rectangular.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"
#include "projection/fixed_trig.h"
#include "projection/project.h"
#include "settings/display_settings.h"
#include "sky/state.h"
#include "video/state.h"

namespace tvl::sky {

namespace {

using projection::degrees;
using projection::radians;

// One unit of the fixed-point path. A product of two such values is scaled by kOneSquared, so
// kOneSquared is 1.0 at that scale.
constexpr int64_t kOne = 16384;
constexpr int64_t kOneSquared = kOne * kOne;

// A NaN (v != v) becomes a large finite value rather than going through an undefined conversion.
// Any other value is clamped to ±1e15 first, so the cast to int64 cannot overflow.
int64_t round64(double v) {
  if (!(v == v)) return INT64_MAX / 4;
  return static_cast<int64_t>(std::nearbyint(std::clamp(v, -1e15, 1e15)));
}

// Degrees to 65536ths of a turn, with halves rounded to even: 90 degrees gives 16384 and 45 gives
// 8192.
int32_t to_turn(double deg) {
  return base::RoundEven(deg * 65536.0 / 360.0);
}

// fixed_atan takes 32-bit arguments, so the 64-bit x and y are saturated to the int32 range
// instead of being wrapped.
int32_t clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Digit and half-width (degrees) of one band on a row at latitude phi, real arithmetic.
uint8_t real_digit(const RectangularShading& s, const RectangularBand& b, double phi,
                   double& half_width) {
  // q is measured against the band's circle. When |q| >= 1, or when q is NaN because c5 is 0, the
  // circle misses this latitude and the row is entirely inside or entirely outside. Example: the
  // horizon band (sin h 0, cos h 1) on the equator gives q = 0, x = 0 and y = 1, so atan2 is 0 and
  // the half-width is 90 degrees on each side of the sub-solar meridian.
  const double q = (std::sin(radians(phi)) - b.c.c4) / b.c.c5;
  if (!(std::fabs(q) < 1)) return std::fabs(s.decl - phi) <= b.f_deg ? 2 : 0;
  const double x = q * b.c.c3 + b.c.c2;
  const double y = b.c.c1 * std::sqrt(1 - q * q);
  half_width = 90 - degrees(std::atan2(x, y));
  return 1;
}

// The same with the tables (the row latitude in 65536ths of a turn).
uint8_t fixed_digit(const RectangularShading& s, const RectangularBand& b, int32_t phi_turn,
                    double& half_width) {
  // diff is the numerator of q in 16384ths, and (diff*diff)>>14 is its square at the same scale.
  // Multiplying by 1/c5² at that scale puts q² in kOneSquared units. Each factor is capped at
  // kOneSquared, so the product stays below 2^56 and fits in int64.
  const int64_t diff = projection::fixed_sin(phi_turn) - b.c4_q;
  const int64_t t = std::min<int64_t>(((diff * diff) >> 14), kOneSquared) *
                    std::min<int64_t>(b.inv_c5_sq_q, kOneSquared);
  // t >= kOneSquared means |q| >= 1, the same miss as in the real path, with the distance test
  // done in turns.
  if (t >= kOneSquared) return std::abs(s.decl_turn - phi_turn) <= b.f_turn ? 2 : 0;
  const int64_t x = b.c2_qq + b.c3_over_c5_q * diff;
  const int64_t y = b.c1_q * projection::fixed_sqrt(static_cast<int32_t>(kOneSquared - t));
  // fixed_atan's result is in 65536ths of a turn, so it is scaled by 360/65536 to degrees before
  // being subtracted from 90.
  half_width = 90 - projection::fixed_atan(clamp32(x), clamp32(y)) * 360.0 / 65536.0;
  return 1;
}

}  // namespace

// F is 90 degrees minus the altitude minus half a row height, where y_scale is rows per degree.
// Example: altitude 0 with 2 rows per degree gives F = 89.75, so a row that the circle misses
// counts as inside when it lies within 89.75 degrees of the declination.
RectangularShading setup_rectangular_shading(const projection::ProjectionState& ps, double sun_decl,
                                             double sun_lon, const std::array<double, 2>& sin_h,
                                             const std::array<double, 2>& cos_h, int band_count,
                                             bool fixed) {
  RectangularShading s;
  s.ps = ps;
  s.decl = sun_decl;
  s.lon_s = projection::WrapLongitude(ps, sun_lon);
  s.decl_turn = to_turn(sun_decl);
  s.band_count = band_count;
  s.fixed = fixed;
  const double sd = std::sin(radians(sun_decl)), cd = std::cos(radians(sun_decl));
  for (int k = 0; k < band_count; ++k) {
    RectangularBand& b = s.bands[k];
    b.c = make_band(sin_h[k], cos_h[k], sd, cd);
    const double h_deg = degrees(std::atan2(sin_h[k], cos_h[k]));
    b.f_deg = 90 - h_deg - 1 / (2 * ps.rectangular.y_scale);
    b.c4_q = static_cast<int32_t>(round64(kOne * b.c.c4));
    // When c5 is near zero, 1/c5² is capped at kOneSquared and c3/c5 is set to 0, so the
    // fixed-point constants stay finite.
    b.inv_c5_sq_q = b.c.c5 * b.c.c5 > 1e-12 ? round64(kOne / (b.c.c5 * b.c.c5)) : kOneSquared;
    b.c2_qq = round64(double(kOneSquared) * b.c.c2);
    b.c3_over_c5_q = std::fabs(b.c.c5) > 1e-12 ? round64(kOne * b.c.c3 / b.c.c5) : 0;
    b.c1_q = round64(kOne * b.c.c1);
    b.f_turn = to_turn(b.f_deg);
  }
  return s;
}

// n = trunc(10 + d/360) - 10 equals floor(d/360) for any d above -3600, so d - 360n lies in [0,
// 360). Example: with long_left -180, a longitude of -190 gives d = -10 and n = -1, which is 350
// degrees from the left edge.
int32_t rectangular_column(const projection::ProjectionState& ps, double lon_deg) {
  const double d = lon_deg - ps.long_left;
  const double n = std::trunc(10 + d / 360) - 10;
  return base::RoundClamped(ps.rectangular.x_origin + (d - 360 * n) * ps.rectangular.x_scale,
                            -1000000, 1000000);
}

RectangularRow rectangular_row(const RectangularShading& s, int y) {
  RectangularRow row;
  // Row y is sampled at its lower edge, y+1 rows below lat_top.
  const double phi = s.ps.lat_top - (y + 1) / s.ps.rectangular.y_scale;
  const int32_t phi_turn = to_turn(phi);
  for (int k = 0; k < s.band_count; ++k) {
    double h = 0;
    row.digit[k] =
        s.fixed ? fixed_digit(s, s.bands[k], phi_turn, h) : real_digit(s, s.bands[k], phi, h);
    if (row.digit[k] == 1) {
      row.left[k] = rectangular_column(s.ps, s.lon_s - h);
      row.right[k] = rectangular_column(s.ps, s.lon_s + h);
    }
  }
  // With a single band the twilight digit is taken as 0, so only codes 0, 3 and 6 can occur.
  // Example: the light band crossing (1) with the twilight band covering the whole row (2) gives
  // code 5.
  row.code = static_cast<uint8_t>(3 * row.digit[0] + (s.band_count > 1 ? row.digit[1] : 0));
  return row;
}

// Light spans are drawn solid and twilight spans dithered. For code 4, the twilight parts are the
// two pieces between each twilight end and the nearer light end. For code 5, the solid light
// interval is drawn after the dithered row.
void fill_rectangular_row(DayMask& m, const RectangularRow& row, int y) {
  auto solid = [&m] { m.dither = false; };
  auto dithered = [&m] { m.dither = true; };
  switch (row.code) {
    case 0:
      break;
    case 1:
      dithered();
      fill_wrapped_span(m, row.left[1], row.right[1], y);
      break;
    case 2:
      dithered();
      fill_span(m, 0, y, m.max_x);
      break;
    case 3:
      solid();
      fill_wrapped_span(m, row.left[0], row.right[0], y);
      break;
    case 4:
      solid();
      fill_wrapped_span(m, row.left[0], row.right[0], y);
      dithered();
      fill_wrapped_span(m, row.left[1], row.left[0], y);
      fill_wrapped_span(m, row.right[0], row.right[1], y);
      break;
    case 5:
      dithered();
      fill_span(m, 0, y, m.max_x);
      solid();
      fill_wrapped_span(m, row.left[0], row.right[0], y);
      break;
    default:  // 6, 7, 8: the light band covers the row
      solid();
      fill_span(m, 0, y, m.max_x);
      break;
  }
  // Dithering is switched off after every row, whatever the code.
  m.dither = false;
}

// A twilight band is added only when the twilight_below_sunrise setting is on, and fast_shading
// selects the table arithmetic. Buffer mode is used when the map was not redrawn in this pass.
bool shade_rectangular(const ShadingParts& parts, double sun_declination, double sun_longitude) {
  const settings::DisplaySettings& set = parts.settings;
  const ShadedSun sun = shaded_sun(set, sun_declination, sun_longitude);
  const int bands = set.twilight_below_sunrise ? 2 : 1;
  const RectangularShading s = setup_rectangular_shading(
      parts.projection, sun.decl, sun.lon, {set.sunrise_sine, set.twilight_sine},
      {set.sunrise_cosine, set.twilight_cosine}, bands, parts.fast_shading);

  ShadingPass pass =
      begin_shading_pass(parts.sky, parts.video, set.twilight_pattern, !parts.refreshed_this_pass);
  for (int y = 0; y <= pass.mask.max_y; ++y) {
    // Input is checked before each row. An abandoned pass ends with completed false, so in buffer
    // mode the half-built mask is not copied over plane 3.
    if (parts.input_waiting()) {
      end_shading_pass(parts.video, pass, false);
      return false;
    }
    fill_rectangular_row(pass.mask, rectangular_row(s, y), y);
  }
  end_shading_pass(parts.video, pass, true);
  return true;
}

}  // namespace tvl::sky
