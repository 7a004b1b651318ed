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
  if (c.heater_mode == HeaterMode::flue_o2) {
    const bool co2 = r.heater.measured_gas == MeasuredGas::co2;
    const std::string gas = co2 ? "CO2" : "O2";
    found_from_o2 = {{12, 29, " from " + gas},
                     {14, 3, "Flue Gas " + gas + " [%], " +
                                 (is_wet(r.heater.flue_o2_basis) ? "Wet" : "Dry")},
                     v.at(14, 23, co2 ? Q::flue_co2_measured : Q::flue_o2_measured)};
  }
  const std::string warning = c.heater_mode != HeaterMode::none
                                  ? dew_point_warning(r.heater.stack_temp, r.flue, units)
                                  : "";
  ResultItems notes;
  if (heat_recovered_from_gas(c, r.heater)) notes.push_back({17, 3, kHeatRecoveredNote});
  if (!warning.empty()) notes.push_back({18, 3, warning});
  return items + heating_values + loss_items(v, gas) + found_from_o2 + notes;
}

// The loss statement line by line: each loss in the fuel's loss units (a gas
// fuel's BTU per mole; a solid or liquid fuel's are % already) and in % of
// the heat input, the credit, the efficiencies; then what the analyser's CO
// and CO2 tell and the conventions the lines take.
ResultItems loss_statement_items(const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  const bool gas = is_gas(r.fuel.kind);
  const ResultValues v(c, r, units);
  ResultItems items = {{2, 3, "Loss"}, {2, 62, "% of HHV"}};
  if (gas) items.push_back({2, 40, v.unit(Q::loss_dry_gas)});
  int row = 3;
  for (const LossStatementLine& l : loss_statement_lines(gas)) {
    items.push_back({row, 3, std::string(l.total ? "  " : "    ") + l.label});
    // A solid or liquid fuel's losses are in % already: one column.
    if (gas) items.push_back(v.at(row, 40, l.loss));
    items.push_back(v.at(row, 64, l.pct));
    ++row;
  }
  items = items + ResultItems{
      {row, 64, "======"},
      {row + 1, 3, "All Losses"},
      v.at(row + 1, 64, Q::pct_total),
      {row + 2, 3, "Less the Fuel Sensible Heat Credit"},
      v.at(row + 2, 64, Q::pct_fuel_heat_credit),
      {row + 3, 3, "Heater Losses [%]        LHV"},
      v.at(row + 3, 34, Q::loss_pct_lhv),
      {row + 3, 48, "HHV"},
      v.at(row + 3, 64, Q::loss_pct_hhv),
      {row + 4, 3, "Heater Eff. [%]          LHV"},
      v.at(row + 4, 34, Q::efficiency_lhv),
      {row + 4, 48, "HHV"},
      v.at(row + 4, 64, Q::efficiency_hhv),
  };
  row += 6;
  items = items + ResultItems{{row, 32, "CO2 Max " + v.unit(Q::co2_max)},
                              v.at(row, 62, Q::co2_max)};
  if (r.flue.mol[flue::co] > 0)
    items = items + ResultItems{{row, 3, "CO " + v.unit(Q::co_vol_dry)},
                                v.at(row, 20, Q::co_vol_dry, "##.####"),
                                {row + 1, 3, "CO/CO2 Ratio"},
                                v.at(row + 1, 20, Q::co_co2_ratio),
                                {row + 1, 32, "Air-Free " + v.unit(Q::co_air_free)},
                                v.at(row + 1, 61, Q::co_air_free, "#######")};
  items.push_back({18, 3, loss_statement_conventions(units)});
  return items;
}

}  // namespace

void heater_results_screen(Ui& ui, const CaseRecord& c, const CaseResults& r, UnitSystem units) {
  show_result_window(ui, HelpTopic::heater_results, " FIRED HEATER ANALYSIS ",
                     [&] { return heater_result_items(c, r, units); });
  // The statement follows on a window of its own, after a key, for a case
  // that has losses beyond the stack or a credit.
  if (has_loss_statement(c))
    show_result_window(ui, HelpTopic::loss_statement, " HEATER LOSS STATEMENT ",
                       [&] { return loss_statement_items(c, r, units); });
}

}  // namespace korva
