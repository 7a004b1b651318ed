/*
 * Draws the shell's own windows: a banner that stays open for the whole run, with the unit system
 * tagged on its border, then a logo screen and an information window that each wait for a key. It
 * also provides two ways out that end the run by throwing QuitProgram. Every other window is
 * closed by its guard when the function returns or throws.
 */
#include "shell/shell_windows.h"

#include "base/errors.h"
#include "screens/frames.h"
#include "ui/line_input.h"

namespace korva {

void title_banner(Ui& ui, const std::string& name, const std::string& title) {
  // The banner stays open under every later window for the rest of the run.
  auto w = ui.open_window(frames::banner, style::banner);
  ui.print_centred(1, "VANT ENGINEERING");
  ui.print_centred(2, name + ":  " + title);
  // release detaches the guard, so its destructor leaves the window in place and every later
  // window stacks on top of it.
  w.release();
}

void banner_units(Ui& ui, UnitSystem units) {
  const Frame& f = frames::banner;
  const std::string tag = " SI units ";
  // The tag sits on the frame's bottom border, ending two columns left of its right edge: with col
  // 1 and width 80, col = 1 + 80 - 10 - 2 = 69, covering columns 69 to 78.
  const int row = f.row + f.height - 1;
  const int col = f.col + f.width - static_cast<int>(tag.size()) - 2;
  if (units == UnitSystem::si)
    ui.put_text(row, col, tag, Role::banner_text);
  else
    ui.put_text(row, col, std::string(tag.size(), '\xCD'), Role::banner_border);
}

namespace {

// KORVA in block letters, seven rows high; '#' becomes a full block.
const char* const kLogo[7] = {
    "#   #   #####   ######  #     #    ###  ",
    "#  #   #     #  #     # #     #   #   # ",
    "# #    #     #  #     # #     #  #     #",
    "##     #     #  ######   #   #   #######",
    "# #    #     #  #   #     # #    #     #",
    "#  #   #     #  #    #    # #    #     #",
    "#   #   #####   #     #    #     #     #",
};

}  // namespace

void logo_screen(Ui& ui) {
  auto w = ui.open_window(frames::logo, style::logo, "", footer::any_key);
  for (int r = 0; r < 7; ++r) {
    std::string row = kLogo[r];
    // Each '#' becomes character 219 and anything else a space; the seven rows go on window rows 2
    // to 8.
    for (char& c : row) c = c == '#' ? static_cast<char>(219) : ' ';
    ui.print_centred(2 + r, row);
  }
  ui.print_centred(10, "Combustion and Fired Heater Analysis");
  ui.print_centred(11, "by");
  ui.print_centred(12, "VANT ENGINEERING");
  ui.print_centred(13, "Process Heat Software Group");
  ui.print_centred(14, "40 Furnace Row, Kilnmoor");
  ui.print_centred(15, "www.vant-engineering.example");
  ui.wait_key();
}

void maker_info_window(Ui& ui) {
  auto w = ui.open_window(frames::maker, style::maker, " VANT ENGINEERING ", footer::any_key);
  static const char* const kRows[15] = {
      "KORVA",
      "Combustion and Fired Heater Analysis",
      "",
      "is developed and supported by",
      "",
      "VANT ENGINEERING",
      "Process Heat Software Group",
      "40 Furnace Row, Kilnmoor",
      "",
      "Support:  support@vant-engineering.example",
      "Web:      www.vant-engineering.example",
      "",
      "Please quote the program version and the",
      "case file (*.HTR) when you report a problem.",
      "",
  };
  // Row r of the table goes on window row r + 1, empty strings included, so the blank rows keep
  // the spacing.
  for (int r = 0; r < 15; ++r) ui.print_centred(r + 1, kRows[r]);
  ui.wait_key();
}

void quit_question(Ui& ui) {
  auto w = ui.open_window(frames::quit_question, style::banner);
  ui.print_centred(1, "Enter 'X' to EXIT program, or ");
  ui.print_centred(2, "anything else to continue.");
  const std::string answer = read_answer(ui, 2, 40);
  // Only a single x, in either case, quits; an empty or longer answer returns.
  if (answer == "x" || answer == "X") {
    w.close();
    // The window closes and the screen clears before the throw, so nothing of the question is left
    // shown as the run ends.
    ui.clear_screen();
    throw QuitProgram{0};
  }
  // Anything else: back to the interrupted screen exactly as it was.
}

void quit_program(Ui& ui) {
  // Colour and label line are reset first, so the cleared screen is in the normal colour; refresh
  // shows it before the throw.
  ui.set_colour(Role::normal);
  ui.set_label_line(false);
  ui.clear_screen();
  ui.refresh();
  throw QuitProgram{0};
}

}  // namespace korva
