// Reads the items of a case file or the help file. Blanks before an item are
// skipped; an item that starts with a double quote runs to the closing quote;
// any other item ends at a comma or the line end (a number also at a blank).
// After an item the reader moves past the comma or line end that follows it.
// An item holds at most 255 characters: a longer text is cut, a longer number
// is an error.
#pragma once
#include <string>

namespace korva {

class ItemReader {
 public:
  // file_name is only used in error messages.
  ItemReader(std::string text, std::string file_name);

  bool at_end() const { return pos_ >= text_.size(); }
  // Nothing but blanks and line ends is left: no more items.
  bool no_items_left() const;
  // The line the reader is on, counting from 1.
  int line() const { return line_; }
  // The line the next item starts on, past blank lines.
  int next_item_line() const;

  // Throw a ProgramError naming the file and line: error 62 when the file
  // has ended, error 13 when a number item is not a number, error 6 when it
  // is beyond the range of a double, error 50 when it is longer than 255
  // characters. Numbers read the same in every locale.
  std::string read_text();
  double read_number();
  // A number rounded to the nearest whole number.
  int read_whole_number();

 private:
  void skip_blanks();
  void skip_to_delimiter();  // past the rest of the field and its comma or line end
  void require_item();
  bool at_line_end() const;
  void consume_line_end();

  std::string text_;
  std::string file_name_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace korva
