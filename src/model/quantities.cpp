/*
 * Builds the catalogue of every quantity the program enters or computes, and converts values to
 * the chosen unit system. For each quantity the catalogue holds its id, section and key, label,
 * dimension, display format and range, plus accessors: read and slot on a CaseRecord for entries,
 * or a reader on CaseResults for results. build() registers them through Builder in any order,
 * then re-indexes them by id and throws if an id is missing or appears twice; catalogue() runs it
 * once, on first use, for quantity(). A UnitContext, taken from a case or its results, drives
 * unit_in, which picks the US text or the SI text with its scale and offset; value_of, shown_value
 * and the label helpers sit on top of it.
 */
#include "model/quantities.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/checked_math.h"

namespace korva {

namespace {

// Bounds for entered values: 1e300 serves as an open top, -459.67 F is absolute zero, and kPpm
// stops at a million parts per million. kAny, built by default, also goes on every result.
constexpr Range kAny{};
constexpr Range kPercent{0, 100};
constexpr Range kNotNegative{0, 1e300};
constexpr Range kTemperature{-459.67, 1e300};
constexpr Range kPpm{0, 1e6};

using Read = double (*)(const CaseResults&);

// How an entry is read and written.
struct Access {
  // read copies a value out of a case; slot returns a reference into the case, so a screen can
  // store a new value there. Entries carry both, and results carry neither.
  double (*read)(const CaseRecord&);
  double& (*slot)(CaseRecord&);
};
// The member pointer is a template argument, so both lambdas are captureless and decay to plain
// function pointers. For example, field<&C::fuel_temp>() reads and writes c.fuel_temp.
template <double CaseRecord::*M>
constexpr Access field() {
  return {[](const CaseRecord& c) { return c.*M; }, [](CaseRecord& c) -> double& { return c.*M; }};
}
// Same as field, but for element K of the air_vol_pct array, with K one of the air:: component
// indices.
template <int K>
constexpr Access air_entry() {
  return {[](const CaseRecord& c) { return c.air_vol_pct[K]; },
          [](CaseRecord& c) -> double& { return c.air_vol_pct[K]; }};
}

// Collects quantities in call order. build re-indexes them by id afterwards, so that order matters
// only where list.back() is used.
struct Builder {
  std::vector<Quantity> list;

