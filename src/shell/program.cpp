#include "shell/program.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "gasdb/gas_file.h"
#include "ui/keys.h"

namespace korva {

namespace {

// Shell colours.
const int kNormal = color_attr(7, 1);

}  // namespace

Program::Program(Console& console, std::string dir) : ui(console), dir_(std::move(dir)) {}

std::string Program::path(const std::string& name) const {
  if (dir_.empty() || dir_ == ".") return name;
  return dir_ + "/" + name;
}

void Program::run() {
  start_up();
  for (;;) main_loop_turn();
}

void Program::start_up() {
  // Steps 1-5: a clean screen, state and window layer.
  ui.set_colour(7, 1);
  ui.clear_screen();
  ui.clear_function_keys();
  ui.set_label_line(false);
  ui.locate(1, 1);
  ui.init_window_layer();
  shell.help_file_present = 1;
  ui.fill_box(1, 1, kScreenRows, kScreenCols, 0, kNormal);

  // Step 6: is the help file there?
  if (!help_file_exists(*this)) {
    auto w = ui.open_window(5, 40, 11, 40, color_attr(7, 4), color_attr(0, 3), 2, 0, 0, 0);
    ui.border_title(2, color_attr(7, 4), " PROGRAM ERROR WINDOW ");
    ui.border_title(5, color_attr(7, 4), " Press Any Key to Continue ");
    ui.beep();
    ui.print_centred(2, "HELP FILE NOT FOUND");
    ui.print_centred(4, "The Help File, 'KORVA.HLP', for");
    ui.print_centred(5, "KORVA is not found in the default");
    ui.print_centred(6, "drive.  The available help windows");
    ui.print_centred(7, "will be very limited.");
    ui.wait_key();
    shell.help_file_present = 0;
  }

  // Steps 8-12: the wait window while the tables are set up. A failure here
  // ends the program: there is no main menu to return to yet.
  bool wrote_database = false;
  {
    auto w = ui.open_window(10, 20, 6, 40, kNormal, color_attr(7, 4), 2, 0, 0, 0);
    ui.print_centred(2, "PLEASE WAIT");
    ui.print_centred(3, "Initializing Database");
    ui.refresh();
    init_menus(*this);
    try {
      wrote_database = ensure_gas_database(path("KORVA3.DTA"));
      load_gas_database(gases, path("KORVA3.DTA"));
    } catch (const ProgramError& e) {
      throw StartupFailure(std::string("KORVA cannot start: ") + e.what());
    }
  }
  if (wrote_database)
    message_window(*this, " GAS DATABASE ",
                   {"The gas data file 'KORVA3.DTA' was", "not found.  A new one holding the",
                    "21 standard gases has been written."});

  // Steps 13-16.
  logo_screen(*this);
  shell.product_name = "KORVA";
  shell.product_title = "COMBUSTION AND FIRED HEATER ANALYSIS";
  set_function_keys(*this);
  ui.set_label_line(true);
  title_banner(*this, shell.product_name, shell.product_title);
}

void Program::main_loop_turn() {
  try {
    main_menu(*this);
  } catch (const ProgramError& e) {
    // Every window of the failed item has been closed by its guard on the way
    // here; the banner stays. The case and gas table are kept.
    while (ui.window_count() > 1) ui.close_window();
    program_error_window(*this, e);
  } catch (const std::exception& e) {
    // Anything unforeseen is shown like a program error instead of ending
    // the run and losing the case.
    while (ui.window_count() > 1) ui.close_window();
    program_error_window(*this, ProgramError(err_internal, e.what(), 0));
  }
}

void set_function_keys(Program& p) {
  p.ui.set_colour(7, 1);
  p.ui.set_function_key(1, " HELP ", [&p] { help_key(p); });
  p.ui.set_function_key(4, " VANT ", [&p] { maker_info_window(p); });
  p.ui.set_function_key(10, " QUIT ", [&p] { quit_question(p); });
}

void title_banner(Program& p, const std::string& name, const std::string& title) {
  // The banner stays open under every later window for the rest of the run.
  auto w = p.ui.open_window(1, 1, 4, 80, color_attr(15, 1), color_attr(7, 4), 3, color_attr(8, 0),
                            0, 0);
  p.ui.print_centred(1, "VANT ENGINEERING");
  p.ui.print_centred(2, name + ":  " + title);
  w.release();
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

void logo_screen(Program& p) {
  auto w = p.ui.open_window(1, 1, 24, 80, color_attr(7, 1), color_attr(7, 4), 2, color_attr(8, 0),
                            0, 0);
  p.ui.border_title(5, color_attr(23, 1), " Press Any Key to Continue ");
  for (int r = 0; r < 7; ++r) {
    std::string row = kLogo[r];
    for (char& c : row) c = c == '#' ? static_cast<char>(219) : ' ';
    p.ui.print_centred(2 + r, row);
  }
  p.ui.print_centred(10, "Combustion and Fired Heater Analysis");
  p.ui.print_centred(11, "by");
  p.ui.print_centred(12, "VANT ENGINEERING");
  p.ui.print_centred(13, "Process Heat Software Group");
  p.ui.print_centred(14, "40 Furnace Row, Kilnmoor");
  p.ui.print_centred(15, "www.vant-engineering.example");
  p.ui.wait_key();
}

void maker_info_window(Program& p) {
  auto w = p.ui.open_window(5, 10, 17, 60, color_attr(7, 4), color_attr(15, 4), 2, color_attr(0, 0),
                            1, 1);
  p.ui.border_title(2, color_attr(0, 3), " VANT ENGINEERING ");
  p.ui.border_title(5, color_attr(31, 4), " Press Any Key to Continue ");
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
  for (int r = 0; r < 15; ++r) p.ui.print_centred(r + 1, kRows[r]);
  p.ui.wait_key();
}

void quit_question(Program& p) {
  auto w = p.ui.open_window(18, 15, 4, 50, color_attr(15, 1), color_attr(7, 4), 3, 0, 0, 0);
  p.ui.print_centred(1, "Enter 'X' to EXIT program, or ");
  p.ui.print_centred(2, "anything else to continue.");
  p.ui.locate_in_window(2, 40);
  const WindowInfo info = p.ui.top_window();
  // Room up to the right border, after the "? " prompt.
  const int room = info.col + info.width - 2 - (p.ui.cursor_col() + 2) + 1;
  const std::string answer = input_answer(p.ui.read_line(room));
  if (answer == "x" || answer == "X") {
    w.close();
    p.ui.clear_screen();
    throw QuitProgram{0};
  }
  // Anything else: back to the interrupted screen exactly as it was.
}

void quit_program(Program& p) {
  p.ui.set_colour(7, 1);
  p.ui.set_label_line(false);
  p.ui.clear_screen();
  p.ui.refresh();
  throw QuitProgram{0};
}

void restart_program() { throw RestartProgram{}; }

namespace {

// Splits text into lines of at most width characters at blanks.
std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    i = j + 1;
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

}  // namespace

void program_error_window(Program& p, const ProgramError& error) {
  p.shell.err_number = " " + std::to_string(error.number());
  p.shell.err_address = " " + std::to_string(error.address());
  auto w = p.ui.open_window(5, 40, 11, 40, color_attr(7, 4), color_attr(0, 3), 2, 0, 0, 0);
  p.ui.border_title(2, color_attr(7, 4), " PROGRAM ERROR WINDOW ");
  p.ui.border_title(5, color_attr(0, 3), " Press Any Key to Continue ");
  int first_text_row = 4;
  switch (error.number()) {
    case err_file_not_found:
      p.ui.beep();
      p.ui.print_centred(2, "FILE NOT FOUND");
      p.ui.print_centred(3, "Please reenter file name.");
      first_text_row = 5;
      break;
    case err_bad_file_name:
      p.ui.beep();
      p.ui.print_centred(2, "BAD FILE NAME");
      break;
    default:
      p.ui.print_at(1, 3, "An Error of Type " + p.shell.err_number);
      p.ui.print_at(2, 3, "has occurred at address " + p.shell.err_address);
      break;
  }
  // The error in words, below the classic lines.
  const auto lines = wrap(error.what(), 36);
  for (std::size_t i = 0; i < lines.size() && first_text_row + static_cast<int>(i) <= 9; ++i)
    p.ui.print_centred(first_text_row + static_cast<int>(i), lines[i]);
  p.ui.wait_key();
}

void message_window(Program& p, const std::string& title, const std::vector<std::string>& lines) {
  const int height = static_cast<int>(lines.size()) + 4;
  auto w = p.ui.open_window(8, 20, height, 42, color_attr(7, 1), color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, color_attr(15, 1), title);
  p.ui.border_title(5, color_attr(31, 1), " Press Any Key to Continue ");
  for (std::size_t i = 0; i < lines.size(); ++i)
    p.ui.print_centred(static_cast<int>(i) + 2, lines[i]);
  p.ui.wait_key();
}

}  // namespace korva
