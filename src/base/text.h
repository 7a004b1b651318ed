// Small text helpers shared by every floor.
#pragma once
#include <string>
#include <vector>

namespace korva {

// ASCII letters in upper case; every other byte unchanged.
std::string upper_ascii(std::string s);
// Without blanks at either end; a text of blanks alone becomes empty.
std::string trim_blanks(const std::string& s);
// Splits text into lines of at most width characters at blanks; a word
// longer than a line is cut.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace korva
