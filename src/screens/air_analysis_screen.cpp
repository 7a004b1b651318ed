/*
 * Builds the combustion-air result screen as a list of positioned items, text and formatted values
 * from ResultValues. It shows the list through show_result_window, which gets the builder as a
 * lambda. The component table fills the rows under its heading, and the operating conditions
 * follow on rows 9 to 12. When the case has a heater mode, rows 13 to 16 add the required air
 * flow, the actual air flow and the heat liberated.
 */
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

ResultItems air_analysis_items(const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  const ResultValues v(c, r, units);
  // The four component labels are 44 characters long, so that the box
  // characters after them draw a brace pointing at "Wet Basis Analysis".
  ResultItems items = {
      {2, 2, "Component                   Vol %      Wt %"},
      {3, 2, "  Nitrogen, N2                              \xBF"},
      {4, 2, "  Oxygen, O2                                \xC0 Wet Basis"},
      {5, 2, "  Carbon Dioxide, CO2                       \xDA Analysis"},
      {6, 2, "  Water Vapor, H2O                          \xD9"},
      {8, 2, "Operating Conditions:"},
      {9, 2, "  Temp of Gas " + v.unit(Q::air_temp)},
      {10, 2, "  Press. of Gas " + v.unit(Q::air_pressure)},
      {11, 2, "  Relative Humidity [%]"},
      {12, 2, "  Humidity Ratio [lb/lb dry]"},
  };
  // Row 2 + k must fall on the label row of component k, so the order of the air indices decides
  // which value sits beside which name. Columns 29 and 39 sit under the "Vol %" and "Wt %"
  // headings.
  for (int k = air::n2; k <= air::h2o; ++k) {
    const AirComponentQ q = air_component_q(k);
    items.push_back(v.at(2 + k, 29, q.wet));
    items.push_back(v.at(2 + k, 39, q.wt));
  }
  // The conditions use their own formats, for example four decimals for the humidity ratio, where
  // the component values keep their defaults.
  items = items + ResultItems{v.at(9, 34, Q::air_temp, "###.##"),
                              v.at(10, 34, Q::air_pressure, "###.##"),
                              v.at(11, 34, Q::air_rh_used),
                              v.at(12, 34, Q::air_humidity_ratio, "#.####")};
  // Without a heater run there is no air flow to show, so rows 13 to 16 stay blank.
  if (c.heater_mode != HeaterMode::none) {
    // The air the heater needs: the stoichiometric share and the whole flow.
    const std::string unit = " " + v.unit(Q::air_flow);
    // Row 15 shows the percent of required air as 100 plus the excess air. For example, 20 %
    // excess air prints "120" before "% of Req'd". kNext places each unit text right after the
    // value before it.
    items = items + ResultItems{
        {13, 2, "Total Combustion Air (Gas) Required to Burn " + c.fuel_title},
        {14, 5, "100 % of Req'd"},
        {15, 9, "% of Req'd"},
        v.at(14, 22, Q::required_air_flow),
        {kNext, kNext, unit},
        {15, 5, "", 100 + r.heater.excess_air, "###"},
        v.at(15, 22, Q::air_flow),
        {kNext, kNext, unit},
        {16, 2, "Heat Liberated = "},
        v.at(16, 22, Q::heat_liberated, "#######.##"),
        {kNext, kNext, " " + v.unit(Q::heat_liberated)},
    };
  }
  return items;
}

}  // namespace

void air_analysis_screen(Ui& ui, const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  show_result_window(ui, HelpTopic::air_results, " COMBUSTION GAS (AIR) ANALYSIS ",
                     [&] { return air_analysis_items(c, r, units); });
}

}  // namespace korva
