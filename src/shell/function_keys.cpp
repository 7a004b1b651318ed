#include "shell/function_keys.h"

#include "base/text.h"
#include "files/gas_file.h"
#include "files/settings_file.h"
#include "screens/efficiency_map.h"
#include "screens/gas_screens.h"
#include "screens/message_windows.h"
#include "shell/program.h"
#include "shell/shell_windows.h"

namespace korva {

namespace {

// A gas screen runs with the main menu's keys off (it is not the main menu
// waiting).
void add_gas(Program& p) {
  add_gas_screen(p.ui, p.gases, p.case_data, p.path(kGasFileName), p.units());
}
void delete_gas(Program& p) {
  delete_gas_screen(p.ui, p.gases, p.case_data, p.path(kGasFileName));
}
template <void (*screen)(Program&)>
void gas_key(Program& p) {
  clear_function_keys(p, KeyScope::main_menu);
  screen(p);
  set_function_keys(p, KeyScope::main_menu);
}

void maker_key(Program& p) { maker_info_window(p.ui); }
void map_key(Program& p) {
  efficiency_map_window(p.ui, p.case_data, p.results, p.gases, p.enthalpy.get(), p.units());
}
void quit_key(Program& p) { quit_question(p.ui); }

// F6's label: the unit system in force.
std::string units_label(const Program& p) {
  return std::string("  ") + unit_system_name(p.units()) + "  ";
}

struct FunctionKeyRow {
  int n;  // F1 ... F10
  const char* label;
  KeyScope scope;
  void (*handler)(Program&);
  // A label that shows a setting, in place of `label`.
  std::string (*shows)(const Program&) = nullptr;
};

const FunctionKeyRow kFunctionKeys[] = {
    {1, " HELP ", KeyScope::whole_run, help_key},
    {2, "AddGas", KeyScope::main_menu, gas_key<add_gas>},
    {3, "DelGas", KeyScope::main_menu, gas_key<delete_gas>},
    {4, " VANT ", KeyScope::whole_run, maker_key},
    {5, "  MAP ", KeyScope::heater_results, map_key},
    {6, "", KeyScope::main_menu, units_key, units_label},
    {10, " QUIT ", KeyScope::whole_run, quit_key},
};

}  // namespace

void set_function_keys(Program& p, KeyScope scope) {
  p.ui.set_colour(Role::normal);
  for (const FunctionKeyRow& k : kFunctionKeys)
    if (k.scope == scope)
      p.ui.set_function_key(k.n, k.shows ? k.shows(p) : k.label, [&p, k] { k.handler(p); });
}

void clear_function_keys(Program& p, KeyScope scope) {
  p.ui.set_colour(Role::normal);
  for (const FunctionKeyRow& k : kFunctionKeys)
    if (k.scope == scope) p.ui.clear_function_key(k.n);
}

void help_key(Program& p) {
  const auto page = help_page_for_topic(p.ui.help_topic());
  if (page && p.help.file_present) {
    try {
      const std::string path = find_help_file(p.dir(), p.help.installed_dir);
      if (path.empty()) raise_error(ErrorNumber::file_not_found, "");
      // The page is taken only when all of it could be read.
      p.help.page = read_help_page(path, *page);
    } catch (const ProgramError& e) {
      // Nothing was changed: report it and let the interrupted screen go on.
      // A file gone since start-up leaves no name to reenter, only this to say.
      if (e.number() == ErrorNumber::file_not_found)
        message_window(p.ui, " HELP ", {std::string("Help file ") + kHelpFileName + " not found"});
      else
        program_error_window(p.ui, e);
      return;
    }
  }
  help_window(p.ui, p.help.page);
}

void units_key(Program& p) {
  const UnitSystem before = p.units();
  p.settings.units = before == UnitSystem::us ? UnitSystem::si : UnitSystem::us;
  set_function_keys(p, KeyScope::main_menu);
  banner_units(p.ui, p.units());
  try {
    write_settings(p.path(kSettingsFileName), p.settings);
  } catch (const ProgramError& e) {
    std::vector<std::string> lines = {std::string(unit_system_name(p.units())) +
                                      " units hold for this run; they could"};
    lines.push_back("not be stored for the next one:");
    for (const std::string& line : wrap_words(e.what(), 38)) lines.push_back(line);
    message_window(p.ui, " SETTINGS ", lines);
  }
}

}  // namespace korva
