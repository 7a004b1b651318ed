// Where the program's windows stand: one named frame (top row, left column,
// height and width, borders included) per window, for the screens and the
// shell alike. Every window opens between the title banner (rows 1 to 4) and
// the key-label line (row 25).
#pragma once
#include "ui/window_stack.h"

namespace korva::frames {

// --- the shell's own windows ---
inline constexpr Frame banner{1, 1, 4, 80};
inline constexpr Frame logo{1, 1, 24, 80};
inline constexpr Frame start_up_wait{10, 20, 6, 40};
inline constexpr Frame maker{5, 10, 17, 60};
inline constexpr Frame quit_question{18, 15, 4, 50};

// --- menus: the sub-menus open exactly over the main menu, the fuel type
// menu lower and to the right of it ---
inline constexpr Frame menu{5, 1, 11, 40};
inline constexpr Frame menu_help_panel{5, 41, 11, 40};
inline constexpr Frame fuel_type_menu{8, 5, 4, 40};

// --- rows 5 to 24 across the whole width ---
inline constexpr Frame result_window{5, 1, 20, 80};
inline constexpr Frame efficiency_map = result_window;
inline constexpr Frame help_page = result_window;

// --- input screens: the data window on the left, its help window beside it ---
inline constexpr Frame entry_data{5, 1, 20, 50};
inline constexpr Frame entry_help{5, 51, 20, 30};
inline constexpr Frame wide_entry_data = result_window;  // the fuel gas screen, two columns of gases
inline constexpr Frame project_data{5, 1, 11, 50};
inline constexpr Frame project_help{5, 51, 11, 30};
inline constexpr Frame air_note{17, 5, 5, 40};  // over the combustion air screen's data window
inline constexpr Frame composition_question{5, 15, 10, 50};

// --- the gas screens (F2, F3) ---
inline constexpr Frame gas_properties = result_window;
inline constexpr Frame gas_titles{10, 10, 6, 50};
inline constexpr Frame gas_message{10, 15, 6, 50};
inline constexpr Frame delete_gas = entry_data;
inline constexpr Frame user_gas_list = entry_help;

// --- case-file dialogs and the print window ---
// One column wider than the menu, so that the 12-character name field at
// columns 28 to 39 keeps a blank column before the right border (the help
// window's left border covers the dialog's while it is open).
inline constexpr Frame case_dialog{5, 1, 11, 41};
inline constexpr Frame case_dialog_help = menu_help_panel;
inline constexpr Frame file_list{16, 1, 9, 80};
inline constexpr Frame print_window = menu;

// --- messages ---
inline constexpr Frame error_window{5, 40, 11, 40};
// A message window of `lines` lines of text, each at most `longest`
// characters: 42 wide, or wider when a line needs it, so that every line has
// a blank column on either side.
constexpr Frame message_window(int lines, int longest) {
  return {8, 20, lines + 4, longest + 4 > 42 ? longest + 4 : 42};
}

}  // namespace korva::frames
