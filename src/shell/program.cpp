#include "shell/program.h"

#include <unistd.h>


#include "base/file_io.h"
#include "base/replace_file.h"
#include "base/text.h"
#include "files/case_file.h"
#include "files/gas_file.h"
#include "screens/frames.h"
#include "screens/message_windows.h"
#include "shell/function_keys.h"
#include "shell/shell_windows.h"

namespace korva {

namespace {

// The files the program replaces by rename: the gas data file, the settings
// file and case files.
bool written_by_replacing(const std::string& name) {
  const std::size_t ext = std::string(kCaseExtension).size();
  return name == kGasFileName || name == kSettingsFileName ||
         (name.size() > ext && upper_ascii(name.substr(name.size() - ext)) == kCaseExtension);
}

}  // namespace

Program::Program(Console& console, std::string dir) : ui(console), dir_(std::move(dir)) {}

std::string Program::path(const std::string& name) const { return join_path(dir_, name); }

void Program::run() {
  start_up();
  for (;;) main_loop_turn();
}

void Program::start_up() {
  // Steps 1-5: a clean screen, state and window layer.
  ui.set_colour(Role::normal);
  ui.clear_screen();
  ui.clear_function_keys();
  ui.set_label_line(false);
  ui.locate(1, 1);
  ui.init_window_layer();
  help.file_present = true;
  ui.fill_box(1, 1, kScreenRows, kScreenCols, 0, attr(Role::normal));

  // Step 6: is the help file there?
  if (find_help_file(dir_, help.installed_dir).empty()) {
    WindowStyle error = style::error;
    error.footer = Role::error_text;  // this one footer in the window's own colour
    auto w = ui.open_window(frames::error_window, error, " PROGRAM ERROR WINDOW ", footer::any_key);
    ui.beep();
    ui.print_centred(2, "HELP FILE NOT FOUND");
    ui.print_centred(4, "The Help File, 'KORVA.HLP', for");
    ui.print_centred(5, "KORVA is not found in the default");
    ui.print_centred(6, "drive.  The available help windows");
    ui.print_centred(7, "will be very limited.");
    ui.wait_key();
    help.file_present = false;
  }

  // Temporary files of writers that were killed outright.
  remove_stale_replacements(dir_, written_by_replacing);

  // Steps 8-12: the wait window while the tables are set up. A failure here
  // ends the program: there is no main menu to return to yet.
  bool wrote_database = false;
  std::string write_failure;  // why a missing database could not be written
  std::string settings_note;  // why a settings file was not used
  {
    auto w = ui.open_window(frames::start_up_wait, style::message);
    ui.print_centred(2, "PLEASE WAIT");
    ui.print_centred(3, "Initializing Database");
    ui.refresh();
    init_menus(*this);
    settings = read_settings(path(kSettingsFileName), settings_note);
    try {
      try {
        // A new directory gets the data file installed with the program.
        wrote_database = ensure_gas_database(
            path(kGasFileName),
            help.installed_dir.empty() ? "" : join_path(help.installed_dir, kGasFileName));
      } catch (const ProgramError& e) {
        write_failure = e.what();
      }
      // Without a file the built-in table serves from memory.
      if (write_failure.empty())
        load_gas_database(gases, path(kGasFileName));
      else
        gases = builtin_gas_table();
    } catch (const ProgramError& e) {
      throw StartupFailure(std::string("KORVA cannot start: ") + e.what());
    }
  }
  if (wrote_database)
    message_window(ui, " GAS DATABASE ",
                   {"The gas data file 'KORVA3.DTA' was", "not found.  A new one holding the",
                    std::to_string(gases.gas_count) + " standard gases has been written."});
  if (!write_failure.empty()) {
    std::vector<std::string> lines = {"The gas data file 'KORVA3.DTA' was",
                                      "not found and could not be written:"};
    for (const std::string& line : wrap_words(write_failure, 38)) lines.push_back(line);
    lines.push_back("KORVA runs with the 21 standard gases.");
    message_window(ui, " GAS DATABASE ", lines);
  }
  if (!settings_note.empty()) {
    std::vector<std::string> lines = {"The settings file was not used:"};
    for (const std::string& line : wrap_words(settings_note, 38)) lines.push_back(line);
    lines.push_back("KORVA starts in US units.");
    message_window(ui, " SETTINGS ", lines);
  }

  // Steps 13-16.
  logo_screen(ui);
  set_function_keys(*this);
  ui.set_label_line(true);
  title_banner(ui, "KORVA", "COMBUSTION AND FIRED HEATER ANALYSIS");
  banner_units(ui, settings.units);
}

void Program::main_loop_turn() {
  try {
    main_menu(*this);
  } catch (const ProgramError& e) {
    // Every window of the failed item has been closed by its guard on the way
    // here; the banner stays. The case and gas table are kept. F1 shows the
    // help of the screen where the error arose.
    while (ui.window_count() > 1) ui.close_window();
    auto help = ui.push_help(ui.take_help_at_error());
    program_error_window(ui, e);
  } catch (const std::exception& e) {
    // Anything unforeseen is shown like a program error instead of ending
    // the run and losing the case.
    while (ui.window_count() > 1) ui.close_window();
    auto help = ui.push_help(ui.take_help_at_error());
    program_error_window(ui, ProgramError(ErrorNumber::internal, e.what(), 0));
  }
}

}  // namespace korva
