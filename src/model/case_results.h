// What the calculations find for a case, one struct per step of the chain:
// the fuel's properties and requirements, the combustion air completed with
// its moisture, the flue gas, and the heater analysis. Plain numbers only, so
// that a sweep copies them without allocating. A quotient a case cannot have
// (a weight % of no flue gas, an air/fuel ratio without fuel flow, the air at
// -100 % excess air) is NaN: showing it is a division by zero.
#pragma once
#include <array>

#include "model/case_kinds.h"
#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// Flue gas components j of FlueResults' arrays, co2..co, then the totals.
namespace flue {
constexpr int co2 = 1, h2o = 2, so2 = 3, o2 = 4, n2 = 5, co = 6, total_wet = 7, total_dry = 8;
constexpr int last = co;
}  // namespace flue

struct FuelResults {
  FuelKind kind = FuelKind::unset;  // as computed: an unset fuel is a gas
  // Gas fuel.
  std::array<double, kMaxGases + 1> comp_lb_per_mol{};  // lb of gas i per lb-mole of fuel
  std::array<double, kMaxGases + 1> wt_pct{};           // weight % of gas i
  double mol_weight = 0;                                // lb/lb-mole
  double sp_gravity = 0;                                // relative to air
  double density = 0;                                   // lb/ft3 at standard conditions
  double lhv_scf = 0;                                   // BTU/SCF
  double hhv_scf = 0;                                   // BTU/SCF
  double lhv_lb = 0;                                    // BTU/lb
  double hhv_lb = 0;                                    // BTU/lb
  // Either fuel: lb water formed (from a solid fuel's hydrogen) per 100 lb fuel.
  double h2o_formed_pct = 0;
  // Either fuel: its specific heat, BTU/lb F: a solid or liquid fuel's as
  // entered, a gas's from the molar heat capacities of its gases at 60 F.
  double cp = 0;
  // Either fuel: the ultimate analysis (a gas fuel's derived from its
  // composition) and, for a solid or liquid fuel, its HHV, BTU/lb (as
  // entered, or estimated from the analysis).
  UltimateAnalysis analysis;
  double hhv = 0;
  // Gas fuel: per mole and per lb of fuel. Solid/liquid fuel: the molar
  // requirements per 100 lb of fuel, the weight requirements per lb.
  double o2_req_mol = 0;
  double o2_req_lb = 0;
  double air_req_mol = 0;
  double air_req_lb = 0;
};

// The combustion air or gas, completed with its moisture (positions of
// namespace air).
struct AirResults {
  double temp_r = 0;                // R
  double psat = 0;                  // psia, water vapour saturation pressure
  std::array<double, 5> wet_pct{};  // volume % on a wet basis, 1..4; sums to 100
  std::array<double, 5> dry_pct{};  // volume % of N2, O2, CO2 on a dry basis, 1..3
  std::array<double, 5> dry_wt_pct{};  // weight % of N2, O2, CO2 of the dry gas, 1..3
  std::array<double, 5> wt_pct{};      // weight % of the wet gas, 1..4
  double rh_used = 0;                  // %: as entered, derived from a wet entry, or 60
  double mol_weight = 0;               // lb/lb-mole, of the wet gas
  double dry_mol_weight = 0;           // lb/lb-mole, of the dry gas
  double h2o_mol_ratio = 0;            // mole water per mole dry gas
  double humidity_ratio = 0;           // lb water per lb dry gas
  double h2o_press = 0;                // psia, water vapour partial pressure
};

// Where a water dew point was found: within the saturation pressure
// function's range, beyond one of its ends (the dew point is that end), or
// nowhere, for a flue gas without water (the dew point is NaN).
enum class DewPointRange { within, below, above, none };

