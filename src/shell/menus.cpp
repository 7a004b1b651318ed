#include "shell/menus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/chain.h"
#include "files/report_pages.h"
#include "screens/case_dialogs.h"
#include "screens/frames.h"
#include "screens/input_screens.h"
#include "screens/message_windows.h"
#include "screens/print_window.h"
#include "screens/result_screens.h"
#include "shell/function_keys.h"
#include "shell/program.h"
#include "shell/shell_windows.h"

namespace korva {

namespace {

// What a menu does once the action of the chosen row has run.
enum class AfterChoice { stay, leave, quit };

struct MenuRow {
  const char* text;
  void (*action)(Program&);  // none: the row only says what follows
  AfterChoice after = AfterChoice::stay;
};

// One menu: its rows (row n is rows[n - 1]), enable mask, window, title and
// the help topic it puts in force (none: it keeps the one in force). Every
// item starts with a different letter within its menu; the texts of one menu
// are padded to one length so that the centred items line up on the left.
struct MenuTable {
  std::vector<MenuRow> rows;
  const char* mask;
  Frame frame;
  WindowStyle style;
  const char* title;
  HelpTopic help_topic;
};

// --- actions of the rows ---

// Back to the main menu: its bar comes back on its first item.
void return_to_main(Program& p) { p.menus.menu_choice = 0; }

// Results can be calculated once the case holds a fuel, entered or
// retrieved: a gas percentage or a weight percentage. Without one there is
// nothing to calculate: says so and returns false.
bool case_has_fuel(Program& p) {
  const CaseRecord& c = p.case_data;
  const bool gas = std::any_of(c.fuel_vol_pct.begin(), c.fuel_vol_pct.end(),
                               [](double v) { return v != 0; });
  const bool weights = c.wt_carbon != 0 || c.wt_hydrogen != 0 || c.wt_oxygen != 0 ||
                       c.wt_nitrogen != 0 || c.wt_sulfur != 0 || c.wt_water != 0 || c.wt_ash != 0;
  if (gas || weights) return true;
  message_window(p.ui, " RESULTS ", {"No results yet: run a calculation first"});
  return false;
}

// The calculation run on the case in memory; its results replace the last.
void calculate(Program& p, Run run) {
  // A retrieved case may ask for the enthalpy method when its data file is
  // not there: the error says why.
  const CaseRecord& c = p.case_data;
  if (run == Run::heater && c.heater_mode != HeaterMode::none &&
      c.loss_method == LossMethod::enthalpy && !p.enthalpy.table)
    raise_error(ErrorNumber::illegal_value, p.enthalpy.fault);
  run_case(p.case_data, p.results, p.gases, run, p.enthalpy.get());
}

void show_combustion_results(Program& p) {
  fuel_analysis_screen(p.ui, p.case_data, p.results, p.units());
  air_analysis_screen(p.ui, p.case_data, p.results, p.units());
  flue_gas_screen(p.ui, p.case_data, p.results, p.units());
}

// The heater result window, with F5 for the efficiency map while it waits.
void heater_result_window(Program& p) {
  ScopedFunctionKeys map_key(p, KeyScope::heater_results);
  heater_results_screen(p.ui, p.case_data, p.results, p.units());
}

void fired_heater_analysis(Program& p) {
  p.menus.menu_default = 1;
  heater_menu(p);
  // Esc or "Return to Main Menu" there goes back without calculating.
  if (p.case_data.heater_mode == HeaterMode::none) return;
  calculate(p, Run::heater);
  show_combustion_results(p);
  heater_result_window(p);
}

// The combustion air screen, the calculations and the three result windows
// that follow a fuel screen.
void combustion_after_fuel(Program& p) {
  comb_air_screen(p.ui, p.case_data, p.entry_units());
  calculate(p, Run::combustion);
  show_combustion_results(p);
}

void gas_fuel_combustion(Program& p) {
  fuel_gas_screen(p.ui, p.case_data, p.gases);
  combustion_after_fuel(p);
}

void solid_fuel_combustion(Program& p) {
  solid_fuel_screen(p.ui, p.case_data, p.entry_units());
  combustion_after_fuel(p);
}

// The bodies of the reports.
void all_results(ReportState& r, const Program& p) {
  print_all_results(r, p.case_data, p.results, p.gases);
}
void fuel_report(ReportState& r, const Program& p) {
  print_fuel_analysis(r, p.case_data, p.results, p.gases);
}
void air_report(ReportState& r, const Program& p) { print_air_analysis(r, p.case_data, p.results); }
void flue_gas_report(ReportState& r, const Program& p) {
  print_flue_gas(r, p.case_data, p.results);
}
// Whatever the heater mode.
void heater_report(ReportState& r, const Program& p) {
  print_heater_results(r, p.case_data, p.results);
}
void input_report(ReportState& r, const Program& p) {
  print_input_data(r, p.case_data, p.results, p.gases);
}

// Prints one report inside the print window, headed by the page header, in
// the units in force.
void print(Program& p, void (*body)(ReportState&, const Program&)) {
  print_report(p.ui, p.dir(), [&](ReportState& r) {
    r.units = p.units();
    print_page_header(r, p.case_data);
    body(r, p);
  });
}

void input_print(Program& p) {
  project_info_screen(p.ui, p.case_data);
  print(p, input_report);
}

// The results of the case in memory, calculated afresh (a case retrieved
// since the last calculation included); a calculation that fails goes to
// the error window with the case kept.
void view_results(Program& p) {
  if (!case_has_fuel(p)) return;
  calculate(p, Run::heater);
  results_menu(p);
}

void print_results(Program& p) {
  if (!case_has_fuel(p)) return;
  project_info_screen(p.ui, p.case_data);
  calculate(p, Run::heater);
  print_results_menu(p);
}

void store_case(Program& p) {
  project_info_screen(p.ui, p.case_data);
  save_case(p.ui, p.case_data, p.results, p.gases, p.dir());
}

void retrieve_case(Program& p) {
  load_case(p.ui, p.case_data, p.results, p.gases, p.dir());
}

template <HeaterMode mode>
void heater_mode(Program& p) {
  p.case_data.heater_mode = mode;
  heater_case_input(p);
}

template <FuelKind kind>
void fuel_type_choice(Program& p) {
  p.case_data.fuel_kind = kind;
  if (kind == FuelKind::solid) p.menus.menu_choice = 1;
}

template <void (*window)(Ui&, const CaseRecord&, const CaseResults&, UnitSystem)>
void result_window(Program& p) {
  window(p.ui, p.case_data, p.results, p.units());
}

void list_results(Program& p) { print_results_menu(p); }

template <void (*body)(ReportState&, const Program&)>
void report(Program& p) {
  print(p, body);
}

// --- the menus ---

const MenuTable kMainMenu = {
    {{"Fired Heater Analysis       ", fired_heater_analysis},
     {"Gas Fuel Combustion         ", gas_fuel_combustion},
     {"Liquid/Solid Fuel Combustion", solid_fuel_combustion},
     {"Input Print                 ", input_print},
     {"View Results on Screen      ", view_results},
     {"Print Results               ", print_results},
     {"Store Data File             ", store_case},
     {"Retrieve Data File          ", retrieve_case},
     {"Quit Program                ", nullptr, AfterChoice::quit}},
    "11111111",  // eight characters: the ninth item counts as enabled
    frames::menu,
    style::menu,
    " [ MAIN MENU ] ",
    HelpTopic::main_menu};

const MenuTable kHeaterMenu = {
    {{"Htr. Eff. Based on Stack Temp   ", heater_mode<HeaterMode::efficiency>, AfterChoice::leave},
     {"Excess O2 Based on Fuel/Air Flow", heater_mode<HeaterMode::excess_air>, AfterChoice::leave},
     {"Fuel Flow w/ Given Air/Excess O2", heater_mode<HeaterMode::fuel_flow>, AfterChoice::leave},
     {"Air Flow Required               ", heater_mode<HeaterMode::air_flow>, AfterChoice::leave},
     {"Measured Flue Gas & Stack Temp  ", heater_mode<HeaterMode::flue_o2>, AfterChoice::leave},
     {"Return to Main Menu             ", return_to_main, AfterChoice::leave}},
    "111111",
    frames::menu,
    style::menu,
    "[ HEATER ANALYSIS MENU ]",
    HelpTopic::heater_menu};

// Lower and to the right of the main menu, with a black attribute-only shadow.
const MenuTable kFuelTypeMenu = {
    {{"Gaseous Fuel     ", fuel_type_choice<FuelKind::gas>, AfterChoice::leave},
     {"Solid/Liquid Fuel", fuel_type_choice<FuelKind::solid>, AfterChoice::leave}},
    "11",
    frames::fuel_type_menu,
    style::popup_menu,
    "[ FUEL TYPE ]",
    HelpTopic::none};  // the heater analysis menu's help stays in force

const MenuTable kResultsMenu = {
    {{"Fuel Properties        ", result_window<fuel_analysis_screen>},
     {"Combustion Gas (Air)   ", result_window<air_analysis_screen>},
     {"Properties of Flue Gas ", result_window<flue_gas_screen>},
     {"Heater Analysis        ", heater_result_window},
     {"List Results to Printer", list_results},
     {"Return to Main Menu    ", return_to_main, AfterChoice::leave}},
    "111111",
    frames::menu,
    style::menu,
    "[ RESULTS MENU ]",
    HelpTopic::results_menu};

const MenuTable kPrintResultsMenu = {
    {{"All Results            ", report<all_results>},
     {"Fuel Properties        ", report<fuel_report>},
     {"Combustion Gas (Air)   ", report<air_report>},
     {"Properties of Flue Gas ", report<flue_gas_report>},
     {"Heater Analysis        ", report<heater_report>},
     {"Input Data             ", report<input_report>},
     {"Return to Main Menu    ", return_to_main, AfterChoice::leave}},
    "1111111",
    frames::menu,
    style::menu,
    "[ PRINT RESULTS MENU ]",
    HelpTopic::print_menu};

WindowGuard open_menu_window(Program& p, const MenuTable& m) {
  return p.ui.open_window(m.frame, m.style, m.title);
}

// The menu's help topic, or the one in force for a menu without its own.
HelpTopic help_of(const Program& p, const MenuTable& m) {
  return m.help_topic != HelpTopic::none ? m.help_topic : p.ui.help_topic();
}

// Runs the menu engine on a menu from the shared position; returns the
// chosen item (0: none).
int choose(Program& p, const MenuTable& m) {
  MenuState& s = p.menus;
  MenuSpec spec;
  for (const MenuRow& row : m.rows) spec.items.emplace_back(row.text);
  spec.mask = m.mask;
  spec.start = s.start_item();
  spec.colours = s.colours();
  s.take(menu_select(p.ui, spec));
  return s.menu_choice;
}

// Runs the chosen rows until one leaves the menu, or Esc. The menu's help
// is in force while it waits; a row runs in a help scope of its own, so that
// what its screens leave in force ends with it.
void menu_loop(Program& p, const MenuTable& m) {
  auto help = p.ui.push_help(help_of(p, m));
  for (;;) {
    const int item = choose(p, m);
    if (item == 0) return;
    const MenuRow& row = m.rows[item - 1];
    if (row.action) {
      auto row_help = p.ui.push_help(help_of(p, m));
      row.action(p);
    }
    if (row.after != AfterChoice::stay) return;
  }
}

}  // namespace

int MenuState::start_item() const {
  if (menu_choice != 0) return menu_choice;
  return menu_default != 0 ? menu_default : 1;
}

void MenuState::take(const MenuChoice& choice) {
  menu_choice = choice.item;
  if (choice.by == MenuChoice::By::letter) menu_default = choice.item;
  if (choice.by == MenuChoice::By::nothing) menu_default = 0;
}

void init_menus(Program& p) {
  MenuState& s = p.menus;
  s.menu_choice = 0;
  s.menu_default = 1;
  s.menu_bar_attr = attr(Role::menu_bar);
  s.menu_hot_attr = attr(Role::menu_letter);
  // On a monochrome display disabled items are not shown at all.
  s.menu_disabled_attr =
      attr(p.ui.colour_display() ? Role::menu_disabled : Role::menu_disabled_mono);
}

void main_menu(Program& p) {
  MenuState& s = p.menus;
  auto help = p.ui.push_help(HelpTopic::main_menu);
  p.ui.set_colour(Role::normal);
  set_function_keys(p, KeyScope::main_menu);

  auto panel = p.ui.open_window(frames::menu_help_panel, style::help, " Menu Help Screen ");
  p.ui.print_at(1, 2, "Enter the first letter of the menu");
  p.ui.print_at(2, 2, "item or use the [UP-ARROW] or");
  p.ui.print_at(3, 2, "[DOWN-ARROW] keys to position the");
  p.ui.print_at(4, 2, "highlight bar over the desired item");
  p.ui.print_at(5, 2, "and hit [ENTER] to execute the");
  p.ui.print_at(6, 2, "desired function.");
  p.ui.print_at(8, 2, "Press [F1] for additional help.");
  auto menu = open_menu_window(p, kMainMenu);

  for (;;) {
    // A sub-menu left without a choice sets menu_choice to 0; the bar then
    // comes back on the first item, the one that opened the heater menu.
    s.menu_default = 1;
    const int item = choose(p, kMainMenu);
    if (item == 0) break;
    clear_function_keys(p, KeyScope::main_menu);
    const MenuRow& row = kMainMenu.rows[item - 1];
    try {
      // The item runs in a help scope of its own: the main menu's help is
      // back after it, whatever its screens left in force.
      auto item_help = p.ui.push_help(HelpTopic::main_menu);
      if (row.action) row.action(p);
    } catch (const ProgramError&) {
      // The error window returns to this menu: the bar goes back on the item.
      s.menu_choice = item;
      throw;
    }
    if (row.after == AfterChoice::quit) {
      menu.close();
      panel.close();
      quit_program(p.ui);
    }
    set_function_keys(p, KeyScope::main_menu);
  }
  menu.close();
  panel.close();
  s.menu_choice = 0;
}

void heater_menu(Program& p) {
  MenuState& s = p.menus;
  p.ui.set_colour(Role::normal);
  p.case_data.heater_mode = HeaterMode::none;
  auto w = open_menu_window(p, kHeaterMenu);
  s.menu_default = 1;
  s.menu_choice = 1;
  menu_loop(p, kHeaterMenu);
  w.close();
}

void heater_case_input(Program& p) {
  fuel_type_menu(p);
  if (p.case_data.fuel_kind == FuelKind::gas)
    fuel_gas_screen(p.ui, p.case_data, p.gases);
  else
    solid_fuel_screen(p.ui, p.case_data, p.entry_units());
  comb_air_screen(p.ui, p.case_data, p.entry_units());
  heater_data_screen(p.ui, p.case_data, p.gases, p.entry_units(), p.enthalpy.fault,
                     p.enthalpy.get());
}

void fuel_type_menu(Program& p) {
  MenuState& s = p.menus;
  // Esc goes on with a gas fuel: it does not cancel the heater input.
  p.case_data.fuel_kind = FuelKind::gas;
  auto w = open_menu_window(p, kFuelTypeMenu);
  s.menu_default = 1;
  s.menu_choice = 1;
  menu_loop(p, kFuelTypeMenu);
}

namespace {

// The results and print menus start on the main menu's item number, and give
// it back when they are left.
void menu_opened_from_main(Program& p, const MenuTable& menu) {
  MenuState& s = p.menus;
  p.ui.set_colour(Role::normal);
  auto w = open_menu_window(p, menu);
  s.menu_default = 1;
  const int opened_from = s.menu_choice;
  menu_loop(p, menu);
  s.menu_choice = opened_from;
  w.close();
}

}  // namespace

void results_menu(Program& p) { menu_opened_from_main(p, kResultsMenu); }
void print_results_menu(Program& p) { menu_opened_from_main(p, kPrintResultsMenu); }

}  // namespace korva
