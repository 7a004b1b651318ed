// The help topics: every menu, input screen, result window and dialog has
// one, and F1 shows the help page of the topic in force.
#pragma once

namespace korva {

enum class HelpTopic {
  none = 0,
  // A topic with no page of its own: F1 shows the page read last.
  unlisted = 1,
  main_menu = 10,
  heater_menu = 11,
  results_menu = 12,
  print_menu = 13,
  gases = 14,
  project = 21,
  fuel_gas = 22,
  solid_fuel = 23,
  comb_air = 24,
  heater_data = 25,
  flue_o2_data = 26,  // the heater data screen in mode 5
  loss_method = 27,   // the loss method field of the heater data screens
  loss_statement = 28,  // the fields below it, and the heater loss statement window
  fuel_results = 31,
  air_results = 32,
  flue_gas_results = 33,
  heater_results = 34,
  store_dialog = 41,
  print_window = 42,
  retrieve_dialog = 43,
};

}  // namespace korva
