/*
 * Builds the fuel analysis result window: the fuel's weight percentages of each element, water and
 * ash, and the oxygen and dry air needed for complete combustion per unit weight and per mole. A
 * property block, chosen by fuel kind, is added below these. fuel_analysis_screen hands the
 * builder to show_result_window as a lambda.
 */
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

ResultItems fuel_analysis_items(const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  // This flag selects both the mole-column headings (volume per volume for a gas) and which
  // property block is shown.
  const bool gas = is_gas(r.fuel.kind);
  const ResultValues v(c, r, units);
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
      {2, 55, v.text("lb/lb", "kg/kg")},
      {2, 63, gas ? v.text("ft^3/ft^3", "m^3/m^3") : v.text("mole/100", "kmol/100")},
      {3, 55, "fuel"},
      {3, 63, gas ? "fuel" : v.text("mole fuel", "kg fuel")},
      {4, 53, std::string(20, '-')},
      {5, 35, "O2 Required"},
      {6, 35, "Dry Air Required"},
      {8, 35, "[Min. Required for Complete Combustion]"},
      v.at(3, 24, Q::wt_carbon),
      v.at(4, 24, Q::wt_hydrogen),
      v.at(5, 24, Q::wt_oxygen),
      v.at(6, 24, Q::wt_nitrogen),
      v.at(7, 24, Q::wt_sulfur),
      v.at(8, 24, Q::wt_water),
      v.at(9, 24, Q::wt_ash),
      v.at(5, 52, Q::o2_req_lb),
      v.at(5, 62, Q::o2_req_mol),
      v.at(6, 52, Q::air_req_lb),
      v.at(6, 62, Q::air_req_mol),
  };
  // A gas fuel shows its molecular weight, its LHV per volume, its specific gravity against air
  // and its density on rows 11 to 14. Any other fuel shows only its HHV, on row 12.
  const ResultItems properties =
      gas ? ResultItems{{11, 4, "Molecular Weight of Fuel"},
                        v.at(11, 39, Q::fuel_mol_weight),
                        {12, 4, "Lower Heating Value " + v.unit(Q::fuel_lhv_scf)},
                        v.at(12, 39, Q::fuel_lhv_scf),
                        {13, 4, "Specific Gravity vs. Air"},
                        v.at(13, 39, Q::fuel_sp_gravity),
                        {14, 4, v.text("Density at STP [#/ft^3]", "Density at STP [kg/m^3]")},
                        v.at(14, 39, Q::fuel_density)}
          : ResultItems{{12, 4, "Higher Heating Value " + v.unit(Q::fuel_hhv)},
                        v.at(12, 39, Q::fuel_hhv)};
  // Joins the common items with the fuel-kind block, which comes last.
  return items + properties;
}

}  // namespace

void fuel_analysis_screen(Ui& ui, const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  show_result_window(ui, HelpTopic::fuel_results, " FUEL ANALYSIS ",
                     [&] { return fuel_analysis_items(c, r, units); });
}

}  // namespace korva
