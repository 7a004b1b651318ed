// The case: everything entered about one combustion or fired-heater problem.
// Numbers start at 0 and texts empty; 0 means "nothing entered". Arrays
// indexed by gas position keep index 0 unused so that positions read 1-based.
// What the calculations find is kept apart, in CaseResults.
#pragma once
#include <array>
#include <string>

#include "model/case_kinds.h"
#include "model/gas_table.h"

namespace korva {

// Positions of air_vol_pct and of the air results.
namespace air {
constexpr int n2 = 1, o2 = 2, co2 = 3, h2o = 4;
}  // namespace air

// Characters of the project texts: the widths of their fields.
constexpr int kTitleWidth = 25;
constexpr int kDateWidth = 10;

// The ultimate analysis of a fuel, weight %.
struct UltimateAnalysis {
  double carbon = 0, hydrogen = 0, oxygen = 0, nitrogen = 0, sulfur = 0, water = 0, ash = 0;
};

struct CaseRecord {
  // ---- Project information (all optional, printed on reports)
  std::string company;
  std::string engineer;
  std::string project_title;
  std::string heater_title;
  std::string fuel_title;
  std::string case_date;  // free text, MM-DD-YYYY by default

  // ---- Fuel
  FuelKind fuel_kind = FuelKind::unset;
  std::array<double, kMaxGases + 1> fuel_vol_pct{};  // volume % of gas i, 1..gas_count

  // Ultimate analysis, weight %, of a solid or liquid fuel. A gas fuel's run
  // hands back the analysis it derives from the composition (all but the ash).
  double wt_carbon = 0;
  double wt_hydrogen = 0;
  double wt_oxygen = 0;
  double wt_nitrogen = 0;
  double wt_sulfur = 0;
  double wt_water = 0;
  double wt_ash = 0;
  double fuel_hhv = 0;     // BTU/lb; estimated from the analysis when 0
  double fly_ash_pct = 0;  // % of the ash
  double carbon_in_ash_pct = 0;  // % of the fly ash (as collected) that is unburned carbon
  double fuel_temp = 0;    // F, of either fuel as it enters the burners
  double fuel_cp = 0;      // BTU/lb F, of a solid or liquid fuel

  // ---- Combustion air or gas, as entered: a dry composition (H2O 0) with a
  // relative humidity, a wet composition, or neither (standard moist air).
  std::array<double, 5> air_vol_pct{};  // volume %, positions of namespace air
  double air_temp = 0;                  // F
  double air_rel_humidity = 0;          // %
  double air_pressure = 0;              // psia

  // ---- Fired heater: the operating data. A heater run hands back the values
  // its mode computes (flows, heat duties, excess air, efficiency), so that
  // the screens show them and the next run starts from them.
  HeaterMode heater_mode = HeaterMode::none;
  double stack_temp = 0;         // F
  double excess_air = 0;         // %
  double heat_liberated = 0;     // MMBTU/hr
  double heat_absorbed = 0;      // MMBTU/hr
  double air_flow = 0;           // in air_flow_unit
  FlowUnit air_flow_unit = FlowUnit::unset;
  double fuel_flow = 0;          // SCFM for a gas fuel, lb/hr otherwise
  double heater_efficiency = 0;  // %, on the higher heating value
  // What a flue gas analyser reads (heater mode flue_o2): the O2 or the CO2,
  // on the basis given; its CO, in ppm of the dry gas, counts in every mode.
  MeasuredGas measured_gas = MeasuredGas::o2;
  double flue_o2_pct = 0;        // %, flue gas O2 measured
  double flue_co2_pct = 0;       // %, flue gas CO2 measured
  O2Basis flue_o2_basis = O2Basis::unset;  // of the O2 or CO2
  double flue_co_ppm = 0;        // ppm, dry
  double setting_loss_pct = 0;   // % of the heat input: radiation and casing
  LossMethod loss_method = LossMethod::classic;

  UltimateAnalysis analysis() const {
    return {wt_carbon, wt_hydrogen, wt_oxygen, wt_nitrogen, wt_sulfur, wt_water, wt_ash};
  }
};

}  // namespace korva
