#include "files/case_results.h"

#include <functional>
#include <vector>

#include "base/checked_math.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "files/table_text.h"

namespace korva {

namespace {

using Json = nlohmann::ordered_json;

bool is_gas(const CaseRecord& c) { return c.fuel_type == 1; }

// Which cases a field is written for: every case, a gas fuel, any other
// fuel, a heater analysis, one of a gas fuel, one from a measured flue gas
// O2, a flue gas with an acid dew point.
enum class When { always, gas, solid, heater, heater_gas, flue_o2, acid };

bool applies(When w, const CaseRecord& c) {
  switch (w) {
    case When::always: return true;
    case When::gas: return is_gas(c);
    case When::solid: return !is_gas(c);
    case When::heater: return c.heater_mode != 0;
    case When::heater_gas: return c.heater_mode != 0 && is_gas(c);
    case When::flue_o2: return c.heater_mode == 5;
    case When::acid: return has_acid_dew_point(c);
  }
  return false;
}

// Units that depend on the fuel: each has a CSV column of its own.
struct UnitColumn {
  const char* name;
  std::string (*unit)(const CaseRecord&);
};

std::string air_flow_unit(const CaseRecord& c) {
  const std::string& label = c.air_flow_unit_label;  // "[SCFM]"
  return label.size() > 2 ? label.substr(1, label.size() - 2) : label;
}

const UnitColumn kMolarUnit{"molar_unit", [](const CaseRecord& c) -> std::string {
                              return is_gas(c) ? "mole/mole fuel" : "mole/100 lb fuel";
                            }};
const UnitColumn kLossUnit{"loss_unit", [](const CaseRecord& c) -> std::string {
                             return is_gas(c) ? "BTU/mole fuel" : "% of HHV";
                           }};
const UnitColumn kFuelFlowUnit{"fuel_flow_unit", [](const CaseRecord& c) -> std::string {
                                 return is_gas(c) ? "SCFM" : "lb/hr";
                               }};
const UnitColumn kAirFlowUnit{"air_flow_unit", air_flow_unit};
const UnitColumn kO2Basis{"flue_o2_unit", [](const CaseRecord& c) -> std::string {
                            return flue_o2_basis(c) == O2Basis::wet ? "vol % wet" : "vol % dry";
                          }};
const UnitColumn* const kUnitColumns[] = {&kMolarUnit, &kLossUnit, &kFuelFlowUnit, &kAirFlowUnit,
                                          &kO2Basis};

struct Field {
  const char* section;
  std::string key;
  When when;
  std::string unit;                  // a fixed unit, or
  std::vector<const UnitColumn*> per;  // units of the fuel, joined by "/"
  std::function<double(const CaseRecord&)> value;