  // An entry has a range and both case accessors, and no results reader.
  void entry(Q id, const char* section, const char* key, const char* label, Dim dim,
             const char* format, Range range, Access a) {
    list.push_back({id, section, key, label, dim, format, range, a.read, a.slot, nullptr});
  }
  // A result gets kAny and no case accessors; it is read only through the CaseResults reader.
  void result(Q id, const char* section, const char* key, const char* label, Dim dim,
              const char* format, Read read) {
    list.push_back({id, section, key, label, dim, format, kAny, nullptr, nullptr, read});
  }
};

// There is one reader per array index, so each one is a plain function usable as a Read pointer,
// with no capture.
template <int J>
double flue_lb(const CaseResults& r) { return r.flue.lb[J]; }
template <int J>
double flue_mol(const CaseResults& r) { return r.flue.mol[J]; }
template <int J>
double flue_wt_wet(const CaseResults& r) { return r.flue.wt_pct_wet[J]; }
template <int J>
double flue_vol_wet(const CaseResults& r) { return r.flue.vol_pct_wet[J]; }
template <int J>
double flue_vol_dry(const CaseResults& r) { return r.flue.vol_pct_dry[J]; }
template <int K>
double air_wet(const CaseResults& r) { return r.air.wet_pct[K]; }
template <int K>
double air_dry(const CaseResults& r) { return r.air.dry_pct[K]; }
template <int K>
double air_wt(const CaseResults& r) { return r.air.wt_pct[K]; }
template <int K>
double air_wt_dry(const CaseResults& r) { return r.air.dry_wt_pct[K]; }

// Registers the mass, moles, wet wt %, wet vol % and (except for water) dry vol % results of one
// flue component, under keys such as co2_lb and co2_vol_dry. The static strings exist once per J
// and are built on that J's first call. They outlive the catalogue, which keeps only their c_str()
// pointers, and each J is passed once.
template <int J>
void flue_component(Builder& b, FlueComponentQ q, const char* name, const char* label) {
  const std::string n = name;
  // Keys and labels live as long as the catalogue.
  static const std::string lb = n + "_lb", mol = n + "_mol", wt = n + "_wt_wet",
                           wet = n + "_vol_wet", dry = n + "_vol_dry";
  b.result(q.lb, "flue_gas", lb.c_str(), label, Dim::mass_per_fuel, "##.###", flue_lb<J>);
  b.result(q.mol, "flue_gas", mol.c_str(), label, Dim::moles_per_fuel, "###.###", flue_mol<J>);
  b.result(q.wt_wet, "flue_gas", wt.c_str(), label, Dim::wt_pct, "##.##", flue_wt_wet<J>);
  b.result(q.vol_wet, "flue_gas", wet.c_str(), label, Dim::vol_pct, "###.##", flue_vol_wet<J>);
  // For water, flue_component_q gives h2o_vol_wet as the dry id. That id has already been
  // registered on the line above, so registering it again would make build throw "listed twice".
  if (J != flue::h2o)
    b.result(q.vol_dry, "flue_gas", dry.c_str(), label, Dim::vol_pct, "###.##", flue_vol_dry<J>);
}

// Registers entries, then fuel, air, flue gas and heater results. It then returns a vector whose
// index equals the Q value, for quantity() to use.
std::vector<Quantity> build() {
  Builder b;
  using C = CaseRecord;
  using R = const CaseResults&;

  // ---- entries
  b.list.push_back({Q::fuel_composition, "fuel", "composition", "Fuel Gas Composition",
                    Dim::vol_pct, "###.##", kPercent});
  // Like the fuel composition above, the ultimate analysis and the air composition are whole
  // tables, pushed with no read, slot or reader. The aggregate's remaining members take their
  // defaults.
  b.list.push_back({Q::fuel_analysis, "fuel", "analysis", "Ultimate Analysis", Dim::wt_pct,
                    "###.##", kPercent});
  b.list.push_back({Q::air_composition, "air", "composition", "Combustion Gas Composition",
                    Dim::vol_pct, "###.#", kPercent});
  // From here on, each entry is a single double of CaseRecord, read and written through field or
  // air_entry.
  b.entry(Q::fuel_hhv_entered, "fuel", "hhv", "High Heating Value", Dim::hv_mass, "########",
          kNotNegative, field<&C::fuel_hhv>());
  b.entry(Q::fly_ash_pct, "fuel", "fly_ash", "% Ash that is Fly Ash", Dim::pct_of_ash, "###.##",
          kPercent, field<&C::fly_ash_pct>());
  b.entry(Q::fuel_temp, "fuel", "temperature", "Temp of Fuel", Dim::temperature, "###.##",
          kTemperature, field<&C::fuel_temp>());
  b.entry(Q::fuel_cp, "fuel", "specific_heat", "Fuel Specific Heat", Dim::specific_heat, "###.##",
          kNotNegative, field<&C::fuel_cp>());
  // Each air component entry maps to one element of air_vol_pct.
  b.entry(Q::air_n2_vol, "air", "n2_vol", "Nitrogen, N2", Dim::vol_pct, "###.#", kPercent,
          air_entry<air::n2>());
  b.entry(Q::air_o2_vol, "air", "o2_vol", "Oxygen, O2", Dim::vol_pct, "###.#", kPercent,
          air_entry<air::o2>());
  b.entry(Q::air_co2_vol, "air", "co2_vol", "Carbon Dioxide, CO2", Dim::vol_pct, "###.#",
          kPercent, air_entry<air::co2>());
  b.entry(Q::air_h2o_vol, "air", "h2o_vol", "Water Vapor, H2O", Dim::vol_pct, "###.#", kPercent,
          air_entry<air::h2o>());
  b.entry(Q::air_temp, "air", "temperature", "Temp of Comb Gas (Air)", Dim::temperature,
          "####.##", kTemperature, field<&C::air_temp>());
  b.entry(Q::air_rel_humidity, "air", "relative_humidity", "Relative Humidity", Dim::percent,
          "###.##", kPercent, field<&C::air_rel_humidity>());
  b.entry(Q::air_pressure, "air", "pressure", "Absolute Pressure", Dim::pressure, "###.##",
          kNotNegative, field<&C::air_pressure>());
  // The heater entries share their section and key with the matching results further down
  // (stack_temp, heat_liberated, air_flow and others); build checks only ids for uniqueness.
  b.entry(Q::stack_temp_entered, "heater", "stack_temp", "Stack Temperature", Dim::temperature,
          "#######.##", kTemperature, field<&C::stack_temp>());
  // Excess air and efficiency take kAny, the range that results get, rather than a bound of their
  // own.
  b.entry(Q::excess_air_entered, "heater", "excess_air", "Excess Air", Dim::percent, "#######.##",
          kAny, field<&C::excess_air>());
  b.entry(Q::heat_liberated_entered, "heater", "heat_liberated", "Heat Liberated", Dim::heat_rate,
          "#######.##", kNotNegative, field<&C::heat_liberated>());
  b.entry(Q::heat_absorbed_entered, "heater", "heat_absorbed", "Heat Absorbed", Dim::heat_rate,
          "#######.##", kNotNegative, field<&C::heat_absorbed>());
  b.entry(Q::air_flow_entered, "heater", "air_flow", "Air Flow", Dim::air_flow, "#######.##",
          kNotNegative, field<&C::air_flow>());
  b.entry(Q::fuel_flow_entered, "heater", "fuel_flow", "Fuel Flow", Dim::fuel_flow, "#######.##",
          kNotNegative, field<&C::fuel_flow>());
  b.entry(Q::heater_efficiency_entered, "heater", "efficiency_hhv", "Heater Efficiency",
          Dim::percent, "#######.##", kAny, field<&C::heater_efficiency>());
  // The flue O2 entry and the flue CO2 entry below both carry Dim::measured_o2, so their unit text
  // follows the case's O2 basis, wet or dry.
  b.entry(Q::flue_o2_entered, "heater", "flue_o2", "Flue Gas O2", Dim::measured_o2, "#######.##",
          kPercent, field<&C::flue_o2_pct>());
  b.entry(Q::carbon_in_ash, "fuel", "carbon_in_ash", "Carbon in Ash", Dim::pct_of_fly_ash,
          "###.##", kPercent, field<&C::carbon_in_ash_pct>());
  b.entry(Q::flue_co2_entered, "heater", "flue_co2", "Flue Gas CO2", Dim::measured_o2,
          "#######.##", kPercent, field<&C::flue_co2_pct>());
  // CO is entered in ppm, bounded by kPpm at one million.
  b.entry(Q::flue_co_entered, "heater", "flue_co", "Flue Gas CO", Dim::ppm_dry, "#######.##",
          kPpm, field<&C::flue_co_ppm>());
  b.entry(Q::setting_loss_entered, "heater", "setting_loss", "Radiation and Casing Loss",
          Dim::pct_of_hhv, "#######.##", kPercent, field<&C::setting_loss_pct>());

  // ---- fuel
  b.result(Q::fuel_mol_weight, "fuel", "mol_weight", "Molecular Weight of Fuel", Dim::mol_weight,
           "####.##", [](R r) { return r.fuel.mol_weight; });
  // Fuel results are read from r.fuel through captureless lambdas, which convert to Read.
  b.result(Q::fuel_sp_gravity, "fuel", "specific_gravity", "Specific Gravity vs. Air",
           Dim::specific_gravity, "####.####", [](R r) { return r.fuel.sp_gravity; });
  b.result(Q::fuel_density, "fuel", "density", "Density at STP", Dim::gas_density, "####.######",
           [](R r) { return r.fuel.density; });
  b.result(Q::fuel_lhv_scf, "fuel", "lhv_scf", "Lower Heating Value", Dim::hv_volume, "####.##",
           [](R r) { return r.fuel.lhv_scf; });
  b.result(Q::fuel_hhv_scf, "fuel", "hhv_scf", "Higher Heating Value", Dim::hv_volume, "####.##",
           [](R r) { return r.fuel.hhv_scf; });
  b.result(Q::fuel_lhv_lb, "fuel", "lhv_lb", "Lower Heating Value", Dim::hv_mass, "######",
           [](R r) { return r.fuel.lhv_lb; });
  b.result(Q::fuel_hhv_lb, "fuel", "hhv_lb", "Higher Heating Value", Dim::hv_mass, "######",
           [](R r) { return r.fuel.hhv_lb; });
  // Water formed is given per 100 mass units of fuel, not per unit, as its Dim shows.
  b.result(Q::h2o_formed, "fuel", "h2o_formed", "Water Formed", Dim::mass_per_100_fuel, "###.##",
           [](R r) { return r.fuel.h2o_formed_pct; });
  b.result(Q::fuel_hhv, "fuel", "hhv", "Higher Heating Value", Dim::hv_mass, "######",
           [](R r) { return r.fuel.hhv; });
  // The ultimate analysis by weight, one result per element of r.fuel.analysis.
  b.result(Q::wt_carbon, "fuel", "carbon", "Carbon", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.carbon; });
  b.result(Q::wt_hydrogen, "fuel", "hydrogen", "Hydrogen", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.hydrogen; });
  b.result(Q::wt_oxygen, "fuel", "oxygen", "Oxygen", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.oxygen; });
  b.result(Q::wt_nitrogen, "fuel", "nitrogen", "Nitrogen", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.nitrogen; });
  b.result(Q::wt_sulfur, "fuel", "sulfur", "Sulfur", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.sulfur; });
  b.result(Q::wt_water, "fuel", "water", "Water", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.water; });
  b.result(Q::wt_ash, "fuel", "ash", "Ash", Dim::wt_pct, "###.##",
           [](R r) { return r.fuel.analysis.ash; });
  b.result(Q::fuel_cp_gas, "fuel", "specific_heat_gas", "Fuel Specific Heat", Dim::specific_heat,
           "###.####", [](R r) { return r.fuel.cp; });
  b.result(Q::o2_req_lb, "fuel", "o2_required_lb", "O2 Required", Dim::mass_per_fuel, "####.###",
           [](R r) { return r.fuel.o2_req_lb; });
  b.result(Q::o2_req_mol, "fuel", "o2_required_mol", "O2 Required", Dim::moles_per_fuel,
           "####.###", [](R r) { return r.fuel.o2_req_mol; });
  b.result(Q::air_req_lb, "fuel", "air_required_lb", "Dry Air Required", Dim::mass_per_fuel,
           "####.###", [](R r) { return r.fuel.air_req_lb; });
  b.result(Q::air_req_mol, "fuel", "air_required_mol", "Dry Air Required", Dim::moles_per_fuel,
           "####.###", [](R r) { return r.fuel.air_req_mol; });

  // ---- combustion air
  b.result(Q::air_rh_used, "air", "relative_humidity_used", "Relative Humidity", Dim::percent,
           "###", [](R r) { return r.air.rh_used; });
  // Air composition results use the index readers above; water has no dry volume or dry weight
  // entries here.
  b.result(Q::air_n2_wet, "air", "n2_vol_wet", "Nitrogen, N2", Dim::vol_pct, "###.##",
           air_wet<air::n2>);
  b.result(Q::air_o2_wet, "air", "o2_vol_wet", "Oxygen, O2", Dim::vol_pct, "###.##",
           air_wet<air::o2>);
  b.result(Q::air_co2_wet, "air", "co2_vol_wet", "Carbon Dioxide, CO2", Dim::vol_pct, "###.##",
           air_wet<air::co2>);
  b.result(Q::air_h2o_wet, "air", "h2o_vol_wet", "Water Vapor, H2O", Dim::vol_pct, "###.##",
           air_wet<air::h2o>);
  b.result(Q::air_n2_dry, "air", "n2_vol_dry", "Nitrogen, N2", Dim::vol_pct, "###.##",
           air_dry<air::n2>);
  b.result(Q::air_o2_dry, "air", "o2_vol_dry", "Oxygen, O2", Dim::vol_pct, "###.##",
           air_dry<air::o2>);
  b.result(Q::air_co2_dry, "air", "co2_vol_dry", "Carbon Dioxide, CO2", Dim::vol_pct, "###.##",
           air_dry<air::co2>);
  // Weight % on a wet basis; the dry-basis weight results follow.
  b.result(Q::air_n2_wt, "air", "n2_wt", "Nitrogen, N2", Dim::wt_pct, "###.##", air_wt<air::n2>);
  b.result(Q::air_o2_wt, "air", "o2_wt", "Oxygen, O2", Dim::wt_pct, "###.##", air_wt<air::o2>);
  b.result(Q::air_co2_wt, "air", "co2_wt", "Carbon Dioxide, CO2", Dim::wt_pct, "###.##",
           air_wt<air::co2>);
  b.result(Q::air_h2o_wt, "air", "h2o_wt", "Water Vapor, H2O", Dim::wt_pct, "###.##",
           air_wt<air::h2o>);
  b.result(Q::air_n2_wt_dry, "air", "n2_wt_dry", "Nitrogen, N2", Dim::wt_pct, "###.##",
           air_wt_dry<air::n2>);
  b.result(Q::air_o2_wt_dry, "air", "o2_wt_dry", "Oxygen, O2", Dim::wt_pct, "###.##",
           air_wt_dry<air::o2>);
  b.result(Q::air_co2_wt_dry, "air", "co2_wt_dry", "Carbon Dioxide, CO2", Dim::wt_pct, "###.##",
           air_wt_dry<air::co2>);
  b.result(Q::air_mol_weight, "air", "mol_weight", "Molecular Weight", Dim::mol_weight, "###.##",
           [](R r) { return r.air.mol_weight; });
  // A mole ratio and a mass ratio of water to dry gas; the first keeps the same text in both
  // systems, and the second swaps lb for kg.
  b.result(Q::air_h2o_mol_ratio, "air", "h2o_mol_ratio", "Water per Dry Gas",
           Dim::water_mole_ratio, "#.#####", [](R r) { return r.air.h2o_mol_ratio; });
  b.result(Q::air_humidity_ratio, "air", "humidity_ratio", "Humidity Ratio", Dim::humidity_ratio,
           "#.#####", [](R r) { return r.air.humidity_ratio; });
  b.result(Q::air_psat, "air", "saturation_pressure", "Saturation Pressure", Dim::pressure,
           "###.####", [](R r) { return r.air.psat; });
  b.result(Q::air_h2o_press, "air", "h2o_partial_pressure", "Water Partial Pressure",
           Dim::pressure, "###.####", [](R r) { return r.air.h2o_press; });

  // ---- flue gas
  b.result(Q::flue_excess_air, "flue_gas", "excess_air", "Excess Air", Dim::percent, "###",
           [](R r) { return r.flue.excess_air; });
  // Each call takes its ids from flue_component_q, so these registrations and that mapping cannot
  // drift apart.
  flue_component<flue::co2>(b, flue_component_q(flue::co2), "co2", "Carbon Dioxide, CO2");
  flue_component<flue::h2o>(b, flue_component_q(flue::h2o), "h2o", "Water Vapor, H2O");
  flue_component<flue::so2>(b, flue_component_q(flue::so2), "so2", "Sulfur Dioxide, SO2");
  flue_component<flue::o2>(b, flue_component_q(flue::o2), "o2", "Oxygen, O2");
  flue_component<flue::n2>(b, flue_component_q(flue::n2), "n2", "Nitrogen, N2");
  flue_component<flue::co>(b, flue_component_q(flue::co), "co", "Carbon Monoxide, CO");
  // Totals get only mass and mole results, registered directly rather than through flue_component.
  b.result(Q::total_wet_lb, "flue_gas", "total_wet_lb", "Total Wet", Dim::mass_per_fuel, "##.###",
           flue_lb<flue::total_wet>);
  b.result(Q::total_wet_mol, "flue_gas", "total_wet_mol", "Total Wet", Dim::moles_per_fuel,
           "###.###", flue_mol<flue::total_wet>);
  b.result(Q::total_dry_lb, "flue_gas", "total_dry_lb", "Total Dry", Dim::mass_per_fuel, "##.###",
           flue_lb<flue::total_dry>);
  b.result(Q::total_dry_mol, "flue_gas", "total_dry_mol", "Total Dry", Dim::moles_per_fuel,
           "###.###", flue_mol<flue::total_dry>);
  b.result(Q::h2o_from_air_lb, "flue_gas", "h2o_from_air_lb", "Water from the Air",
           Dim::mass_per_fuel, "##.###", [](R r) { return r.flue.h2o_air_lb; });
  b.result(Q::h2o_from_fuel_lb, "flue_gas", "h2o_from_fuel_lb", "Water from the Fuel",
           Dim::mass_per_fuel, "##.###", [](R r) { return r.flue.h2o_fuel_lb; });
  // Dim::moles_per_gas_fuel always shows "mole/mole fuel", whatever the fuel kind.
  b.result(Q::h2o_from_air_mol, "flue_gas", "h2o_from_air_mol", "Water from the Air",
           Dim::moles_per_gas_fuel, "###.###", [](R r) { return r.flue.h2o_air_mol; });
  b.result(Q::h2o_from_fuel_mol, "flue_gas", "h2o_from_fuel_mol", "Water from the Fuel",
           Dim::moles_per_gas_fuel, "###.###", [](R r) { return r.flue.h2o_fuel_mol; });
  b.result(Q::water_dew_point, "flue_gas", "water_dew_point", "Water Dew Point", Dim::temperature,
           "####.#", [](R r) { return r.flue.water_dew_point; });
  // list.back() is the water dew point only while this line directly follows its result call.
  b.list.back().known_to = 0.01;  // found by bisection to within 0.01 F
  b.result(Q::acid_dew_point, "flue_gas", "acid_dew_point", "Acid Dew Point", Dim::temperature,
           "####.#", [](R r) { return r.flue.acid_dew_point; });
  b.result(Q::unburned_carbon, "flue_gas", "unburned_carbon_lb", "Carbon in the Fly Ash",
           Dim::mass_per_fuel, "##.#####", [](R r) { return r.flue.unburned_carbon_lb; });
  // These two results may lack a value; the loop after the heater section marks them, with the
  // water dew point, as allowed to be NaN.
  b.result(Q::co_air_free, "flue_gas", "co_air_free", "CO Air-Free", Dim::ppm_air_free,
           "#######", [](R r) { return r.flue.co_air_free; });
  b.result(Q::co_co2_ratio, "flue_gas", "co_co2_ratio", "CO/CO2 Ratio", Dim::co_per_co2, "#.#####",
           [](R r) { return r.flue.co_co2_ratio; });
  b.result(Q::co2_max, "flue_gas", "co2_max", "CO2 Max", Dim::vol_pct_dry, "###.##",
           [](R r) { return r.flue.co2_max; });

  // ---- fired heater
  b.result(Q::flue_o2_measured, "heater", "flue_o2_measured", "Flue Gas O2", Dim::measured_o2,
           "###.##", [](R r) { return r.heater.flue_o2_pct; });
  // Heater results are read from r.heater. Flow results take their unit from the case's chosen
  // flow unit through the UnitContext.
  b.result(Q::heat_liberated, "heater", "heat_liberated", "Heat Liberated", Dim::heat_rate,
           "####.###", [](R r) { return r.heater.heat_liberated; });
  b.result(Q::heat_absorbed, "heater", "heat_absorbed", "Heat Absorbed", Dim::heat_rate,
           "####.###", [](R r) { return r.heater.heat_absorbed; });
  b.result(Q::stack_temp, "heater", "stack_temp", "Stack Temperature", Dim::temperature,
           "####.###", [](R r) { return r.heater.stack_temp; });
  b.result(Q::efficiency_hhv, "heater", "efficiency_hhv", "Heater Efficiency, HHV", Dim::percent,
           "###.##", [](R r) { return r.heater.efficiency_hhv; });
  b.result(Q::efficiency_lhv, "heater", "efficiency_lhv", "Heater Efficiency, LHV", Dim::percent,
           "###.##", [](R r) { return r.heater.efficiency_lhv; });
  b.result(Q::loss_pct_hhv, "heater", "loss_pct_hhv", "Heater Losses, HHV", Dim::percent,
           "###.##", [](R r) { return r.heater.loss_pct_hhv; });
  b.result(Q::loss_pct_lhv, "heater", "loss_pct_lhv", "Heater Losses, LHV", Dim::percent,
           "###.##", [](R r) { return r.heater.loss_pct_lhv; });
  b.result(Q::air_flow, "heater", "air_flow", "Air Flow", Dim::air_flow, "#######.##",
           [](R r) { return r.heater.air_flow; });
  b.result(Q::fuel_flow, "heater", "fuel_flow", "Fuel Flow", Dim::fuel_flow, "#######.##",
           [](R r) { return r.heater.fuel_flow; });
  b.result(Q::air_fuel_ratio, "heater", "air_fuel_ratio", "Air/Fuel Ratio", Dim::flow_ratio,
           "###.##", [](R r) { return r.heater.air_fuel_ratio; });
  // The air flow at 100 % of the required air, in the air flow unit.
  b.result(Q::required_air_flow, "heater", "required_air_flow", "100 % of Req'd", Dim::air_flow,
           "#######.##", [](R r) { return r.heater.required_air_flow; });
  b.result(Q::flue_gas_flow, "heater", "flue_gas_flow", "Flue Gas Flow", Dim::fuel_flow,
           "#######.##", [](R r) { return r.heater.flue_gas_flow; });
  // Losses carry Dim::loss: per mole of fuel for a gas fuel, otherwise % of HHV.
  b.result(Q::loss_dry_gas, "heater", "loss_dry_gas", "Dry Flue Gas Heat", Dim::loss, "########",
           [](R r) { return r.heater.loss_dry_gas; });
  b.result(Q::loss_air_h2o, "heater", "loss_air_h2o", "Air H2O Heat", Dim::loss, "########",
           [](R r) { return r.heater.loss_air_h2o; });
  b.result(Q::loss_fuel_h2o_sens, "heater", "loss_fuel_h2o_sens", "Fuel H2O Sens. Heat",
           Dim::loss, "########", [](R r) { return r.heater.loss_fuel_h2o_sens; });
  b.result(Q::loss_fuel_h2o, "heater", "loss_fuel_h2o", "Fuel H2O Lat. Heat", Dim::loss,
           "########", [](R r) { return r.heater.loss_fuel_h2o; });
  b.result(Q::loss_total, "heater", "loss_total", "Total Losses", Dim::loss, "########",
           [](R r) { return r.heater.loss_total; });
  b.result(Q::fuel_hhv_mol, "heater", "fuel_hhv_mol", "Fuel HHV per Mole", Dim::energy_per_mole,
           "########", [](R r) { return r.heater.fuel_hhv_mol; });
  b.result(Q::flue_co2_measured, "heater", "flue_co2_measured", "Flue Gas CO2", Dim::measured_o2,
           "###.##", [](R r) { return r.heater.flue_co2_pct; });
  b.result(Q::loss_co, "heater", "loss_co", "Incomplete Comb. (CO)", Dim::loss, "########",
           [](R r) { return r.heater.loss_co; });
  b.result(Q::loss_unburned_carbon, "heater", "loss_unburned_carbon", "Unburned Carbon",
           Dim::loss, "########", [](R r) { return r.heater.loss_unburned_carbon; });
  b.result(Q::loss_setting, "heater", "loss_setting", "Radiation and Casing", Dim::loss,
           "########", [](R r) { return r.heater.loss_setting; });
  b.result(Q::credit_fuel_heat, "heater", "credit_fuel_heat", "Fuel Sensible Heat Credit",
           Dim::loss, "########", [](R r) { return r.heater.credit_fuel_heat; });
  // The same losses as percentages of HHV, in r.heater.pct.
  b.result(Q::pct_dry_gas, "heater", "pct_dry_gas", "Dry Flue Gas", Dim::pct_of_hhv, "###.##",
           [](R r) { return r.heater.pct.dry_gas; });
  b.result(Q::pct_air_h2o, "heater", "pct_air_h2o", "Water from the Air", Dim::pct_of_hhv,
           "###.##", [](R r) { return r.heater.pct.air_h2o; });
  b.result(Q::pct_fuel_h2o_sens, "heater", "pct_fuel_h2o_sens", "Fuel Water, Sensible",
           Dim::pct_of_hhv, "###.##", [](R r) { return r.heater.pct.fuel_h2o_sens; });
  b.result(Q::pct_fuel_h2o, "heater", "pct_fuel_h2o", "Fuel Water, Latent", Dim::pct_of_hhv, "###.##",
           [](R r) { return r.heater.pct.fuel_h2o; });
  b.result(Q::pct_stack, "heater", "pct_stack", "Stack Losses", Dim::pct_of_hhv, "###.##",
           [](R r) { return r.heater.pct.stack; });
  b.result(Q::pct_co, "heater", "pct_co", "Incomplete Combustion (CO)", Dim::pct_of_hhv, "###.##",
           [](R r) { return r.heater.pct.co; });
  b.result(Q::pct_unburned_carbon, "heater", "pct_unburned_carbon", "Unburned Carbon in the Ash",
           Dim::pct_of_hhv, "###.##", [](R r) { return r.heater.pct.unburned_carbon; });
  b.result(Q::pct_setting, "heater", "pct_setting", "Radiation and Casing", Dim::pct_of_hhv,
           "###.##", [](R r) { return r.heater.pct.setting; });
  b.result(Q::pct_total, "heater", "pct_total", "All Losses", Dim::pct_of_hhv, "###.##",
           [](R r) { return r.heater.pct.total; });
  b.result(Q::pct_fuel_heat_credit, "heater", "pct_fuel_heat_credit", "Fuel Sensible Heat Credit",
           Dim::pct_of_hhv, "###.##", [](R r) { return r.heater.pct.fuel_heat_credit; });

  // For these three ids, value_of returns NaN as it is, instead of raising a division-by-zero
  // error.
  for (Quantity& q : b.list)
    if (q.id == Q::water_dew_point || q.id == Q::co_air_free || q.id == Q::co_co2_ratio)
      q.nan_is_none = true;

  // Indexed by id: every id once, in order.
  std::vector<Quantity> by_id(static_cast<std::size_t>(Q::count_));
  // Marks each id as it is placed, so that duplicates and gaps can both be detected.
  std::vector<bool> seen(by_id.size());
  for (const Quantity& q : b.list) {
    const auto i = static_cast<std::size_t>(q.id);
    // seen.at throws std::out_of_range for an id at or above Q::count_. A second quantity with the
    // same id throws a logic_error naming its key.
    if (seen.at(i)) throw std::logic_error(std::string("quantity listed twice: ") + q.key);
    seen[i] = true;
    by_id[i] = q;
  }
  // Any id left unregistered throws with its number; for example, an unregistered id 5 gives
  // "quantity 5 is not described".
  for (std::size_t i = 0; i < seen.size(); ++i)
    if (!seen[i]) throw std::logic_error("quantity " + std::to_string(i) + " is not described");
  return by_id;
}

}  // namespace

