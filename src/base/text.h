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
// A text read from a file, for a message: in double quotes, as it was read,
// with every byte that is not printable ASCII (controls, bytes above 126),
// the backslash and the double quote escaped as \xNN, \\ and \", so that
// nothing in a file reaches a terminal as a control sequence.
std::string quoted_as_read(const std::string& s);
// The longest valid UTF-8 encoding of a text: each byte that does not start
// or continue a valid sequence becomes U+FFFD. File names go into JSON and
// CSV this way, unchanged when they are UTF-8.
std::string valid_utf8(const std::string& s);
// The length of the valid UTF-8 sequence at s[i], with its code point in
// `code`; 0 when the bytes there are not one.
std::size_t utf8_sequence(const std::string& s, std::size_t i, char32_t& code);
// A file name for a message: its UTF-8 characters as they are, control
// characters and bytes that are not UTF-8 escaped as \xNN.
std::string shown_name(const std::string& s);
// Splits text into lines of at most width characters at blanks; a word
// longer than a line is cut.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace korva
