#include "calc/flue_gas.h"
#include "calc/heater.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

namespace {

// The losses: per mole of a gas fuel in BTU, otherwise in % of the HHV.
ResultItems loss_items(const ResultValues& v, bool gas) {
  const std::string header = "Heater Losses " + v.unit(Q::loss_dry_gas) + ":";
  if (gas)
    return {{9, 42, header},
            {10, 42, "  Dry Flue Gas Heat"},   v.at(10, 64, Q::loss_dry_gas),
            {11, 42, "  Air H2O Heat"},        v.at(11, 64, Q::loss_air_h2o),
            {12, 42, "  Fuel H2O Sens. Heat"}, v.at(12, 64, Q::loss_fuel_h2o_sens),
            {13, 42, "  Fuel H2O Lat. Heat"},  v.at(13, 64, Q::loss_fuel_h2o),
            {14, 64, "========"},
            {15, 42, "Total Losses"},          v.at(15, 64, Q::loss_total)};
  return {{9, 42, "Heater Losses [%]:"},
          {10, 42, "  Dry Flue Gas Heat"}, v.at(10, 64, Q::loss_dry_gas, "###.##"),
          {11, 42, "  Air H2O Heat"},      v.at(11, 64, Q::loss_air_h2o, "###.##"),
          {12, 42, "  Fuel H2O Heat"},     v.at(12, 64, Q::loss_fuel_h2o, "###.##"),
          {13, 64, "======"},
          {14, 42, "Total Losses [%]"},    v.at(14, 64, Q::loss_pct_hhv)};
}

ResultItems heater_result_items(const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  const bool gas = is_gas(r.fuel.kind);
  const ResultValues v(c, r, units);
  ResultItems items = {
      {2, 3, "Heat Liberated " + v.unit(Q::heat_liberated)}, v.at(2, 31, Q::heat_liberated),
      {2, 42, r.heater.method == LossMethod::enthalpy ? "Loss Method: Enthalpy"
                                                      : "Loss Method: Classic"},
      {3, 3, "Heat Absorbed " + v.unit(Q::heat_absorbed)},   v.at(3, 31, Q::heat_absorbed),
      {4, 3, "Stack Temperature " + v.unit(Q::stack_temp) + ":"}, v.at(4, 31, Q::stack_temp),
      {5, 3, "                 Based On:      LHV       HHV"},
      {6, 3, "Heater Losses [%]"},
      v.at(6, 34, Q::loss_pct_lhv),
      v.at(6, 44, Q::loss_pct_hhv),
      {7, 3, "Heater Eff. [%]"},
      v.at(7, 34, Q::efficiency_lhv),
      v.at(7, 44, Q::efficiency_hhv),
      {9, 3, "Air Flow:"},                 v.at(9, 19, Q::air_flow),
      {kNext, kNext, "  " + v.unit(Q::air_flow)},
      {10, 3, "Fuel Flow:"},               v.at(10, 19, Q::fuel_flow),
      {kNext, kNext, "  " + v.unit(Q::fuel_flow)},
      {11, 3, "Air/Fuel Ratio:"},          v.at(11, 23, Q::air_fuel_ratio),
      {12, 3, "Excess Air [%]"},           v.at(12, 23, Q::flue_excess_air, "###.##"),
      {13, 3, "Flue Gas Flow:"},           v.at(13, 19, Q::flue_gas_flow),
      {kNext, kNext, "  " + v.unit(Q::flue_gas_flow)},
      {15, 3, "Fuel Heating Value"},
      // The window's own spelling of a solid fuel's unit.
      {16, 3, "    " + (gas ? v.unit(Q::fuel_lhv_scf) : v.unit(Q::fuel_hhv, "[BTU/LB]"))},
  };
  // A gas's heating value per Nm3 is some tens of MJ: one decimal in the
  // five cells of its BTU/SCF.
  const char* const per_volume = v.text("#####", "###.#");
  const ResultItems heating_values =
      gas ? ResultItems{v.at(15, 24, Q::fuel_lhv_scf, per_volume, "    LHV: "),
                        v.at(16, 24, Q::fuel_hhv_scf, per_volume, "    HHV: ")}
          : ResultItems{v.at(15, 24, Q::fuel_hhv, "#####", "    HHV: ")};
  ResultItems found_from_o2;
  if (c.heater_mode == HeaterMode::flue_o2)
    found_from_o2 = {{12, 29, " from O2"},
                     {14, 3, std::string("Flue Gas O2 [%], ") +
                                 (is_wet(r.heater.flue_o2_basis) ? "Wet" : "Dry")},
                     v.at(14, 23, Q::flue_o2_measured)};
  const std::string warning = c.heater_mode != HeaterMode::none
                                  ? dew_point_warning(r.heater.stack_temp, r.flue, units)
                                  : "";
  ResultItems notes;
  if (heat_recovered_from_gas(c, r.heater)) notes.push_back({17, 3, kHeatRecoveredNote});
  if (!warning.empty()) notes.push_back({18, 3, warning});
  return items + heating_values + loss_items(v, gas) + found_from_o2 + notes;
}

}  // namespace

void heater_results_screen(Ui& ui, const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  show_result_window(ui, HelpTopic::heater_results, " FIRED HEATER ANALYSIS ",
                     [&] { return heater_result_items(c, r, units); });
}

}  // namespace korva
