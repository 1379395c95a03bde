// The mapping table: one function per answer of the dialogue. Values that
// the data sets give in other units or conventions are converted here and
// nowhere else; the answers are then checked and the entry filled by the
// dialogue's own questions, answered once each.
#include "import/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogue/numbers.h"
#include "dialogue/questions.h"
#include "encodings/cp1252.h"
#include "import/magnetic_model.h"
#include "import/magvar.h"

namespace {

// A plain decimal read exactly: value = mantissa / 10^scale. Data sets write
// their numbers this way ("-3.001", "113600", "352.1"); kept exact, a unit
// change by a power of ten or a sign change prints back without a rounding.
struct decimal {
  std::int64_t mantissa = 0;
  int scale = 0;
};

std::int64_t power10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Optional sign, digits, optional point and digits; at most 15 digits, so
// that the scale, 3 more for a unit, and 360 in its units fit the mantissa.
bool parse_decimal(const std::string& text, decimal& d) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t m = 0;
  int digits = 0, scale = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (is_digit(c)) {
      if (++digits > 15) return false;
      m = m * 10 + (c - '0');
      if (point) ++scale;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  d.mantissa = negative ? -m : m;
  d.scale = scale;
  return true;
}

// The exact decimal text; zero of either sign is "0".
std::string decimal_text(const decimal& d) {
  if (d.mantissa == 0) return "0";
  const std::int64_t p = power10(d.scale);
  const std::int64_t a = d.mantissa < 0 ? -d.mantissa : d.mantissa;
  std::string text = d.mantissa < 0 ? "-" : "";
  text += std::to_string(a / p);
  if (d.scale > 0) {
    std::string frac = std::to_string(a % p);
    text += '.' + std::string(static_cast<std::size_t>(d.scale) - frac.size(), '0') + frac;
  }
  return text;
}

std::int64_t whole_part(const decimal& d) { return d.mantissa / power10(d.scale); }

}  // namespace

bool whole_real(const std::string& word, double& value) {
  std::size_t end = 0;
  return !word.empty() && to_real(word, value, end) && end == word.size();
}

