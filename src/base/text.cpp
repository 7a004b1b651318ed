/*
 * Text helpers for display and output. utf8_length is the shared decoder: valid_utf8 uses it to
 * turn bad bytes into U+FFFD, shown_name uses it to escape controls and bad bytes as \xNN, and
 * utf8_sequence exposes it behind a bounds check. The other helpers work byte by byte, with no
 * knowledge of UTF-8.
 */
#include "base/text.h"

#include <algorithm>

namespace korva {

std::string upper_ascii(std::string s) {
  // Only the bytes a to z change; bytes above 127 are left alone whatever the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string trim_blanks(const std::string& s) {
  // Only the space counts as a blank; tabs are kept.
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // For example, "  ab " gives first 2 and last 3, so substr(2, 2) is "ab".
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string fit_to_field(std::string text, std::size_t width, bool ascii_only) {
  // width counts bytes, not characters.
  if (text.size() > width) text.resize(width);
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || (ascii_only && u > 127)) c = ' ';
  }
  return text;
}

namespace {

std::string hex_escape(unsigned char u) {
  static const char digits[] = "0123456789abcdef";
  // The high nibble, then the low one, in lower case: 0x1B becomes "\x1b".
  return std::string("\\x") + digits[u >> 4] + digits[u & 15];
}

// The length of the valid UTF-8 sequence at s[i] (not overlong, no
// surrogates, at most U+10FFFF), or 0.
std::size_t utf8_length(const std::string& s, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t n = 0;
  if (b < 0x80) {
    code = b;
    return 1;
  }
  // Lead bytes 0xC0 and 0xC1 can only start overlong forms, and those above 0xF4 would exceed
  // U+10FFFF, so all of these return 0.
  if (b >= 0xC2 && b <= 0xDF) n = 2, code = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, code = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, code = b & 0x07;
  else return 0;
  // Requires i < s.size(), which utf8_sequence checks. A sequence cut off by the end of the text
  // returns 0.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by n. For example, E0 80 80 decodes to 0, which is below 0x800, so it is overlong; ED
  // A0 80 decodes to 0xD800, a surrogate.
  const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < lowest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::size_t utf8_sequence(const std::string& s, std::size_t i, char32_t& code) {
  return i < s.size() ? utf8_length(s, i, code) : 0;
}

std::string quoted_as_read(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else if (u < 32 || u > 126)
      out += hex_escape(u);
    else
      out += c;
  }
  return out + "\"";
}

std::string valid_utf8(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t code = 0;
    const std::size_t n = utf8_length(s, i, code);
    if (n == 0) {
      // Bad bytes are replaced one at a time: a truncated "\xE2\x82" at the end gives two U+FFFD,
      // since 0x82 alone is not a lead byte.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

std::string shown_name(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t code = 0;
    const std::size_t n = utf8_length(s, i, code);
    // C0 controls, DEL and the C1 controls U+0080 to U+009F are escaped byte by byte, so U+0085
    // becomes "\xc2\x85". max(n, 1) advances one byte when n is 0.
    if (n == 0 || code < 32 || code == 127 || (code >= 0x80 && code < 0xA0)) {
      for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k)
        out += hex_escape(static_cast<unsigned char>(s[i + k]));
      i += std::max<std::size_t>(n, 1);
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

std::vector<std::string> wrap_words(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    // Each blank ends a word; two blanks in a row give an empty word.
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    i = j + 1;
    // For example, with width 5, "ab cdefghij k" gives "ab", then "cdefg", then "hij k", because
    // the remainder "hij" starts a new line that "k" still fits on.
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty())
      line = word;
    else if (line.size() + 1 + word.size() <= width)
      line += " " + word;
    else
      lines.push_back(line), line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace korva
