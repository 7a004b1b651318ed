// Numbers and texts of the CSV and JSON tables that the command line writes.
#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/cp437.h"
#include "base/text.h"

namespace korva {

// Room for the longest shortest-form double, "-2.2250738585072014e-308".
constexpr int kNumberTextMax = 32;

// Writes the shortest decimal text that reads back as the same double; returns
// the end. Valid as a JSON number for every finite value.
inline char* put_number(char* out, double v) {
  return std::to_chars(out, out + kNumberTextMax, v).ptr;
}

inline void append_number(std::string& out, double v) {
  char buf[kNumberTextMax];
  out.append(buf, put_number(buf, v));
}

inline std::string number_text(double v) {
  std::string s;
  append_number(s, v);
  return s;
}

// How the numbers of the JSON and CSV tables are written. A value is the
// shortest text that reads back as the same double, except one known only to
// a tolerance (known_to, e.g. a dew point found to 0.01 F), which is rounded
// to it; with `digits` above 0 every value is rounded to that many
// significant digits besides.
struct NumberStyle {
  int digits = 0;
};

namespace detail {
// The double that the text of v in this format and precision reads back as.
inline double rounded_through_text(double v, std::chars_format format, int precision) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  double back = v;
  if (r.ec != std::errc() || std::from_chars(buf, r.ptr, back).ec != std::errc()) return v;
  return back;
}
}  // namespace detail

// The double whose shortest text is the value as the style writes it.
inline double presented(double v, double known_to, const NumberStyle& style) {
  if (!std::isfinite(v) || (known_to <= 0 && style.digits <= 0)) return v;
  if (known_to > 0)
    v = detail::rounded_through_text(v, std::chars_format::fixed,
                                     std::max(0, static_cast<int>(std::lround(-std::log10(known_to)))));
  if (style.digits > 0)
    v = detail::rounded_through_text(v, std::chars_format::scientific, std::min(style.digits, 17) - 1);
  return v == 0 ? 0.0 : v;  // a value rounded to 0 is not "-0"
}

// A text of the case or the gas table (code page 437 bytes) as UTF-8.
inline std::string text_utf8(const std::string& cp437) {
  std::string out;
  for (unsigned char c : cp437) out += c < 128 && c >= 32 ? std::string(1, static_cast<char>(c)) : cp437_to_utf8(c);
  return out;
}

// A CSV field: in double quotes, with inner quotes doubled, when it holds a
// comma, a double quote or a line break.
inline std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace korva
