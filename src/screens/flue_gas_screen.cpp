#include "base/checked_math.h"
#include "calc/flue_gas.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

ResultItems flue_gas_items(const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  ResultItems items = {
      {2, 5, "                       #/# Fuel"},
      gas ? ResultItem{2, 40, "ft3/ft3"} : ResultItem{2, 39, "mole/100"},
      {2, 53, "Weight"},
      {3, 3, "Component:"},
      {3, 39, gas ? "  fuel" : "mole fuel"},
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
  // wet flue gas; the totals without a percentage.
  for (int j = flue::co2; j <= flue::total_dry; ++j) {
    const int row = j <= flue::n2 ? j + 4 : j + 5;
    items.push_back({row, 29, "", c.flue_lb[j], "##.###"});
    items.push_back({kNext, kNext, "    ", c.flue_mol[j], "###.###"});
    if (j <= flue::n2) {
      const double wet_wt_pct =
          checked_div(c.flue_lb[j], c.flue_lb[flue::total_wet], "flue gas weight %") * 100;
      items.push_back({kNext, kNext, "       ", wet_wt_pct, "##.##"});
      // Volume %: the dry figures are what an analyser that dries its sample shows.
      items.push_back({row, 62, "", flue_vol_pct(c, j, O2Basis::wet), "###.##"});
      if (j != flue::h2o)
        items.push_back({row, 71, "", flue_vol_pct(c, j, O2Basis::dry), "###.##"});
    }
  }
  items.push_back({13, 27, "\xC0" + std::string(30, '\xC4') + "\xD9"});
  items.push_back({14, 27, "With Excess Air = ", c.excess_air, "###"});
  items.push_back({kNext, kNext, " %"});
  items.push_back({15, 5, "Water Dew Point [F]"});
  items.push_back({15, 29, "", c.water_dew_point, "####.#"});
  items.push_back({16, 5, "Acid Dew Point [F]"});
  if (has_acid_dew_point(c)) {
    items.push_back({16, 29, "", c.acid_dew_point, "####.#"});
    items.push_back({kNext, kNext, std::string("  ") + kSo3Note});
  } else {
    items.push_back({16, 31, kNoAcidDewPoint});
  }
  return items;
}

}  // namespace

void flue_gas_screen(Ui& ui, const CaseRecord& c) {
  show_result_window(ui, HelpTopic::flue_gas_results, " FLUE GAS ANALYSIS ",
                     [&c] { return flue_gas_items(c); });
}

}  // namespace korva
