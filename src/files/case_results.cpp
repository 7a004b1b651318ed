#include "files/case_results.h"

#include <cmath>
#include <vector>

#include "calc/flue_gas.h"
#include "calc/heater.h"
#include "files/table_text.h"
#include "model/quantities.h"

namespace korva {

namespace {

using Json = nlohmann::ordered_json;

// Which cases a field is written for: every case, a gas fuel, any other
// fuel, a heater analysis, one of a gas fuel, one from a measured flue gas
// O2, a flue gas with an acid dew point.
// A CO2 reading; the fuel's temperature (a solid fuel's always, a gas fuel's
// where its loss statement takes it).
enum class When { always, gas, solid, heater, heater_gas, flue_o2, acid, flue_co2, fuel_temp };

bool applies(When w, const CaseRecord& c, const CaseResults& r) {
  const bool gas = is_gas(r.fuel.kind);
  const bool heater = c.heater_mode != HeaterMode::none;
  switch (w) {
    case When::always: return true;
    case When::gas: return gas;
    case When::solid: return !gas;
    case When::heater: return heater;
    case When::heater_gas: return heater && gas;
    case When::flue_o2:
      return c.heater_mode == HeaterMode::flue_o2 && c.measured_gas == MeasuredGas::o2;
    case When::acid: return has_acid_dew_point(r.flue);
    case When::flue_co2:
      return c.heater_mode == HeaterMode::flue_o2 && c.measured_gas == MeasuredGas::co2;
    case When::fuel_temp: return !gas || (heater && has_loss_statement(c));
  }
  return false;
}

// Units that depend on the case: each has a CSV column of its own, named in
// the brackets of the columns that take it.
struct UnitColumn {
  const char* name;
  Dim dim;
};
constexpr UnitColumn kUnitColumns[] = {{"molar_unit", Dim::moles_per_fuel},
                                       {"loss_unit", Dim::loss},
                                       {"fuel_flow_unit", Dim::fuel_flow},
                                       {"air_flow_unit", Dim::air_flow},
                                       {"flue_o2_unit", Dim::measured_o2}};

// The CSV name of a column's unit: the unit itself, or the unit columns it
// is made of.
std::string csv_unit(Dim dim, UnitSystem units) {
  if (dim == Dim::flow_ratio) return "air_flow_unit/fuel_flow_unit";
  for (const UnitColumn& u : kUnitColumns)
    if (u.dim == dim) return u.name;
  UnitContext ctx;
  ctx.system = units;
  return text_utf8(unit_of(dim, ctx).text);
}

// A field of the loss statement is written only for a case that has one
// (calc/heater.h has_loss_statement), and a CSV has its column only when one
// of its cases has.
struct Field {
  Q q;
  When when;
  bool statement = false;
};

// Every number of the JSON sections and CSV columns, in their order; each
// in the section the catalogue gives it.
const std::vector<Field>& fields() {
  static const std::vector<Field> list = [] {
    std::vector<Field> f = {
        // Fuel: properties of a gas fuel, the given data of a solid or liquid
        // one, then the ultimate analysis and the requirements of either.
        {Q::fuel_mol_weight, When::gas}, {Q::fuel_sp_gravity, When::gas},
        {Q::fuel_density, When::gas},    {Q::fuel_lhv_scf, When::gas},
        {Q::fuel_hhv_scf, When::gas},    {Q::fuel_lhv_lb, When::gas},
        {Q::fuel_hhv_lb, When::gas},     {Q::h2o_formed, When::gas},
        {Q::fuel_hhv, When::solid},      {Q::fly_ash_pct, When::solid},
        {Q::fuel_temp, When::fuel_temp}, {Q::fuel_cp, When::solid},
    };
    for (Q q : {Q::wt_carbon, Q::wt_hydrogen, Q::wt_oxygen, Q::wt_nitrogen, Q::wt_sulfur,
                Q::wt_water, Q::wt_ash, Q::o2_req_lb, Q::o2_req_mol, Q::air_req_lb,
                Q::air_req_mol})
      f.push_back({q, When::always});

    // Combustion air: as entered, then completed with its moisture.
    for (int k = air::n2; k <= air::h2o; ++k) f.push_back({air_component_q(k).entered, When::always});
    for (Q q : {Q::air_temp, Q::air_rel_humidity, Q::air_pressure, Q::air_rh_used})
      f.push_back({q, When::always});
    for (int k = air::n2; k <= air::h2o; ++k) f.push_back({air_component_q(k).wet, When::always});
    for (int k = air::n2; k <= air::co2; ++k) f.push_back({air_component_q(k).dry, When::always});
    for (int k = air::n2; k <= air::h2o; ++k) f.push_back({air_component_q(k).wt, When::always});
    for (int k = air::n2; k <= air::co2; ++k) f.push_back({air_component_q(k).wt_dry, When::always});
    for (Q q : {Q::air_mol_weight, Q::air_h2o_mol_ratio, Q::air_humidity_ratio, Q::air_psat,
                Q::air_h2o_press})
      f.push_back({q, When::always});

    // Flue gas per component, then the totals.
    f.push_back({Q::flue_excess_air, When::always});
    for (int j = flue::co2; j <= flue::n2; ++j) {
      const FlueComponentQ q = flue_component_q(j);
      for (Q each : {q.lb, q.mol, q.wt_wet, q.vol_wet}) f.push_back({each, When::always});
      if (j != flue::h2o) f.push_back({q.vol_dry, When::always});
    }
    for (Q q : {Q::total_wet_lb, Q::total_wet_mol, Q::total_dry_lb, Q::total_dry_mol,
                Q::h2o_from_air_lb})
      f.push_back({q, When::always});
    for (Q q : {Q::h2o_from_fuel_lb, Q::h2o_from_air_mol, Q::h2o_from_fuel_mol})
      f.push_back({q, When::gas});
    f.push_back({Q::water_dew_point, When::always});
    f.push_back({Q::acid_dew_point, When::acid});

    // Heater analysis.
    f.push_back({Q::flue_o2_measured, When::flue_o2});
    for (Q q : {Q::heat_liberated, Q::heat_absorbed, Q::stack_temp, Q::efficiency_hhv,
                Q::efficiency_lhv, Q::loss_pct_hhv, Q::loss_pct_lhv, Q::air_flow, Q::fuel_flow,
                Q::air_fuel_ratio, Q::flue_gas_flow, Q::loss_dry_gas, Q::loss_air_h2o})
      f.push_back({q, When::heater});
    f.push_back({Q::loss_fuel_h2o_sens, When::heater_gas});
    f.push_back({Q::loss_fuel_h2o, When::heater});
    f.push_back({Q::loss_total, When::heater_gas});
    f.push_back({Q::fuel_hhv_mol, When::heater_gas});

    // The analyser's readings and the loss statement.
    f.push_back({Q::flue_co2_measured, When::flue_co2, true});
    for (Q q : {Q::flue_co_entered, Q::setting_loss_entered}) f.push_back({q, When::heater, true});
    f.push_back({Q::carbon_in_ash, When::solid, true});
    f.push_back({Q::fuel_cp_gas, When::heater_gas, true});
    const FlueComponentQ co = flue_component_q(flue::co);
    for (Q q : {co.lb, co.mol, co.wt_wet, co.vol_wet, co.vol_dry, Q::unburned_carbon,
                Q::co_air_free, Q::co_co2_ratio, Q::co2_max, Q::loss_co, Q::loss_unburned_carbon,
                Q::loss_setting, Q::credit_fuel_heat, Q::pct_dry_gas, Q::pct_air_h2o})
      f.push_back({q, When::heater, true});
    f.push_back({Q::pct_fuel_h2o_sens, When::heater_gas, true});
    for (Q q : {Q::pct_fuel_h2o, Q::pct_stack, Q::pct_co, Q::pct_unburned_carbon, Q::pct_setting,
                Q::pct_total, Q::pct_fuel_heat_credit})
      f.push_back({q, When::heater, true});
    return f;
  }();
  return list;
}

// The project texts, in file order.
const std::pair<const char*, std::string CaseRecord::*> kProject[] = {
    {"company", &CaseRecord::company},           {"engineer", &CaseRecord::engineer},
    {"project_title", &CaseRecord::project_title}, {"heater_title", &CaseRecord::heater_title},
    {"fuel_title", &CaseRecord::fuel_title},     {"date", &CaseRecord::case_date}};

const char* fuel_type_name(const CaseResults& r) {
  return is_gas(r.fuel.kind) ? "gas" : "solid/liquid";
}

int heater_mode_number(HeaterMode m) { return static_cast<int>(m); }

int used_gases(const GasTable& g) { return std::min(std::max(g.gas_count, 0), kMaxGases); }

// A value that is none (NaN) is null.
Json quantity_json(double value, const std::string& unit) {
  return Json{{"value", std::isnan(value) ? Json(nullptr) : Json(value)}, {"unit", unit}};
}

}  // namespace

const char* loss_method_name(LossMethod m) {
  return m == LossMethod::enthalpy ? "enthalpy" : "classic";
}

Json case_results_json(const std::string& file, const CaseRecord& c, const CaseResults& r,
                       const GasTable& g, UnitSystem units, const NumberStyle& style) {
  const auto shown = [&](double v, double known_to = 0) { return presented(v, known_to, style); };
  Json j;
  j["file"] = valid_utf8(file);
  Json& project = j["project"] = Json::object();
  for (const auto& [key, m] : kProject) project[key] = text_utf8(c.*m);
  j["fuel_type"] = fuel_type_name(r);
  j["heater_mode"] = heater_mode_number(c.heater_mode);
  if (is_gas(r.fuel.kind)) {
    Json& composition = j["fuel"]["composition"] = Json::array();
    for (int i = 1; i <= used_gases(g); ++i) {
      if (c.fuel_vol_pct[i] == 0) continue;
      composition.push_back(Json{{"gas", text_utf8(g.gas_name[i])},
                                 {"formula", text_utf8(g.gas_formula[i])},
                                 {"volume", quantity_json(shown(c.fuel_vol_pct[i]), "vol %")},
                                 {"weight", quantity_json(shown(r.fuel.wt_pct[i]), "wt %")}});
    }
  }
  if (applies(When::heater, c, r) && r.heater.method == LossMethod::enthalpy)
    j["heater"]["method"] = loss_method_name(r.heater.method);
  const UnitContext ctx = unit_context(r, units);
  const bool statement = has_loss_statement(c);
  for (const Field& f : fields()) {
    if (!applies(f.when, c, r) || (f.statement && !statement)) continue;
    const Quantity& q = quantity(f.q);
    j[q.section][q.key] =
        quantity_json(shown(shown_value(f.q, c, r, ctx), q.known_to),
                      text_utf8(unit_of(q.dim, ctx).text));
  }
  if (c.heater_mode != HeaterMode::none && heat_recovered_from_gas(c, r.heater))
    j["heater"]["note"] = kHeatRecoveredText;
  const std::string dew_words = water_dew_point_words(r.flue);
  if (!dew_words.empty()) j["flue_gas"]["water_dew_point_note"] = dew_words;
  return j;
}

std::string case_results_csv_header(const GasTable& g, UnitSystem units, bool method_column,
                                    bool statement_columns) {
  std::string line = "file";
  for (const auto& [key, m] : kProject) line += std::string(",") + key;
  line += ",fuel_type,heater_mode";
  for (const UnitColumn& u : kUnitColumns) line += std::string(",") + u.name;
  for (int i = 1; i <= used_gases(g); ++i)
    line += "," + csv_field("fuel.vol." + text_utf8(g.gas_name[i]) + " [vol %]");
  for (int i = 1; i <= used_gases(g); ++i)
    line += "," + csv_field("fuel.wt." + text_utf8(g.gas_name[i]) + " [wt %]");
  for (const Field& f : fields()) {
    if (f.statement && !statement_columns) continue;
    const Quantity& q = quantity(f.q);
    line += "," + csv_field(std::string(q.section) + "." + q.key + " [" + csv_unit(q.dim, units) +
                            "]");
  }
  if (method_column) line += ",heater.method";
  return line;
}

std::string case_results_csv_row(const std::string& file, const CaseRecord& c,
                                 const CaseResults& r, const GasTable& g, UnitSystem units,
                                 bool method_column, const NumberStyle& style,
                                 bool statement_columns) {
  std::string line = csv_field(valid_utf8(file));
  for (const auto& [key, m] : kProject) line += "," + csv_field(text_utf8(c.*m));
  line += std::string(",") + fuel_type_name(r) + "," +
          std::to_string(heater_mode_number(c.heater_mode));
  const UnitContext ctx = unit_context(r, units);
  for (const UnitColumn& u : kUnitColumns)
    line += "," + csv_field(text_utf8(unit_of(u.dim, ctx).text));
  const auto percentages = [&](const auto& pct) {
    for (int i = 1; i <= used_gases(g); ++i) {
      line += ',';
      if (is_gas(r.fuel.kind)) append_number(line, presented(pct[i], 0, style));
    }
  };
  percentages(c.fuel_vol_pct);
  percentages(r.fuel.wt_pct);
  const bool statement = has_loss_statement(c);
  for (const Field& f : fields()) {
    if (f.statement && !statement_columns) continue;
    line += ',';
    if (!applies(f.when, c, r) || (f.statement && !statement)) continue;
    const double v = presented(shown_value(f.q, c, r, ctx), quantity(f.q).known_to, style);
    if (!std::isnan(v)) append_number(line, v);  // none: an empty cell
  }
  if (method_column) {
    line += ',';
    if (applies(When::heater, c, r)) line += loss_method_name(r.heater.method);
  }
  return line;
}

}  // namespace korva