namespace {

// Halves away from zero, as std::round does.
long rounded(double x) { return static_cast<long>(std::round(x)); }

std::string type_answer(row_kind k) {
  return k == row_kind::vor ? "1" : k == row_kind::ils ? "2" : "3";
}

// Frequency: MHz for a VOR or an ILS, whole kHz for an NDB, from the units of
// the data set (OurAirports kHz; earth_nav 10 kHz for VOR and ILS, kHz for an
// NDB). A station CSV gives it as typed.
bool frequency_answer(const station& s, std::string& answer, std::string& why) {
  if (s.frequency.empty()) {
    why = "no frequency";
    return false;
  }
  if (s.format == input_format::project_csv) {
    answer = s.frequency;
    return true;
  }
  decimal d;
  if (!parse_decimal(s.frequency, d) || d.mantissa < 0) {
    why = "frequency \"" + s.frequency + "\" is no number";
    return false;
  }
  if (s.kind == row_kind::ndb) {
    answer = std::to_string(whole_part(d));
  } else {
    d.scale += s.format == input_format::ourairports ? 3 : 2;
    answer = decimal_text(d);
  }
  return true;
}

// The declared variation (east positive), values above 180 as value - 360,
// turned into the simulator's MagVar (west positive); 0 stays "0".
bool magvar_from_variation(const std::string& variation, std::string& answer, std::string& why) {
  decimal d;
  if (variation.empty()) {
    why = "no declared variation";
    return false;
  }
  if (!parse_decimal(variation, d)) {
    why = "declared variation \"" + variation + "\" is no number";
    return false;
  }
  if (d.mantissa > 180 * power10(d.scale)) d.mantissa -= 360 * power10(d.scale);
  d.mantissa = -d.mantissa;
  answer = decimal_text(d);
  return true;
}

// Range by the station's power, where the data set gives no range.
std::string range_by_power(row_kind k, const std::string& power) {
  if (k == row_kind::ndb) return power == "HIGH" ? "75" : power == "MEDIUM" ? "50" : "25";
  return power == "HIGH" ? "130" : power == "MEDIUM" ? "40" : power == "LOW" ? "25" : "40";
}

bool range_answer(const station& s, const run_values& v, std::string& answer, std::string& why) {
  if (s.format == input_format::project_csv) {
    answer = !s.range.empty() ? s.range : v.range;
  } else if (!v.range.empty()) {
    answer = v.range;
  } else if (s.format == input_format::ourairports) {
    answer = range_by_power(s.kind, s.power);
  } else {
    decimal d;
    if (!parse_decimal(s.range, d) || d.mantissa < 0) {
      why = "range \"" + s.range + "\" is no number";
      return false;
    }
    const std::int64_t nm = whole_part(d);
    // The most the file holds.
    answer = std::to_string(nm > 255 ? 255 : nm);
  }
  if (answer.empty()) {
    why = "no range";
    return false;
  }
  return true;
}

// Feet to whole metres, halves away from zero; no elevation is 0.
bool altitude_answer(const station& s, std::string& answer, std::string& why) {
  if (s.format == input_format::project_csv) {
    answer = s.elevation.empty() ? "0" : s.elevation;
    return true;
  }
  double feet = 0.0;
  if (!s.elevation.empty() && !whole_real(s.elevation, feet)) {
    why = "elevation \"" + s.elevation + "\" is no number";
    return false;
  }
  const double metres = std::round(feet * 0.3048);
  if (!(metres >= -32768.0 && metres <= 32767.0)) {
    why = "elevation " + s.elevation + " ft beyond what the file holds";
    return false;
  }
  answer = std::to_string(static_cast<long>(metres));
  return true;
}

// The true heading in whole degrees, halves away from zero; 360 is 0.
bool localizer_answer(const station& s, std::string& answer, std::string& why) {
  if (s.format == input_format::project_csv) {
    answer = s.heading;
    if (answer.empty()) why = "no localizer direction";
    return !answer.empty();
  }
  double h = 0.0;
  if (!whole_real(s.heading, h) || !(h >= 0.0 && h < 360.5)) {
    why = "localizer heading \"" + s.heading + "\" is no direction";
    return false;
  }
  const long whole = rounded(h);
  answer = std::to_string(whole == 360 ? 0 : whole);
  return true;
}

// Row 6's field: angle * 100000 + heading; the angle is the field divided by
// 1000, rounded down, divided by 100.
bool glideslope_answer(const station& s, std::string& answer, std::string& why) {
  if (s.format == input_format::project_csv) {
    answer = s.glideslope;
    if (answer.empty()) why = "no glideslope angle";
    return !answer.empty();
  }
  double field = 0.0;
  if (!whole_real(s.glideslope, field) || !(field >= 0.0 && field < 1e12)) {
    why = "glideslope field \"" + s.glideslope + "\" is no number";
    return false;
  }
  decimal d;
  d.mantissa = static_cast<std::int64_t>(std::floor(field / 1000.0));
  d.scale = 2;
  answer = decimal_text(d);
  return true;
}

// The first n characters of a UTF-8 text, in Windows-1252.
std::string cut(const std::string& utf8, std::size_t n) {
  std::string text = utf8_to_cp1252(utf8);
  if (text.size() > n) text.resize(n);
  return text;
}

bool line_break_in(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

namespace {

// A number as korvelix reads it (sign, digits, point, exponent), its digits
// kept: the whole degrees without leading zeros and the fraction's digits
// without trailing ones, so that the seconds come from the text exactly.
struct written_degrees {
  bool negative = false;
  std::string whole, fraction;
};

written_degrees degrees_as_written(const std::string& x) {
  written_degrees d;
  std::size_t i = 0;
  if (i < x.size() && (x[i] == '+' || x[i] == '-')) d.negative = x[i++] == '-';
  std::string digits;
  long point = 0;
  for (; i < x.size() && is_digit(x[i]); ++i, ++point) digits += x[i];
  if (i < x.size() && x[i] == '.')
    for (++i; i < x.size() && is_digit(x[i]); ++i) digits += x[i];
  if (i < x.size() && (x[i] == 'e' || x[i] == 'E')) {
    const bool down = i + 1 < x.size() && x[i + 1] == '-';
    long exponent = 0;
    for (std::size_t j = i + 1 + (down || (i + 1 < x.size() && x[i + 1] == '+'));
         j < x.size() && is_digit(x[j]); ++j)
      if (exponent < 100000000) exponent = exponent * 10 + (x[j] - '0');
    point += down ? -exponent : exponent;
  }
  const std::size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, lead);
  point -= static_cast<long>(lead);
  digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
  if (digits.empty()) return d;
  if (point > 3) {  // a thousand degrees or more: only the size matters
    d.whole = "1000";
  } else if (point > 0) {
    const std::size_t p = static_cast<std::size_t>(point);
    d.whole = digits.substr(0, std::min(p, digits.size()));
    d.whole += std::string(p > digits.size() ? p - digits.size() : 0, '0');
    d.fraction = p < digits.size() ? digits.substr(p) : std::string();
  } else if (point > -8) {  // further down the seconds round to 0
    d.fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  }
  return d;
}

// Whole seconds of arc, halves away from zero: the whole degrees times 3600
// and the fraction's digits times 3600 by long multiplication.
long arc_seconds(const written_degrees& d) {
  long carry = 0;
  std::string product = d.fraction;
  for (std::size_t k = product.size(); k-- > 0;) {
    const long v = (product[k] - '0') * 3600 + carry;
    product[k] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  const long whole = d.whole.empty() ? 0 : std::stol(d.whole);
  return whole * 3600 + carry + (!product.empty() && product[0] >= '5' ? 1 : 0);
}

}  // namespace

bool position_answers(const std::string& x, bool longitude, std::string& degrees,
                      std::string& minutes, std::string& seconds, std::string& why) {
  const char* what = longitude ? "longitude" : "latitude";
  double v = 0.0;
  if (!whole_real(x, v)) {
    why = std::string(what) + " \"" + x + "\" is no number";
    return false;
  }
  const written_degrees d = degrees_as_written(x);
  const long limit = longitude ? 180 : 90;
  const long whole = d.whole.empty() ? 0 : std::stol(d.whole);
  if (whole > limit || (whole == limit && !d.fraction.empty())) {
    why = std::string(what) + " " + x + " beyond " + (longitude ? "180" : "90") + " degrees";
    return false;
  }
  const long t = arc_seconds(d);
  const long g = t / 3600, m = t / 60 % 60, s = t % 60;
  if (!longitude && g > 89) {
    why = "latitude " + x + " beyond 89 degrees 59' 59\"";
    return false;
  }
  // 180 east is the meridian of 180 west: the dialogue takes only -180.
  const bool negative =
      (d.negative && !(d.whole.empty() && d.fraction.empty())) || (longitude && g == 180);
  degrees = (negative ? "-" : "") + std::to_string(g);
  minutes = std::to_string(m);
  seconds = std::to_string(s);
  return true;
}

double distance_km(double lat1, double lon1, double lat2, double lon2) {
  const double r = 3.14159265358979323846 / 180.0;
  const double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
  const double a =
      std::sin(dlat / 2) * std::sin(dlat / 2) +
      std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2.0 * 6371.0 * std::asin(std::sqrt(a < 1.0 ? a : 1.0));
}

namespace {

// magnetic - true, west positive, from the magnetic course (whole degrees)
// and the true heading, exactly, then to tenths; false when either is no
// number.
bool magvar_from_course(const station& s, std::string& answer) {
  decimal course, heading;
  if (!parse_decimal(s.magnetic_course, course) || !parse_decimal(s.heading, heading)) return false;
  const int scale = course.scale > heading.scale ? course.scale : heading.scale;
  const std::int64_t p = power10(scale);
  decimal d;
  d.scale = scale;
  d.mantissa = course.mantissa * power10(scale - course.scale) -
               heading.mantissa * power10(scale - heading.scale);
  if (d.mantissa > 180 * p) d.mantissa -= 360 * p;
  if (d.mantissa <= -180 * p) d.mantissa += 360 * p;
  const std::optional<std::int32_t> t = tenths_of(decimal_text(d));
  if (!t) return false;
  answer = tenths_text(*t);
  return true;
}

// The World Magnetic Model's declination at the station's position and
// elevation on the run's day, turned west positive, in tenths.
bool magvar_from_model(const station& s, const run_values& v, std::string& answer,
                       std::string& why) {
  double lat = 0, lon = 0, feet = 0;
  std::optional<std::int32_t> t;
  if (whole_real(s.latitude, lat) && whole_real(s.longitude, lon)) {
    if (!whole_real(s.elevation, feet)) feet = 0;
    const std::optional<double> d = declination_at(lat, lon, feet * 0.3048 / 1000.0, v.year);
    if (d) t = magvar_tenths(*d);
  }
  if (!t) {
    why = "no MagVar from the magnetic model at that position";
    return false;
  }
  answer = tenths_text(*t);
  return true;
}

// The MagVar of a VOR or an ILS: a station CSV's as typed; an ILS's the
// run's value where one is given, else from its magnetic course; a VOR's
// from its declared variation; else from the magnetic model. source says
// which.
bool magvar_answer(const station& s, const run_values& v, std::string& answer, std::string& source,
                   std::string& why) {
  source = "given";
  if (s.format == input_format::project_csv) {
    answer = s.magvar;
    if (answer.empty()) why = "no MagVar";
    return !answer.empty();
  }
  if (s.kind == row_kind::ils && !v.magvar.empty()) {
    answer = v.magvar;
    return true;
  }
  source = "magnetic course";
  if (s.kind == row_kind::ils && !s.magnetic_course.empty() && magvar_from_course(s, answer))
    return true;
  source = "declared";
  if (s.kind == row_kind::vor && !s.variation.empty())
    return magvar_from_variation(s.variation, answer, why);
  source = "model 2025 at " + v.date;
  return magvar_from_model(s, v, answer, why);
}

}  // namespace

void map_station(const station& s, const run_values& v, mapped_station& m) {
  m.row = &s;
  m.answers.clear();
  m.refused.clear();
  m.magvar_source.clear();
  std::string why;
  const auto fail = [&m, &why]() { m.refused = why; };
  std::vector<std::string>& a = m.answers;

  a.push_back(type_answer(s.kind));
  std::string g, mi, se;
  if (!position_answers(s.latitude, false, g, mi, se, why)) return fail();
  a.insert(a.end(), {g, mi, se});
  if (!position_answers(s.longitude, true, g, mi, se, why)) return fail();
  a.insert(a.end(), {g, mi, se});
  std::string f;
  if (!frequency_answer(s, f, why)) return fail();
  a.push_back(f);

  // Only a station CSV de-activates.
  const std::string off = s.format == input_format::project_csv && !s.deactivate.empty()
                              ? s.deactivate
                              : std::string("n");
  a.push_back(off);
  if (off[0] != 'y' && off[0] != 'Y') {
    std::string r;
    if (!range_answer(s, v, r, why)) return fail();
    a.push_back(r);
    if (s.kind != row_kind::ndb) {
      std::string mv;
      if (!magvar_answer(s, v, mv, m.magvar_source, why)) return fail();
      a.push_back(mv);
    }
    std::string alt;
    if (!altitude_answer(s, alt, why)) return fail();
    a.push_back(alt);
    if (s.kind == row_kind::ils) {
      std::string loc, gs;
      if (!localizer_answer(s, loc, why) || !glideslope_answer(s, gs, why)) return fail();
      a.push_back(loc);
      a.push_back(gs);
    }
    if (line_break_in(s.ident) || line_break_in(s.name)) {
      why = "a line break in the ident or name";
      return fail();
    }
    a.push_back(cut(s.ident, 5));
    a.push_back(cut(s.name, 24));
    if (s.kind != row_kind::ndb)
      a.push_back(s.format == input_format::project_csv && !s.code.empty() ? s.code : "0");
  }
  a.push_back("y");  // the summary is confirmed
}

std::string dialogue_refusal(const std::vector<std::string>& answers) {
  navaid_entry e;
  return answer_questions(answers, e);
}

navaid_entry entry_from_answers(const std::vector<std::string>& answers) {
  navaid_entry e;
  answer_questions(answers, e);
  return e;
}
