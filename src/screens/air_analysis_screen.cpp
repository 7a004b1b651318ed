#include "screens/result_screens.h"
#include "screens/result_window.h"
#include "base/checked_math.h"

namespace korva {

namespace {

ResultItems air_analysis_items(const CaseRecord& c) {
  // The four component labels are 44 characters long, so that the box
  // characters after them draw a brace pointing at "Wet Basis Analysis".
  ResultItems items = {
      {2, 2, "Component                   Vol %      Wt %"},
      {3, 2, "  Nitrogen, N2                              \xBF"},
      {4, 2, "  Oxygen, O2                                \xC0 Wet Basis"},
      {5, 2, "  Carbon Dioxide, CO2                       \xDA Analysis"},
      {6, 2, "  Water Vapor, H2O                          \xD9"},
      {8, 2, "Operating Conditions:"},
      {9, 2, "  Temp of Gas [F]"},
      {10, 2, "  Press. of Gas [psia]"},
      {11, 2, "  Relative Humidity [%]"},
      {3, 29, "", c.air_wet_pct[air::n2], "###.##"},
      {3, 39, "", c.air_wt_n2, "###.##"},
      {4, 29, "", c.air_wet_pct[air::o2], "###.##"},
      {4, 39, "", c.air_wt_o2, "###.##"},
      {5, 29, "", c.air_wet_pct[air::co2], "###.##"},
      {5, 39, "", c.air_wt_co2, "###.##"},
      {6, 29, "", c.air_wet_pct[air::h2o], "###.##"},
      {6, 39, "", c.air_wt_h2o, "###.##"},
      {9, 34, "", c.air_temp, "###.##"},
      {10, 34, "", c.air_pressure, "###.##"},
      {11, 34, "", c.air_rh_used, "###"},
  };
  if (c.heater_mode != 0) {
    // The air the heater needs: the stoichiometric share and the whole flow.
    const double required = checked_div(c.air_flow, c.excess_air / 100 + 1, "required air flow");
    items = items + ResultItems{
        {13, 2, "Total Combustion Air (Gas) Required to Burn " + c.fuel_title},
        {14, 5, "100 % of Req'd"},
        {15, 9, "% of Req'd"},
        {14, 22, "", required, "#######.##"},
        {kNext, kNext, " " + c.air_flow_unit_label},
        {15, 5, "", 100 + c.excess_air, "###"},
        {15, 22, "", c.air_flow, "#######.##"},
        {kNext, kNext, " " + c.air_flow_unit_label},
        {16, 2, "Heat Liberated = "},
        {16, 22, "", c.heat_liberated, "#######.##"},
        {kNext, kNext, " [MMBTU/hr]"},
    };
  }
  return items;
}

}  // namespace

void air_analysis_screen(Ui& ui, const CaseRecord& c) {
  show_result_window(ui, HelpTopic::air_results, " COMBUSTION GAS (AIR) ANALYSIS ",
                     [&c] { return air_analysis_items(c); });
}

}  // namespace korva