// The flue gas at one excess air. Moles per mole of a gas fuel or per 100 lb
// of a solid or liquid fuel; lb per lb of fuel.
struct FlueResults {
  double excess_air = 0;  // %
  // The dry oxidant supplied: moles as the flue gas's, lb per lb of fuel.
  double oxidant_dry_mol = 0;
  double oxidant_dry_lb = 0;
  std::array<double, flue::total_dry + 1> mol{};
  std::array<double, flue::total_dry + 1> lb{};
  // Components co2..co: weight % of the wet gas, volume % wet and dry (water 0 dry).
  std::array<double, flue::last + 1> wt_pct_wet{};
  std::array<double, flue::last + 1> vol_pct_wet{};
  std::array<double, flue::last + 1> vol_pct_dry{};
  double h2o_air_mol = 0;      // water from the air, mole per mole of gas fuel
  double h2o_fuel_mol = 0;     // water formed from a gas fuel, mole per mole
  double h2o_air_lb = 0;       // water from the air, lb per lb of fuel
  double h2o_fuel_lb = 0;      // water formed from a gas fuel, lb per lb
  double water_dew_point = 0;  // F, of the flue gas at the air pressure, to 0.01 F
  DewPointRange water_dew_range = DewPointRange::within;
  double acid_dew_point = 0;   // F, sulfuric acid; 0 when the flue gas holds no SO2
  // A solid or liquid fuel's carbon left unburnt in its fly ash, lb per lb of fuel.
  double unburned_carbon_lb = 0;
  // What an analyser's CO and CO2 tell: the CO as ppm of the dry gas at 0 %
  // O2 (air-free; NaN when the flue gas's O2 reaches the reference O2), the
  // moles of CO per mole of CO2 (NaN without CO2), and the dry CO2 % of the
  // fuel burnt completely with no excess of this combustion gas (CO2 max).
  double co_air_free = 0;
  double co_co2_ratio = 0;
  double co2_max = 0;
};

// The heater's losses line by line in % of the fuel's HHV (the heat input):
// the stack losses, their sum, the losses beyond the stack, all losses, and
// the credit for a fuel hotter than the combustion gas.
struct LossStatement {
  double dry_gas = 0, air_h2o = 0, fuel_h2o_sens = 0, fuel_h2o = 0;
  double stack = 0;
  double co = 0, unburned_carbon = 0, setting = 0;
  double total = 0;
  double fuel_heat_credit = 0;
};

// The fired heater: the operating values as the mode found them, the losses
// and the efficiency. A run starts from the results before it: what its
// mode does not compute keeps its value.
struct HeaterResults {
  HeaterMode mode = HeaterMode::none;
  LossMethod method = LossMethod::classic;  // of the losses below
  double stack_temp = 0;     // F
  double stack_temp_r = 0;   // R
  double excess_air = 0;     // %
  // What the analyser read (mode flue_o2): the O2 or the CO2, on its basis.
  MeasuredGas measured_gas = MeasuredGas::o2;
  double flue_o2_pct = 0;    // %
  double flue_co2_pct = 0;   // %
  O2Basis flue_o2_basis = O2Basis::unset;
  double heat_liberated = 0;  // MMBTU/hr
  double heat_absorbed = 0;   // MMBTU/hr
  double air_flow = 0;        // in air_flow_unit
  FlowUnit air_flow_unit = FlowUnit::unset;
  double fuel_flow = 0;  // in fuel_flow_unit
  FlowUnit fuel_flow_unit = FlowUnit::unset;
  double required_air_flow = 0;  // air_flow at no excess air; NaN at -100 % excess air
  double air_fuel_ratio = 0;     // of the two flows in their units; NaN without fuel flow
  double flue_gas_flow = 0;      // wet; SCFM for a gas fuel, lb/hr otherwise
  // Losses: gas fuel in BTU per lb-mole of fuel, solid/liquid in % of HHV.
  double prev_loss_sum = 0;  // loss_air_h2o + loss_dry_gas of the analysis before
  double loss_dry_gas = 0;
  double loss_air_h2o = 0;
  double loss_fuel_h2o_sens = 0;  // gas fuel only
  double loss_fuel_h2o = 0;
  double loss_total = 0;    // gas fuel only: the four stack losses above
  double fuel_hhv_mol = 0;  // BTU/lb-mole, gas fuel only
  // The losses beyond the stack, in the same units: the heat the flue gas's
  // CO would still release, the carbon left in the fly ash (solid or liquid
  // fuel), radiation and casing; and the credit for a fuel that enters
  // hotter than the combustion gas.
  double loss_co = 0;
  double loss_unburned_carbon = 0;
  double loss_setting = 0;
  double credit_fuel_heat = 0;
  LossStatement pct;         // every line in % of the HHV
  double loss_pct_hhv = 0;  // %: all losses less the credit
  double loss_pct_lhv = 0;  // %
  double efficiency_hhv = 0;  // %: 100 - loss_pct_hhv
  double efficiency_lhv = 0;  // %
};

