// The program object: owns every piece of state of one run.
#pragma once
#include <stdexcept>
#include <string>

#include "base/errors.h"
#include "files/enthalpy_file.h"
#include "files/help_file.h"
#include "files/settings_file.h"
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"
#include "screens/entry_screen.h"
#include "shell/menus.h"
#include "ui/ui.h"

namespace korva {

// The help file and the page read last; the topic in force is the Ui's.
struct HelpState {
  // False when the help file was missing at start-up: F1 then shows the
  // page read last.
  bool file_present = true;
  HelpLines page{};  // the page read last
  // Second place to look for the help file; empty: the working directory only.
  std::string installed_dir = installed_data_dir();
};

// A failure before the main menu exists: the program ends with this message.
struct StartupFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Program {
 public:
  // dir: the working directory holding KORVA3.DTA, KORVA.HLP and case files.
  explicit Program(Console& console, std::string dir = ".");

  // Start-up, then the main loop. Leaves only by an exception: QuitProgram
  // or StartupFailure.
  void run();
  // The start-up sequence up to and including the title banner.
  void start_up();
  // One turn of the main loop: the main menu, with program errors caught and
  // shown; the case and gas table survive an error.
  void main_loop_turn();

  // Path of a file in the working directory.
  std::string path(const std::string& name) const;
  const std::string& dir() const { return dir_; }

  Ui ui;
  HelpState help;
  GasTable gases;
  // The enthalpy method's polynomials from the data directory, or why there
  // are none (the classic method works without them).
  EnthalpyData enthalpy = load_installed_enthalpy_data();
  CaseRecord case_data;
  CaseResults results;  // of the last calculation run, or retrieved with the case
  MenuState menus;
  Settings settings;   // of the settings file: the unit system shown
  TypedNumbers typed;  // numbers typed in a unit that converts, shown again as typed

  // How the input screens show and take numbers.
  EntryUnits entry_units() { return {settings.units, &typed}; }
  UnitSystem units() const { return settings.units; }

 private:
  std::string dir_;
};

}  // namespace korva