// Maps a flue component index to its five result ids.
FlueComponentQ flue_component_q(int j) {
  switch (j) {
    case flue::co2: return {Q::co2_lb, Q::co2_mol, Q::co2_wt_wet, Q::co2_vol_wet, Q::co2_vol_dry};
    // Water has no dry volume %: its wet one stands in.
    case flue::h2o: return {Q::h2o_lb, Q::h2o_mol, Q::h2o_wt_wet, Q::h2o_vol_wet, Q::h2o_vol_wet};
    case flue::so2: return {Q::so2_lb, Q::so2_mol, Q::so2_wt_wet, Q::so2_vol_wet, Q::so2_vol_dry};
    case flue::o2: return {Q::o2_lb, Q::o2_mol, Q::o2_wt_wet, Q::o2_vol_wet, Q::o2_vol_dry};
    case flue::co: return {Q::co_lb, Q::co_mol, Q::co_wt_wet, Q::co_vol_wet, Q::co_vol_dry};
    // The default covers n2 and any other index.
    default: return {Q::n2_lb, Q::n2_mol, Q::n2_wt_wet, Q::n2_vol_wet, Q::n2_vol_dry};
  }
}

// Maps an air component index to its entry id and its wet, dry, weight and dry-weight result ids.
AirComponentQ air_component_q(int k) {
  switch (k) {
    case air::n2: return {Q::air_n2_vol, Q::air_n2_wet, Q::air_n2_dry, Q::air_n2_wt, Q::air_n2_wt_dry};
    case air::o2: return {Q::air_o2_vol, Q::air_o2_wet, Q::air_o2_dry, Q::air_o2_wt, Q::air_o2_wt_dry};
    case air::co2:
      // The default covers h2o and any other index; water's dry ids repeat its wet ones, because
      // no dry water results are registered.
      return {Q::air_co2_vol, Q::air_co2_wet, Q::air_co2_dry, Q::air_co2_wt, Q::air_co2_wt_dry};
    // Water has no dry figures: its wet ones stand in.
    default: return {Q::air_h2o_vol, Q::air_h2o_wet, Q::air_h2o_wet, Q::air_h2o_wt, Q::air_h2o_wt};
  }
}

}  // namespace korva

