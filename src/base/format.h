// Digit-position number formats shared by result screens, reports and fields.
#pragma once
#include <string>

namespace korva {

// Formats value through a pattern of "#" digit positions and an optional ".":
// rounded (half away from zero) to the number of "#" after the point and
// right-aligned in the pattern's width, a minus sign taking a leading position.
// A value that does not fit is written in full, preceded by "%".
// Example: format_number(3.14159, "###.##") == "  3.14".
std::string format_number(double value, const std::string& pattern);

// A value for running text: rounded to at most `decimals` places, without
// padding or trailing zeros. Example: format_plain(14.70, 2) == "14.7".
std::string format_plain(double value, int decimals);

}  // namespace korva
