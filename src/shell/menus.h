// The menus that drive the program: the main menu with its help panel and
// the heater analysis, fuel type, results and print results sub-menus.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "model/help_topic.h"
#include "ui/ui.h"

namespace korva {

class Program;

enum class MenuId { main, heater, fuel_type, results, print_results };
constexpr int kMenuCount = 5;

// One menu: its items (item n is items[n - 1]), enable mask, window, title
// and the help topic it sets (none: it keeps the one in force).
struct MenuTable {
  std::vector<std::string> items;
  std::string mask;
  WindowSpec window;
  std::string title;
  int title_attr = 0;
  HelpTopic help_topic = HelpTopic::none;
};

struct MenuState {
  // One position shared by all menus: a sub-menu starts where the menu that
  // opened it left this, and each menu says where it sets or restores it.
  int menu_choice = 0;
  // Where a menu starts when menu_choice is 0; a first-letter choice sets it.
  int menu_default = 1;
  int menu_bar_attr = 0;
  int menu_hot_attr = 0;
  int menu_disabled_attr = 0;
  std::array<MenuTable, kMenuCount> tables{};
  // A calculation has run, so the results menus have something to show.
  bool results_ready = false;

  const MenuTable& table(MenuId id) const { return tables[static_cast<int>(id)]; }
};

// Sets the menu state: positions, colours (disabled items invisible on a
// monochrome display) and tables.
void init_menus(Program& p);
// Shows the main menu and runs the chosen items until it is left with Esc.
void main_menu(Program& p);
// F2 (add a gas) and F3 (delete a gas): trapped only while the main menu waits.
void gas_keys_on(Program& p);
void gas_keys_off(Program& p);
// The sub-menus and the heater case input sequence.
void heater_menu(Program& p);
void heater_case_input(Program& p);
void fuel_type_menu(Program& p);
void results_menu(Program& p);
void print_results_menu(Program& p);

}  // namespace korva
