/*
 * Builds the flue gas analysis result window as a list of ResultItems, each placed by row and
 * column. The fixed headings and component labels come first, then each flue component's weight
 * and mole amounts per unit of fuel with its wet and dry volume percentages, then the totals,
 * excess air and the two dew points. ResultValues formats each quantity in the chosen unit system,
 * and v.text picks the US or metric spelling of a heading. flue_gas_screen passes the builder to
 * show_result_window as a lambda that captures the case, results and units by reference.
 */
#include "calc/flue_gas.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

ResultItems flue_gas_items(const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  // A gas fuel's amounts are shown per volume of fuel; any other fuel's are shown in moles per 100
  // units of fuel weight.
  const bool gas = is_gas(r.fuel.kind);
  const ResultValues v(c, r, units);
  ResultItems items = {
      {2, 5, v.text("                       #/# Fuel", "                     kg/kg Fuel")},
      gas ? ResultItem{2, 40, v.text("ft3/ft3", "m3/m3")}
          : ResultItem{2, 39, v.text("mole/100", "kmol/100")},
      {2, 53, "Weight"},
      {3, 3, "Component:"},
      {3, 39, gas ? "  fuel" : v.text("mole fuel", " kg fuel")},
      {3, 53, "%, Wet"},
      {2, 62, "Volume   Volume"},
      {3, 62, "%, Wet   %, Dry"},
      {4, 3, std::string(57, '-')},
      {4, 61, std::string(17, '-')},
      {5, 5, "Carbon Dioxide, CO2"},
      {6, 5, "Water Vapor, H2O"},
      {7, 5, "Sulfer Dioxide, SO2"},
      {8, 5, "Oxygen, O2"},
      {9, 5, "Nitrogen, N2"},
      {11, 5, "Total Wet"},
      {12, 5, "Total Dry"},
  };
  // Per component: lb and moles per unit of fuel, and its weight % of the
  // wet flue gas; volume % wet and dry (the dry figures are what an analyser
  // that dries its sample shows).
  for (int j = flue::co2; j <= flue::n2; ++j) {
    const FlueComponentQ q = flue_component_q(j);
    // Maps each component onto its labelled row, so the component order must match the labels on
    // rows 5 to 9 (CO2, H2O, SO2, O2, N2).
    const int row = j + 4;
    // An item at kNext, kNext follows the previous item on the same line, and the padding text
    // before each value keeps the columns apart.
    items = items + ResultItems{v.at(row, 29, q.lb), v.at(kNext, kNext, q.mol, nullptr, "    "),
                                v.at(kNext, kNext, q.wt_wet, nullptr, "       "),
                                v.at(row, 62, q.vol_wet)};
    // Water vapour gets no dry volume percentage, because drying the sample removes it.
    if (j != flue::h2o) items.push_back(v.at(row, 71, q.vol_dry));
  }
  items = items + ResultItems{
      v.at(11, 29, Q::total_wet_lb), v.at(kNext, kNext, Q::total_wet_mol, nullptr, "    "),
      v.at(12, 29, Q::total_dry_lb), v.at(kNext, kNext, Q::total_dry_mol, nullptr, "    "),
      {13, 27, "\xC0" + std::string(30, '\xC4') + "\xD9"},
      v.at(14, 27, Q::flue_excess_air, nullptr, "With Excess Air = "),
      {kNext, kNext, " %"},
      {15, 5, "Water Dew Point " + v.unit(Q::water_dew_point)},
      {16, 5, "Acid Dew Point " + v.unit(Q::acid_dew_point)},
  };
  const std::string dew_words = water_dew_point_words(r.flue);
  // When water_dew_point_words returns text, it replaces the numeric water dew point and starts
  // two columns further right.
  items.push_back(dew_words.empty() ? v.at(15, 29, Q::water_dew_point)
                                    : ResultItem{15, 31, dew_words});
  // The SO3 note goes with the acid dew point only when the flue gas has one; otherwise the
  // kNoAcidDewPoint text fills that row.
  if (has_acid_dew_point(r.flue)) {
    items.push_back(v.at(16, 29, Q::acid_dew_point));
    items.push_back({kNext, kNext, std::string("  ") + kSo3Note});
  } else {
    items.push_back({16, 31, kNoAcidDewPoint});
  }
  return items;
}

}  // namespace

void flue_gas_screen(Ui& ui, const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  show_result_window(ui, HelpTopic::flue_gas_results, " FLUE GAS ANALYSIS ",
                     [&] { return flue_gas_items(c, r, units); });
}

}  // namespace korva
