#include "base/checked_math.h"
#include "base/format.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

void heater_results_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  auto w = open_result_window(ui, topic, HelpTopic::heater_results, " FIRED HEATER ANALYSIS ");

  ui.print_at(2, 3, "Heat Liberated [MMBTU/hr]");
  print_at_screen(ui, 7, 32, format_number(c.heat_liberated, "####.###"));
  ui.print_at(3, 3, "Heat Absorbed [MMBTU/hr]");
  print_at_screen(ui, 8, 32, format_number(c.heat_absorbed, "####.###"));
  ui.print_at(4, 3, "Stack Temperature [F]:");
  print_at_screen(ui, 9, 32, format_number(c.stack_temp, "####.###"));
  ui.print_at(5, 3, "                 Based On:      LHV       HHV");
  ui.print_at(6, 3, "Heater Losses [%]");
  print_at_screen(ui, 11, 35, format_number(c.loss_pct_lhv, "###.##"));
  print_at_screen(ui, 11, 45, format_number(c.loss_pct_hhv, "###.##"));
  ui.print_at(7, 3, "Heater Eff. [%]");
  print_at_screen(ui, 12, 35, format_number(c.efficiency_lhv, "###.##"));
  print_at_screen(ui, 12, 45, format_number(c.heater_efficiency, "###.##"));
  ui.print_at(9, 3, "Air Flow:");
  print_at_screen(ui, 14, 20, format_number(c.air_flow, "#######.##"));
  ui.print("  " + c.air_flow_unit_label);
  ui.print_at(10, 3, "Fuel Flow:");
  print_at_screen(ui, 15, 20, format_number(c.fuel_flow, "#######.##"));
  ui.print("  " + c.fuel_flow_unit_label);
  ui.print_at(11, 3, "Air/Fuel Ratio:");
  print_at_screen(ui, 16, 24,
                  format_number(checked_div(c.air_flow, c.fuel_flow, "air/fuel ratio"), "###.##"));
  ui.print_at(12, 3, "Excess Air [%]");
  print_at_screen(ui, 17, 24, format_number(c.excess_air, "###.##"));
  if (c.heater_mode == 5) {
    // The excess air was found from the O2 entered.
    ui.print(" from O2");
    ui.print_at(14, 3, std::string("Flue Gas O2 [%], ") +
                           (flue_o2_basis(c) == O2Basis::dry ? "Dry" : "Wet"));
    print_at_screen(ui, 19, 24, format_number(c.flue_o2_pct, "###.##"));
  }
  ui.print_at(13, 3, "Flue Gas Flow:");
  print_at_screen(ui, 18, 20, format_number(c.flue_gas_flow, "#######.##"));
  ui.print(gas ? "  [SCFM]" : "  [lb/hr]");

  ui.print_at(15, 3, "Fuel Heating Value");
  ui.print_at(16, 3, std::string("    ") + (gas ? "[BTU/SCF]" : "[BTU/LB]"));
  if (c.fuel_type == 2) {
    print_at_screen(ui, 20, 25, "    HHV: " + format_number(c.fuel_hhv, "#####"));
  } else {
    print_at_screen(ui, 20, 25, "    LHV: " + format_number(c.fuel_lhv_scf, "#####"));
    print_at_screen(ui, 21, 25, "    HHV: " + format_number(c.fuel_hhv_scf, "#####"));
  }

  // The losses: per mole of a gas fuel in BTU, otherwise in % of the HHV.
  if (gas) {
    ui.print_at(9, 42, "Heater Losses [BTU/mole fuel]:");
    ui.print_at(10, 42, "  Dry Flue Gas Heat");
    print_at_screen(ui, 15, 65, format_number(c.loss_dry_gas, "########"));
    ui.print_at(11, 42, "  Air H2O Heat");
    print_at_screen(ui, 16, 65, format_number(c.loss_air_h2o, "########"));
    ui.print_at(12, 42, "  Fuel H2O Sens. Heat");
    print_at_screen(ui, 17, 65, format_number(c.loss_fuel_h2o_sens, "########"));
    ui.print_at(13, 42, "  Fuel H2O Lat. Heat");
    print_at_screen(ui, 18, 65, format_number(c.loss_fuel_h2o, "########"));
    print_at_screen(ui, 19, 65, "========");
    ui.print_at(15, 42, "Total Losses");
    print_at_screen(ui, 20, 65, format_number(c.loss_total, "########"));
  } else {
    ui.print_at(9, 42, "Heater Losses [%]:");
    ui.print_at(10, 42, "  Dry Flue Gas Heat");
    print_at_screen(ui, 15, 65, format_number(c.loss_dry_gas, "###.##"));
    ui.print_at(11, 42, "  Air H2O Heat");
    print_at_screen(ui, 16, 65, format_number(c.loss_air_h2o, "###.##"));
    ui.print_at(12, 42, "  Fuel H2O Heat");
    print_at_screen(ui, 17, 65, format_number(c.loss_fuel_h2o, "###.##"));
    print_at_screen(ui, 18, 65, "======");
    ui.print_at(14, 42, "Total Losses [%]");
    print_at_screen(ui, 19, 65, format_number(c.loss_pct_hhv, "###.##"));
  }

  const std::string warning = c.heater_mode != 0 ? dew_point_warning(c) : "";
  if (!warning.empty()) ui.put_text(23, 4, warning, color_attr(14, 1));

  ui.wait_key();
  ui.set_colour(7, 1);
  w.close();
  topic = HelpTopic::main_menu;
}

}  // namespace korva
