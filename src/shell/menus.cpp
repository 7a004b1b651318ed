#include "shell/menus.h"

#include <utility>

#include "calc/chain.h"
#include "screens/input_screens.h"
#include "screens/case_dialogs.h"
#include "screens/gas_screens.h"
#include "screens/message_windows.h"
#include "screens/print_window.h"
#include "screens/result_screens.h"
#include "files/gas_file.h"
#include "files/report_pages.h"
#include "shell/program.h"
#include "shell/shell_windows.h"
#include "ui/menu_engine.h"

namespace korva {

namespace {

// Menu windows: interior 15/1, border 14/2, double line, no shadow.
const WindowSpec kMenuWindow{5, 1, 11, 40, color_attr(15, 1), color_attr(14, 2), 2, 0, 0, 0};
const int kMenuTitleAttr = color_attr(14, 1);

// Indexed by MenuId. Every item starts with a different letter within its
// menu; the texts of one menu are padded to one length so that the centred
// items line up on the left.
const std::array<MenuTable, kMenuCount> kMenus = {{
    {{"Fired Heater Analysis       ", "Gas Fuel Combustion         ",
      "Liquid/Solid Fuel Combustion", "Input Print                 ",
      "View Results on Screen      ", "Print Results               ",
      "Store Data File             ", "Retrieve Data File          ",
      "Quit Program                "},
     "11111111",  // eight characters: the ninth item counts as enabled
     kMenuWindow,
     " [ MAIN MENU ] ",
     kMenuTitleAttr,
     HelpTopic::main_menu},
    {{"Htr. Eff. Based on Stack Temp   ", "Excess O2 Based on Fuel/Air Flow",
      "Fuel Flow w/ Given Air/Excess O2", "Air Flow Required               ",
      "Measured Flue O2 & Stack Temp   ", "Return to Main Menu             "},
     "111111",
     kMenuWindow,
     "[ HEATER ANALYSIS MENU ]",
     kMenuTitleAttr,
     HelpTopic::heater_menu},
    {{"Gaseous Fuel     ", "Solid/Liquid Fuel"},
     "11",
     // Lower and to the right of the main menu, with a black attribute-only shadow.
     WindowSpec{8, 5, 4, 40, color_attr(15, 1), color_attr(15, 4), 2, 0, 1, 0},
     "[ FUEL TYPE ]",
     kMenuTitleAttr,
     HelpTopic::none},  // the heater analysis menu's help stays in force
    {{"Fuel Properties        ", "Combustion Gas (Air)   ", "Properties of Flue Gas ",
      "Heater Analysis        ", "List Results to Printer", "Return to Main Menu    "},
     "111111",
     kMenuWindow,
     "[ RESULTS MENU ]",
     kMenuTitleAttr,
     HelpTopic::results_menu},
    {{"All Results            ", "Fuel Properties        ", "Combustion Gas (Air)   ",
      "Properties of Flue Gas ", "Heater Analysis        ", "Input Data             ",
      "Return to Main Menu    "},
     "1111111",
     kMenuWindow,
     "[ PRINT RESULTS MENU ]",
     kMenuTitleAttr,
     HelpTopic::print_menu},
}};

// The help panel beside the main menu.
struct MenuHelpPanel {
  WindowSpec window;
  std::string title;
  int title_attr = 0;
  std::vector<std::pair<int, std::string>> lines;  // window-relative row, text
};

const MenuHelpPanel kHelpPanel = {
    WindowSpec{5, 41, 11, 40, color_attr(0, 2), color_attr(0, 2), 2, 0, 0, 0},
    " Menu Help Screen ",
    color_attr(0, 2),
    {{1, "Enter the first letter of the menu"},
     {2, "item or use the [UP-ARROW] or"},
     {3, "[DOWN-ARROW] keys to position the"},
     {4, "highlight bar over the desired item"},
     {5, "and hit [ENTER] to execute the"},
     {6, "desired function."},
     {8, "Press [F1] for additional help."}},
};

// Main menu items.
enum MainItem {
  fired_heater = 1,
  gas_fuel,
  solid_fuel,
  input_print,
  view_results,
  print_results,
  store_case,
  retrieve_case,
  quit
};

WindowGuard open_menu_window(Program& p, const MenuTable& m) {
  auto w = p.ui.open_window(m.window);
  p.ui.border_title(2, m.title_attr, m.title);
  return w;
}

// Runs the menu engine on a menu with the shared position; returns the choice.
int run_menu(Program& p, MenuId id) {
  MenuState& s = p.menus;
  const MenuTable& m = s.table(id);
  menu_select(p.ui, m.items, m.mask, static_cast<int>(m.items.size()), s.menu_choice,
              s.menu_default, s.menu_bar_attr, s.menu_hot_attr, s.menu_disabled_attr);
  return s.menu_choice;
}

void set_menu_help(Program& p, MenuId id) { p.help.topic = p.menus.table(id).help_topic; }

// Before any calculation there are no results to view or print: says so
// and returns false.
bool results_ready(Program& p) {
  if (p.menus.results_ready) return true;
  message_window(p.ui, " RESULTS ", {"No results yet: run a calculation first"});
  return false;
}

void show_combustion_results(Program& p) {
  fuel_analysis_screen(p.ui, p.help.topic, p.case_data);
  air_analysis_screen(p.ui, p.help.topic, p.case_data);
  flue_gas_screen(p.ui, p.help.topic, p.case_data);
}

void run_main_item(Program& p, int item) {
  switch (item) {
    case fired_heater:
      p.menus.menu_default = 1;
      heater_menu(p);
      // Esc or "Return to Main Menu" there goes back without calculating.
      if (p.case_data.heater_mode == 0) break;
      run_heater_chain(p.case_data, p.gases);
      p.menus.results_ready = true;
      show_combustion_results(p);
      heater_results_screen(p.ui, p.help.topic, p.case_data);
      break;
    case gas_fuel:
      fuel_gas_screen(p.ui, p.help.topic, p.case_data, p.gases);
      comb_air_screen(p.ui, p.help.topic, p.case_data);
      run_combustion_chain(p.case_data, p.gases);
      p.menus.results_ready = true;
      show_combustion_results(p);
      break;
    case solid_fuel:
      solid_fuel_screen(p.ui, p.help.topic, p.case_data);
      comb_air_screen(p.ui, p.help.topic, p.case_data);
      run_combustion_chain(p.case_data, p.gases);
      p.menus.results_ready = true;
      show_combustion_results(p);
      break;
    case input_print:
      project_info_screen(p.ui, p.help.topic, p.case_data);
      print_report(p.ui, p.help.topic, p.report, p.dir(), [&](ReportState& r) {
        print_page_header(r, p.case_data);
        print_input_data(r, p.case_data, p.gases);
      });
      break;
    case view_results:
      if (!results_ready(p)) break;
      run_heater_chain(p.case_data, p.gases);
      results_menu(p);
      break;
    case print_results:
      if (!results_ready(p)) break;
      project_info_screen(p.ui, p.help.topic, p.case_data);
      run_heater_chain(p.case_data, p.gases);
      print_results_menu(p);
      break;
    case store_case:
      project_info_screen(p.ui, p.help.topic, p.case_data);
      save_case(p.ui, p.help.topic, p.case_data, p.gases.gas_count, p.dir());
      break;
    case retrieve_case:
      load_case(p.ui, p.case_data, p.gases.gas_count, p.dir());
      break;
    default: break;
  }
}

}  // namespace

void init_menus(Program& p) {
  MenuState& s = p.menus;
  s.menu_choice = 0;
  s.menu_default = 1;
  s.menu_bar_attr = color_attr(1, 15);
  s.menu_hot_attr = color_attr(15, 5);
  // On a monochrome display disabled items are not shown at all.
  s.menu_disabled_attr = p.ui.video_mode() == 7 ? color_attr(0, 0) : color_attr(8, 1);
  s.tables = kMenus;
}

void gas_keys_on(Program& p) {
  p.ui.set_colour(7, 1);
  // A gas screen runs with both keys off (it is not the main menu waiting),
  // and the main menu's help comes back with them.
  using GasScreen = void (*)(Ui&, HelpTopic&, GasTable&, CaseRecord&, const std::string&);
  auto trap = [&p](GasScreen screen) {
    return [&p, screen] {
      gas_keys_off(p);
      screen(p.ui, p.help.topic, p.gases, p.case_data, p.path(kGasFileName));
      p.help.topic = HelpTopic::main_menu;
      gas_keys_on(p);
    };
  };
  p.ui.set_function_key(2, "AddGas", trap(add_gas_screen));
  p.ui.set_function_key(3, "DelGas", trap(delete_gas_screen));
}

void gas_keys_off(Program& p) {
  p.ui.set_colour(7, 1);
  p.ui.clear_function_key(2);
  p.ui.clear_function_key(3);
}

void main_menu(Program& p) {
  MenuState& s = p.menus;
  p.help.topic = HelpTopic::main_menu;
  p.ui.set_colour(7, 1);
  gas_keys_on(p);

  auto panel = p.ui.open_window(kHelpPanel.window);
  p.ui.border_title(2, kHelpPanel.title_attr, kHelpPanel.title);
  for (const auto& [row, text] : kHelpPanel.lines) p.ui.print_at(row, 2, text);
  auto menu = open_menu_window(p, s.table(MenuId::main));

  for (;;) {
    // A sub-menu left without a choice sets menu_choice to 0; the bar then
    // comes back on the first item, the one that opened the heater menu.
    s.menu_default = 1;
    const int item = run_menu(p, MenuId::main);
    if (item == 0) break;
    if (item == quit) {
      menu.close();
      panel.close();
      quit_program(p.ui);
    }
    gas_keys_off(p);
    try {
      run_main_item(p, item);
    } catch (const ProgramError&) {
      // The error window returns to this menu: the bar goes back on the item.
      s.menu_choice = item;
      throw;
    }
    p.help.topic = HelpTopic::main_menu;
    gas_keys_on(p);
  }
  menu.close();
  panel.close();
  s.menu_choice = 0;
}

void heater_menu(Program& p) {
  MenuState& s = p.menus;
  p.ui.set_colour(7, 1);
  set_menu_help(p, MenuId::heater);
  p.case_data.heater_mode = 0;
  auto w = open_menu_window(p, s.table(MenuId::heater));
  s.menu_default = 1;
  s.menu_choice = 1;
  for (;;) {
    const int item = run_menu(p, MenuId::heater);
    if (item >= 1 && item <= 5) {
      p.case_data.heater_mode = item;
      heater_case_input(p);
      break;
    }
    if (item == 6 || item == 0) {
      s.menu_choice = 0;
      break;
    }
  }
  w.close();
  p.help.topic = HelpTopic::main_menu;
}

void heater_case_input(Program& p) {
  fuel_type_menu(p);
  if (p.case_data.fuel_type == 1)
    fuel_gas_screen(p.ui, p.help.topic, p.case_data, p.gases);
  else
    solid_fuel_screen(p.ui, p.help.topic, p.case_data);
  comb_air_screen(p.ui, p.help.topic, p.case_data);
  heater_data_screen(p.ui, p.help.topic, p.case_data, p.gases);
}

void fuel_type_menu(Program& p) {
  MenuState& s = p.menus;
  auto w = open_menu_window(p, s.table(MenuId::fuel_type));
  s.menu_default = 1;
  s.menu_choice = 1;
  const int item = run_menu(p, MenuId::fuel_type);
  w.close();
  // Esc goes on with a gas fuel: it does not cancel the heater input.
  p.case_data.fuel_type = item == 2 ? 2 : 1;
  if (item == 2) s.menu_choice = 1;
}

void results_menu(Program& p) {
  MenuState& s = p.menus;
  set_menu_help(p, MenuId::results);
  p.ui.set_colour(7, 1);
  auto w = open_menu_window(p, s.table(MenuId::results));
  s.menu_default = 1;
  // The bar starts on the main menu's item number, and it is given back.
  const int opened_from = s.menu_choice;
  for (;;) {
    set_menu_help(p, MenuId::results);  // the print menu leaves the main menu's
    const int item = run_menu(p, MenuId::results);
    if (item == 0 || item == 6) break;
    switch (item) {
      case 1: fuel_analysis_screen(p.ui, p.help.topic, p.case_data); break;
      case 2: air_analysis_screen(p.ui, p.help.topic, p.case_data); break;
      case 3: flue_gas_screen(p.ui, p.help.topic, p.case_data); break;
      case 4: heater_results_screen(p.ui, p.help.topic, p.case_data); break;
      case 5: print_results_menu(p); break;
      default: break;
    }
  }
  s.menu_choice = opened_from;
  w.close();
  p.help.topic = HelpTopic::main_menu;
}

void print_results_menu(Program& p) {
  MenuState& s = p.menus;
  set_menu_help(p, MenuId::print_results);
  p.ui.set_colour(7, 1);
  auto w = open_menu_window(p, s.table(MenuId::print_results));
  s.menu_default = 1;
  const int opened_from = s.menu_choice;
  for (;;) {
    set_menu_help(p, MenuId::print_results);
    const int item = run_menu(p, MenuId::print_results);
    if (item == 0 || item == 7) break;
    const CaseRecord& c = p.case_data;
    print_report(p.ui, p.help.topic, p.report, p.dir(), [&](ReportState& r) {
      print_page_header(r, c);
      switch (item) {
        case 1:
          print_input_data(r, c, p.gases);
          print_form_feed(r);
          print_page_header(r, c);
          print_fuel_analysis(r, c, p.gases);
          print_air_analysis(r, c);
          print_flue_gas(r, c);
          if (c.heater_mode != 0) print_heater_results(r, c);
          break;
        case 2: print_fuel_analysis(r, c, p.gases); break;
        case 3: print_air_analysis(r, c); break;
        case 4: print_flue_gas(r, c); break;
        case 5: print_heater_results(r, c); break;  // whatever the heater mode
        case 6: print_input_data(r, c, p.gases); break;
        default: break;
      }
    });
  }
  s.menu_choice = opened_from;
  w.close();
  p.help.topic = HelpTopic::main_menu;
}

}  // namespace korva
