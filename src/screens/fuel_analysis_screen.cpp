#include "screens/result_screens.h"
#include "screens/result_window.h"
#include "base/format.h"

namespace korva {

void fuel_analysis_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  auto w = open_result_window(ui, topic, HelpTopic::fuel_results, " FUEL ANALYSIS ");

  ui.print_at(2, 2, "Composition");
  ui.print_at(3, 4, "Carbon, Wt%");
  ui.print_at(4, 4, "Hydrogen, Wt%");
  ui.print_at(5, 4, "Oxygen, Wt%");
  ui.print_at(6, 4, "Nitrogen, Wt%");
  ui.print_at(7, 4, "Sulfer, Wt%");
  ui.print_at(8, 4, "Water Vapor, Wt%");
  ui.print_at(9, 4, "Ash, Wt%");
  ui.print_at(2, 55, "lb/lb");
  ui.print_at(2, 63, gas ? "ft^3/ft^3" : "mole/100");
  ui.print_at(3, 55, "fuel");
  ui.print_at(3, 63, gas ? "fuel" : "mole fuel");
  ui.print_at(4, 53, std::string(20, '-'));
  ui.print_at(5, 35, "O2 Required");
  ui.print_at(6, 35, "Dry Air Required");
  ui.print_at(8, 35, "[Min. Required for Complete Combustion]");

  ui.set_colour(15, 1);
  const double analysis[] = {c.wt_carbon, c.wt_hydrogen, c.wt_oxygen, c.wt_nitrogen,
                             c.wt_sulfur, c.wt_water,    c.wt_ash};
  for (int i = 0; i < 7; ++i) print_at_screen(ui, 8 + i, 25, format_number(analysis[i], "###.##"));
  print_at_screen(ui, 10, 53, format_number(c.o2_req_lb, "####.###"));
  print_at_screen(ui, 10, 63, format_number(c.o2_req_mol, "####.###"));
  print_at_screen(ui, 11, 53, format_number(c.air_req_lb, "####.###"));
  print_at_screen(ui, 11, 63, format_number(c.air_req_mol, "####.###"));

  if (gas) {
    ui.print_at(11, 4, "Molecular Weight of Fuel");
    print_at_screen(ui, 16, 40, format_number(c.fuel_mol_weight, "####.##"));
    ui.print_at(12, 4, "Lower Heating Value [BTU/SCF]");
    print_at_screen(ui, 17, 40, format_number(c.fuel_lhv_scf, "####.##"));
    ui.print_at(13, 4, "Specific Gravity vs. Air");
    print_at_screen(ui, 18, 40, format_number(c.fuel_sp_gravity, "####.####"));
    ui.print_at(14, 4, "Density at STP [#/ft^3]");
    print_at_screen(ui, 19, 40, format_number(c.fuel_density, "####.######"));
  } else {
    ui.print_at(12, 4, "Higher Heating Value [BTU/lb]");
    print_at_screen(ui, 17, 40, format_number(c.fuel_hhv, "######"));
  }

  ui.wait_key();
  w.close();
  ui.set_colour(7, 1);
  topic = HelpTopic::main_menu;
}

}  // namespace korva
