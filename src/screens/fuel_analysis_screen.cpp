#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

ResultItems fuel_analysis_items(const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  // Requirements per lb of fuel, and per mole of a gas fuel or in moles per
  // 100 lb of any other.
  ResultItems items = {
      {2, 2, "Composition"},
      {3, 4, "Carbon, Wt%"},
      {4, 4, "Hydrogen, Wt%"},
      {5, 4, "Oxygen, Wt%"},
      {6, 4, "Nitrogen, Wt%"},
      {7, 4, "Sulfer, Wt%"},
      {8, 4, "Water Vapor, Wt%"},
      {9, 4, "Ash, Wt%"},
      {2, 55, "lb/lb"},
      {2, 63, gas ? "ft^3/ft^3" : "mole/100"},
      {3, 55, "fuel"},
      {3, 63, gas ? "fuel" : "mole fuel"},
      {4, 53, std::string(20, '-')},
      {5, 35, "O2 Required"},
      {6, 35, "Dry Air Required"},
      {8, 35, "[Min. Required for Complete Combustion]"},
      {3, 24, "", c.wt_carbon, "###.##"},
      {4, 24, "", c.wt_hydrogen, "###.##"},
      {5, 24, "", c.wt_oxygen, "###.##"},
      {6, 24, "", c.wt_nitrogen, "###.##"},
      {7, 24, "", c.wt_sulfur, "###.##"},
      {8, 24, "", c.wt_water, "###.##"},
      {9, 24, "", c.wt_ash, "###.##"},
      {5, 52, "", c.o2_req_lb, "####.###"},
      {5, 62, "", c.o2_req_mol, "####.###"},
      {6, 52, "", c.air_req_lb, "####.###"},
      {6, 62, "", c.air_req_mol, "####.###"},
  };
  const ResultItems properties =
      gas ? ResultItems{{11, 4, "Molecular Weight of Fuel"},
                        {11, 39, "", c.fuel_mol_weight, "####.##"},
                        {12, 4, "Lower Heating Value [BTU/SCF]"},
                        {12, 39, "", c.fuel_lhv_scf, "####.##"},
                        {13, 4, "Specific Gravity vs. Air"},
                        {13, 39, "", c.fuel_sp_gravity, "####.####"},
                        {14, 4, "Density at STP [#/ft^3]"},
                        {14, 39, "", c.fuel_density, "####.######"}}
          : ResultItems{{12, 4, "Higher Heating Value [BTU/lb]"},
                        {12, 39, "", c.fuel_hhv, "######"}};
  return items + properties;
}

}  // namespace

void fuel_analysis_screen(Ui& ui, const CaseRecord& c) {
  show_result_window(ui, HelpTopic::fuel_results, " FUEL ANALYSIS ",
                     [&c] { return fuel_analysis_items(c); });
}

}  // namespace korva