namespace korva {

namespace {

// A function-local static, built on the first call; C++ makes this initialization thread-safe. If
// build throws, the exception leaves that call, and the next call tries again.
const std::vector<Quantity>& catalogue() {
  static const std::vector<Quantity> list = build();
  return list;
}

// Defining constants of the SI conversions.
constexpr double kKjPerBtu = 1.05505585262;  // International Table BTU
// The SI scales below multiply a US value to give the SI value.
constexpr double kKgPerLb = 0.45359237;
constexpr double kMPerFt = 0.3048;
// About 0.0283168 m3 per ft3.
constexpr double kM3PerFt3 = kMPerFt * kMPerFt * kMPerFt;
constexpr double kStandardGravity = 9.80665;  // m/s2: a pound-force is a pound under it
// The force of a pound mass under standard gravity, divided by a square inch in m2, in kPa: about
// 6.894757 kPa per psi.
constexpr double kKpaPerPsi = kKgPerLb * kStandardGravity / (0.0254 * 0.0254) / 1000;
constexpr double kKjPerKgPerBtuPerLb = kKjPerBtu / kKgPerLb;  // 2.326
// A rankine degree is 1/1.8 kelvin.
constexpr double kKelvinPerRankine = 1 / 1.8;
// Molar volumes of the standard volumes. The program's standard cubic foot
// is 1/379.4 lb-mole (an ideal gas at 60 F and 14.7 psia: its heater
// balance turns BTU/SCF into BTU per lb-mole with it), a normal cubic metre
// is R T / p at 0 C and 101.325 kPa. A flow and a heating value per
// standard volume convert alike, so heat = flow x heating value holds in
// either system.
constexpr double kScfPerLbMole = 379.4;
constexpr double kGasConstant = 8.314462618;  // kJ/(kmol K)
// R x 273.15 K / 101.325 kPa, about 22.414 Nm3 per kmol.
constexpr double kNm3PerKmol = kGasConstant * 273.15 / 101.325;
// A lb-mole is as many kmol as a lb is kg.
constexpr double kNm3PerScf = kNm3PerKmol * kKgPerLb / kScfPerLbMole;

constexpr char kDegreesC[] = "\xF8" "C";

// True when the context asks for SI units.
bool si(const UnitContext& ctx) { return ctx.system == UnitSystem::si; }

// A unit of the program's own (US customary) units, or its SI counterpart.
Unit us_or_si(const UnitContext& ctx, const char* us, const char* si_text, double scale,
              double offset = 0) {
  // In US units the value is shown as it is (scale 1, offset 0); in SI, the given scale and offset
  // apply.
  return si(ctx) ? Unit{si_text, scale, offset} : Unit{us, 1, 0};
}

// SCFM gives Nm3/h with scale 60 x 0.026797, about 1.6078; ACFM gives m3/h with about 1.699; lb/hr
// gives kg/h with 0.45359237. An unset flow unit yields a default Unit.
Unit flow_unit(FlowUnit u, const UnitContext& ctx) {
  switch (u) {
    case FlowUnit::scfm: return us_or_si(ctx, "SCFM", "Nm3/h", 60 * kNm3PerScf);
    case FlowUnit::acfm: return us_or_si(ctx, "ACFM", "m3/h", 60 * kM3PerFt3);
    case FlowUnit::lb_hr: return us_or_si(ctx, "lb/hr", "kg/h", kKgPerLb);
    case FlowUnit::unset: break;
  }
  return {};
}

// One unit divided by another.
Unit ratio(const Unit& a, const Unit& b, bool si_system) {
  // The US text is "a/b". The SI text is parenthesised, and its scale is the quotient: SCFM air
  // over lb/hr fuel gives about 1.6078 / 0.45359, or 3.545.
  if (!si_system) return {a.text + "/" + b.text, 1, 0};
  return {"(" + a.text + ")/(" + b.text + ")", a.scale / b.scale, 0};
}

// Picks text and conversion for a dimension. The loss and moles-per-fuel dimensions also depend on
// whether the fuel is a gas, and the flow dimensions and measured_o2 depend on the case's choices.
Unit unit_in(Dim dim, const UnitContext& ctx) {
  const bool gas = is_gas(ctx.fuel);
  const auto same = [](const char* text) { return Unit{text, 1, 0}; };
  switch (dim) {
    case Dim::none: return same("");
    case Dim::percent: return same("%");
    case Dim::vol_pct: return same("vol %");
    case Dim::wt_pct: return same("wt %");
    case Dim::pct_of_ash: return same("% of ash");
    // F x 1/1.8 - 32/1.8 gives C: 212 F gives 117.78 - 17.78 = 100.
    case Dim::temperature: return us_or_si(ctx, "F", kDegreesC, 1 / 1.8, -32 / 1.8);
    case Dim::abs_temperature: return us_or_si(ctx, "R", "K", kKelvinPerRankine);
    case Dim::pressure: return us_or_si(ctx, "psia", "kPa", kKpaPerPsi);
    // 10^6 BTU/hr in MW: 10^6 kJ per 3600 s.
    case Dim::heat_rate: return us_or_si(ctx, "MMBTU/hr", "MW", kKjPerBtu * 1000 / 3600);
    // 1000 BTU/SCF gives 1.05506 / 0.026797, about 39.37 MJ/Nm3.
    case Dim::hv_volume: return us_or_si(ctx, "BTU/SCF", "MJ/Nm3", kKjPerBtu / 1000 / kNm3PerScf);
    case Dim::hv_mass: return us_or_si(ctx, "BTU/lb", "kJ/kg", kKjPerKgPerBtuPerLb);
    // A lb-mole weighs as many lb as a kmol weighs kg.
    case Dim::energy_per_mole: return us_or_si(ctx, "BTU/lb-mole", "kJ/kmol", kKjPerKgPerBtuPerLb);
    // Both sides are per mole, so the factor is 2.326, the same as for BTU/lb to kJ/kg.
    case Dim::loss:
      return gas ? us_or_si(ctx, "BTU/mole fuel", "kJ/kmol fuel", kKjPerKgPerBtuPerLb)
                 : same("% of HHV");
    case Dim::fuel_flow: return flow_unit(ctx.fuel_flow, ctx);
    case Dim::air_flow: return flow_unit(ctx.air_flow, ctx);
    case Dim::flow_ratio:
      // Uses the air flow unit over the fuel flow unit, for the air/fuel ratio.
      return ratio(flow_unit(ctx.air_flow, ctx), flow_unit(ctx.fuel_flow, ctx), si(ctx));
    case Dim::mol_weight: return us_or_si(ctx, "lb/lb-mole", "kg/kmol", 1);
    // At the same conditions: a plain change of units.
    case Dim::gas_density:
      // Scale about 16.0185 (kg/m3) per (lb/ft3).
      return us_or_si(ctx, "lb/ft3 at 60 F and 14.7 psia",
                      "kg/m3 at 15.56 \xF8" "C and 101.35 kPa", kKgPerLb / kM3PerFt3);
    case Dim::specific_gravity: return same("air = 1");
    // 2.326 x 1.8 gives 4.1868 kJ/kg K per BTU/lb F.
    case Dim::specific_heat: return us_or_si(ctx, "BTU/lb F", "kJ/kg K", kKjPerKgPerBtuPerLb * 1.8);
    // Ratios of masses and of moles read alike in either system.
    case Dim::mass_per_fuel: return us_or_si(ctx, "lb/lb fuel", "kg/kg fuel", 1);
    case Dim::mass_per_100_fuel: return us_or_si(ctx, "lb/100 lb fuel", "kg/100 kg fuel", 1);
    // Gas fuels use a pure mole ratio; other fuels use moles per 100 mass units of fuel.
    case Dim::moles_per_fuel:
      return gas ? same("mole/mole fuel")
                 : us_or_si(ctx, "mole/100 lb fuel", "kmol/100 kg fuel", 1);
    case Dim::moles_per_gas_fuel: return same("mole/mole fuel");
    case Dim::water_mole_ratio: return same("mole water/mole dry gas");
    case Dim::humidity_ratio: return us_or_si(ctx, "lb water/lb dry gas", "kg water/kg dry gas", 1);
    // Follows the case's flue O2 basis, for both entries and results that carry this dimension.
    case Dim::measured_o2: return same(is_wet(ctx.o2_basis) ? "vol % wet" : "vol % dry");
    case Dim::vol_pct_dry: return same("vol % dry");
    case Dim::pct_of_fly_ash: return same("% of fly ash");
    case Dim::pct_of_hhv: return same("% of HHV");
    case Dim::ppm_dry: return same("ppm dry");
    case Dim::ppm_air_free: return same("ppm dry at 0 % O2");
    case Dim::co_per_co2: return same("mole CO/mole CO2");
  }
  // Reached only for a Dim value outside the listed cases; it gives an empty unit.
  return {};
}

}  // namespace

// Builds the catalogue on first use; an id outside 0..count_-1 throws std::out_of_range.
const Quantity& quantity(Q id) { return catalogue().at(static_cast<std::size_t>(id)); }

const char* unit_system_name(UnitSystem s) { return s == UnitSystem::si ? "SI" : "US"; }

UnitContext unit_context(const CaseResults& r, UnitSystem s) {
  // Takes the fuel kind, both flow units and the O2 basis from the computed results.
  return {r.fuel.kind, r.heater.air_flow_unit, r.heater.fuel_flow_unit, r.heater.flue_o2_basis, s};
}

UnitContext unit_context(const CaseRecord& c, UnitSystem s) {
  // The same context from a case record, with the fuel flow unit derived from the fuel kind.
  return {c.fuel_kind, c.air_flow_unit, fuel_flow_unit(c.fuel_kind), c.flue_o2_basis, s};
}

Unit unit_of(Dim dim, const UnitContext& ctx) { return unit_in(dim, ctx); }

std::string bracketed(Dim dim, const UnitContext& ctx) {
  const std::string text = unit_of(dim, ctx).text;
  // A dimension with empty unit text, such as Dim::none, gives an empty string instead of "[]".
  return text.empty() ? "" : "[" + text + "]";
}

// Returns the value in the program's US units. Its NaN check is what turns a missing quotient into
// an error.
double value_of(Q id, const CaseRecord& c, const CaseResults& r) {
  const Quantity& q = quantity(id);
  const double v = q.value(c, r);
  if (std::isnan(v) && !q.nan_is_none) {
    // The quotients a case may lack (see CaseResults).
    const char* what = id == Q::air_fuel_ratio      ? "air/fuel ratio"
                       : id == Q::required_air_flow ? "required air flow"
                                                    : "flue gas weight %";
    // Only the air/fuel ratio and the required air flow get their own message; every other id that
    // is not allowed NaN is reported as "flue gas weight %".
    raise_division_by_zero(what);
  }
  return v;
}

double shown_value(Q id, const CaseRecord& c, const CaseResults& r, const UnitContext& ctx) {
  // Reads the value, which may raise, then converts it with the unit that the dimension takes in
  // the given context.
  return in_unit(value_of(id, c, r), unit_of(quantity(id).dim, ctx));
}

std::string label_with_unit(Q id, const UnitContext& ctx) {
  const Quantity& q = quantity(id);
  // With an empty unit, the label is followed by a single space.
  return std::string(q.label) + " " + bracketed(q.dim, ctx);
}

// Rows of the heater loss statement, each labelled with its percent quantity's label. Gas fuels
// list the sensible and the latent fuel water separately; other fuels list one "Fuel Water" row
// and add unburned carbon.
std::vector<LossStatementLine> loss_statement_lines(bool gas_fuel) {
  std::vector<LossStatementLine> lines;
  const auto line = [&lines](Q loss, Q pct, bool total = false) {
    lines.push_back({quantity(pct).label, loss, pct, total});
  };
  line(Q::loss_dry_gas, Q::pct_dry_gas);
  line(Q::loss_air_h2o, Q::pct_air_h2o);
  if (gas_fuel) line(Q::loss_fuel_h2o_sens, Q::pct_fuel_h2o_sens);
  line(Q::loss_fuel_h2o, Q::pct_fuel_h2o);
  // A solid or liquid fuel's water loss holds its sensible heat too.
  if (!gas_fuel) lines.back().label = "Fuel Water";
  // The row flagged as a total pairs the loss total with the stack percentage.
  line(Q::loss_total, Q::pct_stack, true);
  line(Q::loss_co, Q::pct_co);
  if (!gas_fuel) line(Q::loss_unburned_carbon, Q::pct_unburned_carbon);
  line(Q::loss_setting, Q::pct_setting);
  return lines;
}

// The SI figures are the US ones times 2.326: 10,160 gives 23,632 and 14,500 gives 33,727.
std::string loss_statement_conventions(UnitSystem units) {
  // 10,160 and 14,500 BTU/lb at 2.326 kJ/kg per BTU/lb.
  return units == UnitSystem::si
             ? "CO 23,632 kJ/kg of its carbon; ash carbon 33,727; from air temp."
             : "CO 10,160 BTU/lb of its carbon; ash carbon 14,500; from air temp.";
}

}  // namespace korva
