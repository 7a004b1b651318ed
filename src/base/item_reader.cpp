/*
 * Reads comma- or line-separated items from text held in memory, tracking the position and line
 * number. Each read skips leading blanks, refuses a text that has ended, collects the item and
 * then steps past its delimiter. read_number checks the decimal syntax before converting with
 * from_chars, and read_whole_number rounds its result. Each error carries the line as its address.
 */
#include "base/item_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/errors.h"
#include "base/text.h"

namespace korva {

namespace {

constexpr std::size_t kMaxItem = 255;

// Decimal text: [sign] digits [. digits] [E|D [sign] digits], at least one digit.
bool is_decimal_number(const std::string& s) {
  // Digits are counted on both sides of the point, so ".5" and "5." pass and "." fails. An
  // exponent needs digits: "1E" fails and "1D+3" passes.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

ItemReader::ItemReader(std::string text, std::string file_name)
    : text_(std::move(text)), file_name_(std::move(file_name)) {}

bool ItemReader::no_items_left() const {
  return text_.find_first_not_of(" \t\r\n", pos_) == std::string::npos;
}

int ItemReader::next_item_line() const {
  int line = line_;
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
      ++line;
    else if (c != ' ' && c != '\t' && c != '\r')
      break;
  }
  return line;
}

bool ItemReader::at_line_end() const {
  return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void ItemReader::consume_line_end() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  // Each of "\r\n", "\r" and "\n" advances the line count by one.
  ++line_;
}

void ItemReader::skip_blanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

void ItemReader::skip_to_delimiter() {
  while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else if (at_line_end())
    consume_line_end();
}

void ItemReader::require_item() {
  // Only the text's real end counts as ended. A blank line still left reads as an empty item, not
  // as error 62.
  if (at_end())
    throw ProgramError(ErrorNumber::input_past_end,
                       file_name_ + " ends early (line " + std::to_string(line_) + ")", line_);
}

std::string ItemReader::read_text() {
  skip_blanks();
  require_item();
  std::string item;
  // A quoted item may span lines, and an unclosed quote takes the rest of the text. Characters
  // past 255 are dropped, but scanning goes on.
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      if (text_[pos_] == '\n') ++line_;
      if (item.size() < kMaxItem) item += text_[pos_];
      ++pos_;
    }
    if (pos_ < text_.size()) ++pos_;  // the closing quote
    skip_to_delimiter();
    return item;
  }
  while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) {
    if (item.size() < kMaxItem) item += text_[pos_];
    ++pos_;
  }
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  skip_to_delimiter();
  return item;
}

double ItemReader::read_number() {
  skip_blanks();
  require_item();
  const int line = line_;
  std::string item;
  bool too_long = false;
  // A blank also ends a number, so "1 2" on one line reads as two numbers.
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != ' ' && text_[pos_] != '\t' &&
         !at_line_end()) {
    if (item.size() < kMaxItem)
      item += text_[pos_];
    else
      too_long = true;
    ++pos_;
  }
  skip_blanks();
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else if (at_line_end())
    consume_line_end();
  // The line is the one the item started on, taken before consume_line_end advances it.
  const auto where = [&] { return file_name_ + " line " + std::to_string(line) + ": "; };
  // Messages quote the item as the file holds it.
  const auto shown = [&] { return quoted_as_read(item.substr(0, 20)); };
  // Cut short, the digits would read as a different number.
  if (too_long)
    throw ProgramError(ErrorNumber::bad_file_data,
                       where() + "a number longer than " + std::to_string(kMaxItem) + " characters",
                       line);
  if (!is_decimal_number(item))
    throw ProgramError(ErrorNumber::type_mismatch, where() + shown() + " is not a number", line);
  // D is an exponent letter too.
  std::string decimal = item;
  for (char& c : decimal)
    if (c == 'D' || c == 'd') c = 'E';
  // from_chars reads the same whatever the locale's decimal point.
  const char* first = decimal.data() + (decimal[0] == '+' ? 1 : 0);
  double value = 0;
  const auto result = std::from_chars(first, decimal.data() + decimal.size(), value);
  // A value beyond the range of a double, such as "1E400", gives error 6.
  if (result.ec != std::errc() || !std::isfinite(value))
    throw ProgramError(ErrorNumber::overflow, where() + shown() + " is out of range", line);
  return value;
}

int ItemReader::read_whole_number() {
  const int line = line_;
  // The line is captured before read_number moves on. std::round rounds halves away from zero:
  // -32768.4 gives -32768 and is kept, while 32767.5 gives 32768 and is refused.
  const double v = std::round(read_number());
  if (v < -32768 || v > 32767)
    throw ProgramError(ErrorNumber::overflow,
                       file_name_ + " line " + std::to_string(line) + ": number out of range", line);
  return static_cast<int>(v);
}

}  // namespace korva
