// The program's colours, named by what they colour, in one table; and the
// window styles built from them. Screens name a role or a style, never a
// colour number.
#pragma once

namespace korva {

// Attribute byte of a foreground (0-31, 16+ blinking) on a background (0-15,
// 8+ sets the blink bit).
int color_attr(int foreground, int background);

// A foreground (0-31, 16+ blinking) on a background (0-7).
struct Colour {
  int fg, bg;
};

enum class Role {
  normal,         // the base colour: screen, values on data-entry screens, fields at rest
  field_editing,  // a field while it is edited
  key_label,      // a function key's label on row 25
  shadow,         // the attribute-only shadow of pop-ups
  black_shadow,   // the shadow of the fuel type menu and the maker window
  footer,         // the blinking "Press ..." line on a blue window
  entry_text,     // data-entry screens and their help windows
  entry_border,
  entry_title,
  extra_help_border,  // the additional help window of the combustion air screen
  question,           // the normalise-or-edit question: text, border and title
  message_border,     // messages about a limit, the gas database windows
  result_text,        // result windows
  result_border,
  help,  // the help page (F1) and the menu help panel
  help_footer,
  error_text,  // the program error window
  error_border,
  menu_text,
  menu_border,
  menu_title,
  menu_bar,     // the highlight bar
  menu_letter,  // the first letter of an enabled item
  menu_disabled,
  menu_disabled_mono,  // disabled items on a monochrome display: not shown
  popup_menu_border,   // the fuel type menu
  dialog_text,         // case-file dialogs and the print window
  dialog_border,
  dialog_title,
  dialog_help_border,
  file_list,  // the list of available case files
  print_border,
  banner_text,  // the title banner on rows 1 to 4 and the quit question
  banner_border,
  logo_footer,
  maker_text,  // the maker window (F4)
  maker_border,
  maker_title,
  maker_footer,
};

Colour colour(Role role);
// The attribute byte of a role.
int attr(Role role);

// Border lines: all double; double horizontal with single vertical sides;
// single horizontal with double vertical sides.
enum class Lines { double_line, double_top, single_top };

struct WindowStyle {
  Role text, border;
  Lines lines = Lines::double_line;
  Role title = Role::entry_title;
  Role footer = Role::footer;
  bool shadow = false;
  Role shadow_colour = Role::shadow;
  bool zoom = false;  // the frame grows from the centre when it opens

  constexpr WindowStyle with_shadow(Role colour) const {
    WindowStyle s = *this;
    s.shadow = true;
    s.shadow_colour = colour;
    return s;
  }
  constexpr WindowStyle zooming() const {
    WindowStyle s = *this;
    s.zoom = true;
    return s;
  }
};

// The window styles of the program: text, border, lines, title, footer.
namespace style {
inline constexpr WindowStyle data_entry{Role::entry_text, Role::entry_border};
inline constexpr WindowStyle extra_help{Role::entry_text, Role::extra_help_border};
inline constexpr WindowStyle question =
    WindowStyle{Role::question, Role::question, Lines::double_line, Role::question}
        .with_shadow(Role::shadow)
        .zooming();
inline constexpr WindowStyle message{Role::entry_text, Role::message_border};
inline constexpr WindowStyle result{Role::result_text, Role::result_border, Lines::double_line,
                                    Role::result_text};
inline constexpr WindowStyle help{Role::help, Role::help, Lines::double_line, Role::help,
                                  Role::help_footer};
inline constexpr WindowStyle error{Role::error_text, Role::error_border, Lines::double_line,
                                   Role::error_text, Role::error_border};
inline constexpr WindowStyle menu{Role::menu_text, Role::menu_border, Lines::double_line,
                                  Role::menu_title};
inline constexpr WindowStyle popup_menu =
    WindowStyle{Role::menu_text, Role::popup_menu_border, Lines::double_line, Role::menu_title}
        .with_shadow(Role::black_shadow);
inline constexpr WindowStyle dialog{Role::dialog_text, Role::dialog_border, Lines::single_top,
                                    Role::dialog_title, Role::dialog_title};
inline constexpr WindowStyle dialog_help{Role::dialog_text, Role::dialog_help_border,
                                         Lines::single_top, Role::dialog_help_border};
inline constexpr WindowStyle file_list{Role::file_list, Role::file_list, Lines::double_line,
                                       Role::entry_title};
inline constexpr WindowStyle print{Role::dialog_text, Role::print_border, Lines::single_top,
                                   Role::dialog_text};
inline constexpr WindowStyle banner{Role::banner_text, Role::banner_border, Lines::double_top};
inline constexpr WindowStyle logo{Role::normal, Role::banner_border, Lines::double_line,
                                  Role::entry_title, Role::logo_footer};
inline constexpr WindowStyle maker =
    WindowStyle{Role::maker_text, Role::maker_border, Lines::double_line, Role::maker_title,
                Role::maker_footer}
        .with_shadow(Role::black_shadow)
        .zooming();
}  // namespace style

// The footers of the program's windows.
namespace footer {
inline constexpr const char* any_key = " Press Any Key to Continue ";
inline constexpr const char* esc = " Press [ESC] to Continue ";
inline constexpr const char* esc_or_cr = " Press [ESC] or [CR] to Continue ";
}  // namespace footer

}  // namespace korva
