// The program object: owns every piece of state of one run. A restart throws
// the whole object away and builds a fresh one.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "gasdb/gas_table.h"
#include "help/help.h"
#include "report/report_state.h"
#include "shell/errors.h"
#include "shell/menus.h"
#include "ui/ui.h"

namespace korva {

struct ShellState {
  int help_file_present = 0;
  int help_topic = 0;
  std::string product_name;
  std::string product_title;
  std::string err_number;   // last error number, with a leading blank
  std::string err_address;  // last error location, with a leading blank
};

// A failure before the main menu exists: the program ends with this message.
struct StartupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Program {
 public:
  // dir: the working directory holding KORVA3.DTA, KORVA.HLP and case files.
  explicit Program(Console& console, std::string dir = ".");

  // Start-up, then the main loop. Leaves only by an exception: QuitProgram,
  // RestartProgram or StartupFailure.
  void run();
  // The start-up sequence up to and including the title banner.
  void start_up();
  // One turn of the main loop: the main menu, with program errors caught and
  // shown; the case and gas table survive an error.
  void main_loop_turn();

  // Path of a file in the working directory.
  std::string path(const std::string& name) const;

  Ui ui;
  ShellState shell;
  GasTable gases;
  CaseRecord case_data;
  MenuState menus;
  ReportState report;
  HelpState help;

 private:
  std::string dir_;
};

// The shell's windows and handlers.
void set_function_keys(Program& p);
void title_banner(Program& p, const std::string& name, const std::string& title);
void logo_screen(Program& p);
void maker_info_window(Program& p);
void quit_question(Program& p);
[[noreturn]] void quit_program(Program& p);
[[noreturn]] void restart_program();
void program_error_window(Program& p, const ProgramError& error);
// A message window in the limit/help colours (7/1 in 7/4) with a centred
// title, the given lines centred, and "Press Any Key to Continue".
void message_window(Program& p, const std::string& title, const std::vector<std::string>& lines);

}  // namespace korva
