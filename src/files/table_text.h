// Numbers and texts of the CSV and JSON tables that the command line writes.
#pragma once
#include <charconv>
#include <string>

#include "base/cp437.h"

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
