// Windows that report something and wait for a key: the program error
// window, plain message windows and the help page.
#pragma once
#include <string>
#include <vector>

#include "base/errors.h"
#include "files/help_file.h"
#include "ui/ui.h"

namespace korva {

// The " PROGRAM ERROR WINDOW ": the error's number and address (a missing
// file and a bad file name have their own wording) and the error in words.
void program_error_window(Ui& ui, const ProgramError& error);

// A message window (the message style) with a centred title, the given lines
// centred with a blank column at least on either side, and "Press Any Key to
// Continue".
void message_window(Ui& ui, const std::string& title, const std::vector<std::string>& lines);

// The " Additional Help " window with lines 1..18 of a help page.
void help_window(Ui& ui, const HelpLines& page);

}  // namespace korva
