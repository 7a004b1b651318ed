/*
 * Each function opens its window, prints into it and blocks on wait_key. The guard w closes the
 * window when the function returns. The error window picks its wording by the error's number, and
 * beeps only for the two file-name errors.
 */
#include "screens/message_windows.h"

#include <algorithm>

#include "base/text.h"
#include "screens/frames.h"

namespace korva {

void program_error_window(Ui& ui, const ProgramError& error) {
  auto w = ui.open_window(frames::error_window, style::error, " PROGRAM ERROR WINDOW ", footer::any_key);
  // The wrapped text starts on row 4, or on row 5 below the two-line file-not-found message. Lines
  // past row 9 are dropped, so at most 6 lines show, or 5 after a missing file.
  int first_text_row = 4;
  switch (error.number()) {
    case ErrorNumber::file_not_found:
      ui.beep();
      ui.print_centred(2, "FILE NOT FOUND");
      ui.print_centred(3, "Please reenter file name.");
      first_text_row = 5;
      break;
    case ErrorNumber::bad_file_name:
      ui.beep();
      ui.print_centred(2, "BAD FILE NAME");
      break;
    default:
      ui.print_at(1, 3, "An Error of Type  " + std::to_string(error.code()));
      ui.print_at(2, 3, "has occurred at address  " + std::to_string(error.address()));
      break;
  }
  // The error in words, below the classic lines.
  const auto lines = wrap_words(error.what(), 36);
  for (std::size_t i = 0; i < lines.size() && first_text_row + static_cast<int>(i) <= 9; ++i)
    ui.print_centred(first_text_row + static_cast<int>(i), lines[i]);
  ui.wait_key();
}

void message_window(Ui& ui, const std::string& title, const std::vector<std::string>& lines) {
  // The frame is sized from the line count and the longest line. The window therefore grows to fit
  // its text.
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const Frame frame =
      frames::message_window(static_cast<int>(lines.size()), static_cast<int>(longest));
  auto w = ui.open_window(frame, style::message, title, footer::any_key);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ui.print_centred(static_cast<int>(i) + 2, lines[i]);
  ui.wait_key();
}

void help_window(Ui& ui, const HelpLines& page) {
  auto w = ui.open_window(frames::help_page, style::help, " Additional Help ", footer::any_key);
  // A line longer than the window is cut at its right border.
  const std::size_t room = 80 - 3;
  for (int i = 1; i <= kHelpShownLines; ++i) ui.print_at(i, 2, page[i].substr(0, room));
  ui.wait_key();
}

}  // namespace korva
