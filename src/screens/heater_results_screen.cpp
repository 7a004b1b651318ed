#include "base/checked_math.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

// The losses: per mole of a gas fuel in BTU, otherwise in % of the HHV.
ResultItems loss_items(const CaseRecord& c) {
  if (c.fuel_type == 1)
    return {{9, 42, "Heater Losses [BTU/mole fuel]:"},
            {10, 42, "  Dry Flue Gas Heat"},   {10, 64, "", c.loss_dry_gas, "########"},
            {11, 42, "  Air H2O Heat"},        {11, 64, "", c.loss_air_h2o, "########"},
            {12, 42, "  Fuel H2O Sens. Heat"}, {12, 64, "", c.loss_fuel_h2o_sens, "########"},
            {13, 42, "  Fuel H2O Lat. Heat"},  {13, 64, "", c.loss_fuel_h2o, "########"},
            {14, 64, "========"},
            {15, 42, "Total Losses"},          {15, 64, "", c.loss_total, "########"}};
  return {{9, 42, "Heater Losses [%]:"},
          {10, 42, "  Dry Flue Gas Heat"}, {10, 64, "", c.loss_dry_gas, "###.##"},
          {11, 42, "  Air H2O Heat"},      {11, 64, "", c.loss_air_h2o, "###.##"},
          {12, 42, "  Fuel H2O Heat"},     {12, 64, "", c.loss_fuel_h2o, "###.##"},
          {13, 64, "======"},
          {14, 42, "Total Losses [%]"},    {14, 64, "", c.loss_pct_hhv, "###.##"}};
}

ResultItems heater_result_items(const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  ResultItems items = {
      {2, 3, "Heat Liberated [MMBTU/hr]"}, {2, 31, "", c.heat_liberated, "####.###"},
      {3, 3, "Heat Absorbed [MMBTU/hr]"},  {3, 31, "", c.heat_absorbed, "####.###"},
      {4, 3, "Stack Temperature [F]:"},    {4, 31, "", c.stack_temp, "####.###"},
      {5, 3, "                 Based On:      LHV       HHV"},
      {6, 3, "Heater Losses [%]"},
      {6, 34, "", c.loss_pct_lhv, "###.##"},
      {6, 44, "", c.loss_pct_hhv, "###.##"},
      {7, 3, "Heater Eff. [%]"},
      {7, 34, "", c.efficiency_lhv, "###.##"},
      {7, 44, "", c.heater_efficiency, "###.##"},
      {9, 3, "Air Flow:"},                 {9, 19, "", c.air_flow, "#######.##"},
      {kNext, kNext, "  " + c.air_flow_unit_label},
      {10, 3, "Fuel Flow:"},               {10, 19, "", c.fuel_flow, "#######.##"},
      {kNext, kNext, "  " + c.fuel_flow_unit_label},
      {11, 3, "Air/Fuel Ratio:"},
      {11, 23, "", checked_div(c.air_flow, c.fuel_flow, "air/fuel ratio"), "###.##"},
      {12, 3, "Excess Air [%]"},           {12, 23, "", c.excess_air, "###.##"},
      {13, 3, "Flue Gas Flow:"},           {13, 19, "", c.flue_gas_flow, "#######.##"},
      {kNext, kNext, gas ? "  [SCFM]" : "  [lb/hr]"},
      {15, 3, "Fuel Heating Value"},
      {16, 3, std::string("    ") + (gas ? "[BTU/SCF]" : "[BTU/LB]")},
  };
  const ResultItems heating_values =
      c.fuel_type == 2 ? ResultItems{{15, 24, "    HHV: ", c.fuel_hhv, "#####"}}
                       : ResultItems{{15, 24, "    LHV: ", c.fuel_lhv_scf, "#####"},
                                     {16, 24, "    HHV: ", c.fuel_hhv_scf, "#####"}};
  ResultItems found_from_o2;
  if (c.heater_mode == 5)
    found_from_o2 = {{12, 29, " from O2"},
                     {14, 3, std::string("Flue Gas O2 [%], ") +
                                 (flue_o2_basis(c) == O2Basis::dry ? "Dry" : "Wet")},
                     {14, 23, "", c.flue_o2_pct, "###.##"}};
  const std::string warning = c.heater_mode != 0 ? dew_point_warning(c) : "";
  ResultItems dew_point;
  if (!warning.empty()) dew_point = {{18, 3, warning}};
  return items + heating_values + loss_items(c) + found_from_o2 + dew_point;
}

}  // namespace

void heater_results_screen(Ui& ui, const CaseRecord& c) {
  show_result_window(ui, HelpTopic::heater_results, " FIRED HEATER ANALYSIS ",
                     [&c] { return heater_result_items(c); });
}

}  // namespace korva
