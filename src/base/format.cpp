/*
 * Formats numbers by digit-position patterns. The pattern gives the width, the integer positions
 * before the point and the decimals after it. The value is rounded, printed in fixed notation,
 * then either padded on the left to the width or marked with "%" when its integer part needs more
 * positions.
 */
#include "base/format.h"

#include <cmath>
#include <cstdio>

namespace korva {

namespace {

std::string fixed_text(double magnitude, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
  return buf;
}

}  // namespace

std::string format_number(double value, const std::string& pattern) {
  const auto point = pattern.find('.');
  const int width = static_cast<int>(pattern.size());
  const int int_positions = static_cast<int>(point == std::string::npos ? pattern.size() : point);
  const int decimals = point == std::string::npos ? 0 : width - int_positions - 1;

  if (!std::isfinite(value)) return "%" + std::string(std::isnan(value) ? "NaN" : "Inf");

  // Round half away from zero on the decimal value, not the binary tie rule.
  double magnitude = std::fabs(value);
  const double scale = std::pow(10.0, decimals);
  // Large scaled values skip the extra rounding and are left to snprintf's own rounding.
  if (magnitude * scale < 4e15) magnitude = std::round(magnitude * scale) / scale;
  std::string digits = fixed_text(magnitude, decimals);
  // A value that rounds to zero drops its sign: -0.001 with two decimals shows as "0.00".
  const bool negative = value < 0 && magnitude != 0.0;

  // A lone "0" before the point is dropped when the pattern has no room for it.
  std::string int_part = digits.substr(0, digits.find('.'));
  std::string rest = digits.substr(int_part.size());
  // Example -0.5 with "#.#": the minus takes the one integer position, so the "0" goes, giving
  // "-.5". With ".#" the "0" stays and the text is "%-0.5".
  if (int_part == "0" && int_positions == (negative ? 1 : 0)) int_part.clear();

  std::string text = (negative ? "-" : "") + int_part + rest;
  const int int_needed = static_cast<int>(int_part.size()) + (negative ? 1 : 0);
  // Example 1234.5 with "###.#": four integer digits exceed three positions, giving "%1234.5".
  if (int_needed > int_positions) return "%" + text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string format_plain(double value, int decimals) {
  std::string text = format_number(value, "#." + std::string(decimals, '#'));
  // The pattern has one integer position, so most values come back with "%". Example 14.70 with 2
  // decimals: "%14.70", then "14.70", then "14.7" once trailing zeros go.
  if (text[0] == '%') text.erase(0, 1);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace korva
