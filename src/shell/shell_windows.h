// The shell's own windows: the title banner, the logo screen, the maker
// window (F4), the quit question (F10) and the way out.
#pragma once
#include <string>

#include "model/quantities.h"
#include "ui/ui.h"

namespace korva {

// Opens the permanent banner on rows 1 to 4.
void title_banner(Ui& ui, const std::string& name, const std::string& title);
// Names the unit system on the banner's bottom border, right: " SI units ";
// US units leave the border as it is.
void banner_units(Ui& ui, UnitSystem units);
void logo_screen(Ui& ui);
void maker_info_window(Ui& ui);
// Ends the program (throws QuitProgram) on "X"; anything else returns to the
// interrupted screen as it was.
void quit_question(Ui& ui);
// Clears the screen and ends the program.
[[noreturn]] void quit_program(Ui& ui);

}  // namespace korva
