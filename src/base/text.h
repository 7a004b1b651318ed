// Small text helpers shared by every floor.
#pragma once
#include <string>
#include <vector>

namespace korva {

// ASCII letters in upper case; every other byte unchanged.
std::string upper_ascii(std::string s);
// Without blanks at either end; a text of blanks alone becomes empty.
std::string trim_blanks(const std::string& s);
// The text as a field of `width` characters can show it: cut to the width,
// every control byte (0-31, 127) a blank, and with ascii_only every byte
// above 127 a blank too. Texts read from files pass through this, so that
// no screen or report line runs past its frame or sends a control code.
std::string fit_to_field(std::string text, std::size_t width, bool ascii_only = false);
// Splits text into lines of at most width characters at blanks; a word
// longer than a line is cut.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace korva