struct CaseResults {
  FuelResults fuel;
  AirResults air;
  FlueResults flue;
  HeaterResults heater;
};

namespace detail {
template <typename F, typename... Numbers>
void each_of(F& f, Numbers&... v) {
  (f(v), ...);
}
}  // namespace detail

// Calls f(double&) on every number of a step's results.
template <typename R, typename F>
void for_each_fuel_number(R& r, F&& f) {
  using detail::each_of;
  for (auto& v : r.comp_lb_per_mol) f(v);
  for (auto& v : r.wt_pct) f(v);
  auto& a = r.analysis;
  each_of(f, r.mol_weight, r.sp_gravity, r.density, r.lhv_scf, r.hhv_scf, r.lhv_lb, r.hhv_lb,
          r.h2o_formed_pct, r.cp, a.carbon, a.hydrogen, a.oxygen, a.nitrogen, a.sulfur, a.water, a.ash,
          r.hhv, r.o2_req_mol, r.o2_req_lb, r.air_req_mol, r.air_req_lb);
}
template <typename R, typename F>
void for_each_air_number(R& r, F&& f) {
  using detail::each_of;
  for (auto* a : {&r.wet_pct, &r.dry_pct, &r.dry_wt_pct, &r.wt_pct})
    for (auto& v : *a) f(v);
  each_of(f, r.temp_r, r.psat, r.rh_used, r.mol_weight, r.dry_mol_weight, r.h2o_mol_ratio,
          r.humidity_ratio, r.h2o_press);
}
// The weight %, which is NaN for a flue gas of no weight, the water dew
// point, NaN for a flue gas without water, and the CO air-free and CO/CO2
// ratio, NaN where they have no meaning, are left out.
template <typename R, typename F>
void for_each_flue_number(R& r, F&& f) {
  using detail::each_of;
  for (auto* a : {&r.mol, &r.lb}) for (auto& v : *a) f(v);
  for (auto* a : {&r.vol_pct_wet, &r.vol_pct_dry}) for (auto& v : *a) f(v);
  each_of(f, r.excess_air, r.oxidant_dry_mol, r.oxidant_dry_lb, r.h2o_air_mol, r.h2o_fuel_mol,
          r.h2o_air_lb, r.h2o_fuel_lb, r.acid_dew_point, r.unburned_carbon_lb, r.co2_max);
}
// The quotients that are NaN when their divisor is 0 (the air/fuel ratio, the
// air flow at no excess air) are left out.
template <typename R, typename F>
void for_each_heater_number(R& r, F&& f) {
  using detail::each_of;
  auto& p = r.pct;
  each_of(f, r.stack_temp, r.stack_temp_r, r.excess_air, r.flue_o2_pct, r.flue_co2_pct,
          r.heat_liberated, r.heat_absorbed, r.air_flow, r.fuel_flow, r.flue_gas_flow,
          r.prev_loss_sum, r.loss_dry_gas, r.loss_air_h2o, r.loss_fuel_h2o_sens, r.loss_fuel_h2o,
          r.loss_total, r.fuel_hhv_mol, r.loss_co, r.loss_unburned_carbon, r.loss_setting,
          r.credit_fuel_heat, p.dry_gas, p.air_h2o, p.fuel_h2o_sens, p.fuel_h2o, p.stack, p.co,
          p.unburned_carbon, p.setting, p.total, p.fuel_heat_credit, r.loss_pct_hhv,
          r.loss_pct_lhv, r.efficiency_hhv, r.efficiency_lhv);
}

}  // namespace korva