  std::string unit_for(const CaseRecord& c) const {
    if (per.empty()) return unit;
    std::string u;
    for (const UnitColumn* col : per) u += (u.empty() ? "" : "/") + col->unit(c);
    return u;
  }
  std::string csv_name() const {
    std::string u = unit;
    for (const UnitColumn* col : per) u += (u.empty() ? "" : "/") + std::string(col->name);
    return std::string(section) + "." + key + " [" + u + "]";
  }
};

using Value = std::function<double(const CaseRecord&)>;

Value member(double CaseRecord::*m) {
  return [m](const CaseRecord& c) { return c.*m; };
}

// Every number of the JSON sections and CSV columns, in their order.
const std::vector<Field>& fields() {
  static const std::vector<Field> list = [] {
    std::vector<Field> f;
    auto fixed = [&f](const char* section, std::string key, When when, std::string unit,
                      Value value) { f.push_back({section, std::move(key), when, std::move(unit), {}, std::move(value)}); };
    auto per = [&f](const char* section, std::string key, When when,
                    std::vector<const UnitColumn*> units, Value value) {
      f.push_back({section, std::move(key), when, "", std::move(units), std::move(value)});
    };
    using C = CaseRecord;

    // Fuel: properties of a gas fuel, the given data of a solid or liquid
    // one, then the ultimate analysis and the requirements of either.
    fixed("fuel", "mol_weight", When::gas, "lb/lb-mole", member(&C::fuel_mol_weight));
    fixed("fuel", "specific_gravity", When::gas, "air = 1", member(&C::fuel_sp_gravity));
    fixed("fuel", "density", When::gas, "lb/ft3 at 60 F and 14.7 psia", member(&C::fuel_density));
    fixed("fuel", "lhv_scf", When::gas, "BTU/SCF", member(&C::fuel_lhv_scf));
    fixed("fuel", "hhv_scf", When::gas, "BTU/SCF", member(&C::fuel_hhv_scf));
    fixed("fuel", "lhv_lb", When::gas, "BTU/lb", member(&C::fuel_lhv_lb));
    fixed("fuel", "hhv_lb", When::gas, "BTU/lb", member(&C::fuel_hhv_lb));
    fixed("fuel", "h2o_formed", When::gas, "lb/100 lb fuel", member(&C::h2o_formed_pct));
    fixed("fuel", "hhv", When::solid, "BTU/lb", member(&C::fuel_hhv));
    fixed("fuel", "fly_ash", When::solid, "% of ash", member(&C::fly_ash_pct));
    fixed("fuel", "temperature", When::solid, "F", member(&C::fuel_temp));
    fixed("fuel", "specific_heat", When::solid, "BTU/lb F", member(&C::fuel_cp));
    const std::pair<const char*, double C::*> ultimate[] = {
        {"carbon", &C::wt_carbon}, {"hydrogen", &C::wt_hydrogen}, {"oxygen", &C::wt_oxygen},
        {"nitrogen", &C::wt_nitrogen}, {"sulfur", &C::wt_sulfur}, {"water", &C::wt_water},
        {"ash", &C::wt_ash}};
    for (const auto& [key, m] : ultimate) fixed("fuel", key, When::always, "wt %", member(m));
    fixed("fuel", "o2_required_lb", When::always, "lb/lb fuel", member(&C::o2_req_lb));
    per("fuel", "o2_required_mol", When::always, {&kMolarUnit}, member(&C::o2_req_mol));
    fixed("fuel", "air_required_lb", When::always, "lb/lb fuel", member(&C::air_req_lb));
    per("fuel", "air_required_mol", When::always, {&kMolarUnit}, member(&C::air_req_mol));

    // Combustion air: as entered, then completed with its moisture.
    const char* const gases[] = {"", "n2", "o2", "co2", "h2o"};
    for (int k = 1; k <= 4; ++k)
      fixed("air", std::string(gases[k]) + "_vol", When::always, "vol %",
            [k](const C& c) { return c.air_vol_pct[k]; });
    fixed("air", "temperature", When::always, "F", member(&C::air_temp));
    fixed("air", "relative_humidity", When::always, "%", member(&C::air_rel_humidity));
    fixed("air", "pressure", When::always, "psia", member(&C::air_pressure));
    fixed("air", "relative_humidity_used", When::always, "%", member(&C::air_rh_used));
    for (int k = 1; k <= 4; ++k)
      fixed("air", std::string(gases[k]) + "_vol_wet", When::always, "vol %",
            [k](const C& c) { return c.air_wet_pct[k]; });
    for (int k = 1; k <= 3; ++k)
      fixed("air", std::string(gases[k]) + "_vol_dry", When::always, "vol %",
            [k](const C& c) { return c.air_dry_pct[k]; });
    const std::pair<const char*, double C::*> air_wt[] = {
        {"n2_wt", &C::air_wt_n2}, {"o2_wt", &C::air_wt_o2}, {"co2_wt", &C::air_wt_co2},
        {"h2o_wt", &C::air_wt_h2o}};
    for (const auto& [key, m] : air_wt) fixed("air", key, When::always, "wt %", member(m));
    for (int k = 1; k <= 3; ++k)
      fixed("air", std::string(gases[k]) + "_wt_dry", When::always, "wt %",
            [k](const C& c) { return c.air_dry_wt_pct[k]; });
    fixed("air", "mol_weight", When::always, "lb/lb-mole", member(&C::air_mol_weight));
    fixed("air", "h2o_mol_ratio", When::always, "mole water/mole dry gas",
          member(&C::air_h2o_mol_ratio));
    fixed("air", "humidity_ratio", When::always, "lb water/lb dry gas",
          member(&C::air_humidity_ratio));
    fixed("air", "saturation_pressure", When::always, "psia", member(&C::air_psat));
    fixed("air", "h2o_partial_pressure", When::always, "psia", member(&C::air_h2o_press));

    // Flue gas per component, then the totals.
    fixed("flue_gas", "excess_air", When::always, "%", member(&C::excess_air));
    const std::pair<const char*, int> components[] = {
        {"co2", flue::co2}, {"h2o", flue::h2o}, {"so2", flue::so2}, {"o2", flue::o2}, {"n2", flue::n2}};
    for (const auto& [name, j] : components) {
      const std::string n = name;
      fixed("flue_gas", n + "_lb", When::always, "lb/lb fuel",
            [j = j](const C& c) { return c.flue_lb[j]; });
      per("flue_gas", n + "_mol", When::always, {&kMolarUnit},
          [j = j](const C& c) { return c.flue_mol[j]; });
      fixed("flue_gas", n + "_wt_wet", When::always, "wt %", [j = j](const C& c) {
        return checked_div(c.flue_lb[j], c.flue_lb[flue::total_wet], "flue gas weight %") * 100;
      });
      fixed("flue_gas", n + "_vol_wet", When::always, "vol %",
            [j = j](const C& c) { return flue_vol_pct(c, j, O2Basis::wet); });
      if (j != flue::h2o)
        fixed("flue_gas", n + "_vol_dry", When::always, "vol %",
              [j = j](const C& c) { return flue_vol_pct(c, j, O2Basis::dry); });
    }
    fixed("flue_gas", "total_wet_lb", When::always, "lb/lb fuel",
          [](const C& c) { return c.flue_lb[flue::total_wet]; });
    per("flue_gas", "total_wet_mol", When::always, {&kMolarUnit},
        [](const C& c) { return c.flue_mol[flue::total_wet]; });
    fixed("flue_gas", "total_dry_lb", When::always, "lb/lb fuel",
          [](const C& c) { return c.flue_lb[flue::total_dry]; });
    per("flue_gas", "total_dry_mol", When::always, {&kMolarUnit},
        [](const C& c) { return c.flue_mol[flue::total_dry]; });
    fixed("flue_gas", "h2o_from_air_lb", When::always, "lb/lb fuel", member(&C::h2o_air_lb));
    fixed("flue_gas", "h2o_from_fuel_lb", When::gas, "lb/lb fuel", member(&C::h2o_fuel_lb));
    fixed("flue_gas", "h2o_from_air_mol", When::gas, "mole/mole fuel", member(&C::h2o_air_mol));
    fixed("flue_gas", "h2o_from_fuel_mol", When::gas, "mole/mole fuel", member(&C::h2o_fuel_mol));
    fixed("flue_gas", "water_dew_point", When::always, "F", member(&C::water_dew_point));
    fixed("flue_gas", "acid_dew_point", When::acid, "F", member(&C::acid_dew_point));

    // Heater analysis.
    per("heater", "flue_o2_measured", When::flue_o2, {&kO2Basis}, member(&C::flue_o2_pct));
    fixed("heater", "heat_liberated", When::heater, "MMBTU/hr", member(&C::heat_liberated));
    fixed("heater", "heat_absorbed", When::heater, "MMBTU/hr", member(&C::heat_absorbed));
    fixed("heater", "stack_temp", When::heater, "F", member(&C::stack_temp));
    fixed("heater", "efficiency_hhv", When::heater, "%", member(&C::heater_efficiency));
    fixed("heater", "efficiency_lhv", When::heater, "%", member(&C::efficiency_lhv));
    fixed("heater", "loss_pct_hhv", When::heater, "%", member(&C::loss_pct_hhv));
    fixed("heater", "loss_pct_lhv", When::heater, "%", member(&C::loss_pct_lhv));
    per("heater", "air_flow", When::heater, {&kAirFlowUnit}, member(&C::air_flow));
    per("heater", "fuel_flow", When::heater, {&kFuelFlowUnit}, member(&C::fuel_flow));
    per("heater", "air_fuel_ratio", When::heater, {&kAirFlowUnit, &kFuelFlowUnit},
        [](const C& c) { return checked_div(c.air_flow, c.fuel_flow, "air/fuel ratio"); });
    per("heater", "flue_gas_flow", When::heater, {&kFuelFlowUnit}, member(&C::flue_gas_flow));
    per("heater", "loss_dry_gas", When::heater, {&kLossUnit}, member(&C::loss_dry_gas));
    per("heater", "loss_air_h2o", When::heater, {&kLossUnit}, member(&C::loss_air_h2o));
    per("heater", "loss_fuel_h2o_sens", When::heater_gas, {&kLossUnit},
        member(&C::loss_fuel_h2o_sens));
    per("heater", "loss_fuel_h2o", When::heater, {&kLossUnit}, member(&C::loss_fuel_h2o));
    per("heater", "loss_total", When::heater_gas, {&kLossUnit}, member(&C::loss_total));
    fixed("heater", "fuel_hhv_mol", When::heater_gas, "BTU/lb-mole", member(&C::fuel_hhv_mol));
    return f;
  }();
  return list;
}

// The project texts, in file order.
const std::pair<const char*, std::string CaseRecord::*> kProject[] = {
    {"company", &CaseRecord::company},           {"engineer", &CaseRecord::engineer},
    {"project_title", &CaseRecord::project_title}, {"heater_title", &CaseRecord::heater_title},
    {"fuel_title", &CaseRecord::fuel_title},     {"date", &CaseRecord::case_date}};

const char* fuel_type_name(const CaseRecord& c) { return is_gas(c) ? "gas" : "solid/liquid"; }

int used_gases(const GasTable& g) { return std::min(std::max(g.gas_count, 0), kMaxGases); }

Json quantity(double value, const std::string& unit) { return Json{{"value", value}, {"unit", unit}}; }

}  // namespace

Json case_results_json(const std::string& file, const CaseRecord& c, const GasTable& g) {
  Json j;
  j["file"] = text_utf8(file);
  Json& project = j["project"] = Json::object();
  for (const auto& [key, m] : kProject) project[key] = text_utf8(c.*m);
  j["fuel_type"] = fuel_type_name(c);
  j["heater_mode"] = c.heater_mode;
  if (is_gas(c)) {
    Json& composition = j["fuel"]["composition"] = Json::array();
    for (int i = 1; i <= used_gases(g); ++i) {
      if (c.fuel_vol_pct[i] == 0) continue;
      composition.push_back(Json{{"gas", text_utf8(g.gas_name[i])},
                                 {"formula", text_utf8(g.gas_formula[i])},
                                 {"volume", quantity(c.fuel_vol_pct[i], "vol %")},
                                 {"weight", quantity(c.fuel_wt_pct[i], "wt %")}});
    }
  }
  for (const Field& f : fields())
    if (applies(f.when, c)) j[f.section][f.key] = quantity(f.value(c), f.unit_for(c));
  return j;
}

std::string case_results_csv_header(const GasTable& g) {
  std::string line = "file";
  for (const auto& [key, m] : kProject) line += std::string(",") + key;
  line += ",fuel_type,heater_mode";
  for (const UnitColumn* u : kUnitColumns) line += std::string(",") + u->name;
  for (int i = 1; i <= used_gases(g); ++i)
    line += "," + csv_field("fuel.vol." + text_utf8(g.gas_name[i]) + " [vol %]");
  for (int i = 1; i <= used_gases(g); ++i)
    line += "," + csv_field("fuel.wt." + text_utf8(g.gas_name[i]) + " [wt %]");
  for (const Field& f : fields()) line += "," + csv_field(f.csv_name());
  return line;
}

std::string case_results_csv_row(const std::string& file, const CaseRecord& c, const GasTable& g) {
  std::string line = csv_field(text_utf8(file));
  for (const auto& [key, m] : kProject) line += "," + csv_field(text_utf8(c.*m));
  line += std::string(",") + fuel_type_name(c) + "," + std::to_string(c.heater_mode);
  for (const UnitColumn* u : kUnitColumns) line += "," + csv_field(u->unit(c));
  const auto percentages = [&](const auto& pct) {
    for (int i = 1; i <= used_gases(g); ++i) {
      line += ',';
      if (is_gas(c)) append_number(line, pct[i]);
    }
  };
  percentages(c.fuel_vol_pct);
  percentages(c.fuel_wt_pct);
  for (const Field& f : fields()) {
    line += ',';
    if (applies(f.when, c)) append_number(line, f.value(c));
  }
  return line;
}

}  // namespace korva
