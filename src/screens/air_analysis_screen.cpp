#include "screens/result_screens.h"
#include "screens/result_window.h"
#include "base/checked_math.h"
#include "base/format.h"

namespace korva {

void air_analysis_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c) {
  auto w = open_result_window(ui, topic, HelpTopic::air_results, " COMBUSTION GAS (AIR) ANALYSIS ");

  // The four component labels are 44 characters long, so that the box
  // characters after them draw a brace pointing at "Wet Basis Analysis".
  ui.print_at(2, 2, "Component                   Vol %      Wt %");
  ui.print_at(3, 2, "  Nitrogen, N2                              \xBF");
  ui.print_at(4, 2, "  Oxygen, O2                                \xC0 Wet Basis");
  ui.print_at(5, 2, "  Carbon Dioxide, CO2                       \xDA Analysis");
  ui.print_at(6, 2, "  Water Vapor, H2O                          \xD9");
  ui.print_at(8, 2, "Operating Conditions:");
  ui.print_at(9, 2, "  Temp of Gas [F]");
  ui.print_at(10, 2, "  Press. of Gas [psia]");
  ui.print_at(11, 2, "  Relative Humidity [%]");

  ui.set_colour(15, 1);
  const double weights[] = {0, c.air_wt_n2, c.air_wt_o2, c.air_wt_co2, c.air_wt_h2o};
  for (int k = 1; k <= 4; ++k) {
    print_at_screen(ui, 7 + k, 30, format_number(c.air_wet_pct[k], "###.##"));
    print_at_screen(ui, 7 + k, 40, format_number(weights[k], "###.##"));
  }
  print_at_screen(ui, 14, 35, format_number(c.air_temp, "###.##"));
  print_at_screen(ui, 15, 35, format_number(c.air_pressure, "###.##"));
  print_at_screen(ui, 16, 35, format_number(c.air_rh_used, "###"));

  if (c.heater_mode != 0) {
    // The air the heater needs: the stoichiometric share and the whole flow.
    ui.print_at(13, 2, "Total Combustion Air (Gas) Required to Burn " + c.fuel_title);
    ui.print_at(14, 5, "100 % of Req'd");
    ui.print_at(15, 9, "% of Req'd");
    const double required = checked_div(c.air_flow, c.excess_air / 100 + 1, "required air flow");
    print_at_screen(ui, 19, 23, format_number(required, "#######.##"));
    ui.print(" " + c.air_flow_unit_label);
    print_at_screen(ui, 20, 6, format_number(100 + c.excess_air, "###"));
    print_at_screen(ui, 20, 23, format_number(c.air_flow, "#######.##"));
    ui.print(" " + c.air_flow_unit_label);
    ui.print_at(16, 2, "Heat Liberated = ");
    print_at_screen(ui, 21, 23, format_number(c.heat_liberated, "#######.##"));
    ui.print(" [MMBTU/hr]");
  }

  ui.wait_key();
  w.close();
  ui.set_colour(7, 1);
  topic = HelpTopic::main_menu;
}

}  // namespace korva
