#include "files/case_results.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "../support/csv.h"
#include "calc/chain.h"

namespace korva {
namespace {

using Json = nlohmann::ordered_json;
const GasTable kTable = builtin_gas_table();

// The case as a run in this heater mode leaves it, with its results; mode
// none is a combustion run.
testing::RunCase computed_in(CaseRecord c, HeaterMode mode) {
  c.heater_mode = mode;
  c.excess_air = 20;
  c.stack_temp = 550;
  c.fuel_flow = 1000;
  return testing::run_whole(c, kTable, mode == HeaterMode::none ? Run::combustion : Run::heater);
}

// Every number below the sections sits in a {"value", "unit"} pair whose unit
// is a non-empty text; returns how many pairs there are.
int check_quantities(const Json& j, const std::string& path) {
  if (j.is_object() && j.contains("value")) {
    EXPECT_EQ(j.size(), 2u) << path;
    EXPECT_TRUE(j["value"].is_number()) << path;
    EXPECT_TRUE(j["unit"].is_string() && !j["unit"].get<std::string>().empty()) << path;
    return 1;
  }
  EXPECT_FALSE(j.is_number()) << path << " has no unit";
  int n = 0;
  if (j.is_structured())
    for (auto it = j.begin(); it != j.end(); ++it)
      n += check_quantities(*it, path + "/" + (j.is_object() ? it.key() : "#"));
  return n;
}

struct Sample {
  const char* name;
  int mode_code;  // the heater mode's number in the JSON and CSV
  testing::RunCase run;
  std::vector<const char*> sections;
};

std::vector<Sample> samples() {
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.company = "Smith, Jones & \"Partners\"";
  gas.heater_title = "H-1 \xF8" "F";  // code page 437 degree sign
  return {{"gas mode 0", 0, computed_in(gas, HeaterMode::none), {"fuel", "air", "flue_gas"}},
          {"gas mode 1", 1, computed_in(gas, HeaterMode::efficiency),
           {"fuel", "air", "flue_gas", "heater"}},
          {"coal mode 4", 4, computed_in(testing::typical_coal_case(), HeaterMode::air_flow),
           {"fuel", "air", "flue_gas", "heater"}},
          {"oil mode 0", 0, computed_in(testing::no2_oil_case(), HeaterMode::none),
           {"fuel", "air", "flue_gas"}}};
}

TEST(CaseResults, JsonHoldsEveryNumberWithItsUnit) {
  for (const Sample& s : samples()) {
    const Json j = Json::parse(case_results_json("A.HTR", s.run.c, s.run.r, kTable).dump());
    EXPECT_EQ(j["file"], "A.HTR");
    EXPECT_EQ(j["heater_mode"], s.mode_code) << s.name;
    EXPECT_EQ(j["fuel_type"], s.run.c.fuel_kind == FuelKind::gas ? "gas" : "solid/liquid")
        << s.name;
    std::vector<std::string> sections;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.value().is_object() && it.key() != "project") sections.push_back(it.key());
    EXPECT_EQ(sections, std::vector<std::string>(s.sections.begin(), s.sections.end())) << s.name;
    int quantities = 0;
    for (const char* section : s.sections) quantities += check_quantities(j[section], section);
    EXPECT_GT(quantities, 50) << s.name;
  }
}

TEST(CaseResults, JsonValuesAndUnitsFollowTheFuel) {
  const auto all = samples();
  const Json gas = case_results_json("G.HTR", all[1].run.c, all[1].run.r, kTable);
  const Json coal = case_results_json("C.HTR", all[2].run.c, all[2].run.r, kTable);
  EXPECT_EQ(gas["heater"]["efficiency_hhv"]["value"], all[1].run.r.heater.efficiency_hhv);
  EXPECT_EQ(gas["heater"]["loss_dry_gas"]["unit"], "BTU/mole fuel");
  EXPECT_EQ(coal["heater"]["loss_dry_gas"]["unit"], "% of HHV");
  EXPECT_EQ(gas["heater"]["fuel_flow"]["unit"], "SCFM");
  EXPECT_EQ(coal["heater"]["air_fuel_ratio"]["unit"], "lb/hr/lb/hr");
  EXPECT_EQ(coal["fuel"]["air_required_mol"]["unit"], "mole/100 lb fuel");
  // Results a fuel does not have are left out.
  EXPECT_FALSE(coal["heater"].contains("loss_total"));
  EXPECT_FALSE(coal["fuel"].contains("composition"));
  EXPECT_FALSE(gas["fuel"].contains("fly_ash"));
  // The gases present, by name, with their shares.
  ASSERT_EQ(gas["fuel"]["composition"].size(), 8u);
  EXPECT_EQ(gas["fuel"]["composition"][0]["gas"], "METHANE");
  EXPECT_EQ(gas["fuel"]["composition"][0]["volume"]["value"], 83.19);
  // Texts come out as UTF-8.
  EXPECT_EQ(gas["project"]["heater_title"], "H-1 \u00B0F");
}

TEST(CaseResults, CsvRowsHaveTheHeadersColumns) {
  const std::vector<std::string> header = testing::split_csv(case_results_csv_header(kTable));
  EXPECT_EQ(header[0], "file");
  for (const std::string& h : header) EXPECT_FALSE(h.empty());
  std::size_t efficiency = 0;
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == "heater.efficiency_hhv [%]") efficiency = i;
  ASSERT_NE(efficiency, 0u);
  for (const Sample& s : samples()) {
    const std::vector<std::string> row =
        testing::split_csv(case_results_csv_row("A.HTR", s.run.c, s.run.r, kTable));
    ASSERT_EQ(row.size(), header.size()) << s.name;
    EXPECT_EQ(row[1], s.run.c.company) << s.name;  // quoted and read back
    if (s.run.c.heater_mode == HeaterMode::none)
      EXPECT_EQ(row[efficiency], "") << s.name;
    else
      EXPECT_EQ(std::stod(row[efficiency]), s.run.r.heater.efficiency_hhv) << s.name;
  }
}

// A case with a loss statement has its lines and the analyser's figures,
// each with its unit, in JSON, and CSV columns for them when asked; a case
// without one has neither, in JSON or in those columns.
TEST(CaseResults, TheLossStatementIsWrittenForACaseThatHasOne) {
  CaseRecord coal = testing::typical_coal_case();
  coal.flue_co_ppm = 300;
  coal.fly_ash_pct = 80;
  coal.carbon_in_ash_pct = 10;
  const testing::RunCase with = computed_in(coal, HeaterMode::efficiency);
  const testing::RunCase without = computed_in(testing::typical_coal_case(), HeaterMode::efficiency);
  const Json j = case_results_json("C.HTR", with.c, with.r, kTable);
  const HeaterResults& h = with.r.heater;
  EXPECT_EQ(j["heater"]["pct_co"]["value"], h.pct.co);
  EXPECT_EQ(j["heater"]["pct_co"]["unit"], "% of HHV");
  EXPECT_EQ(j["heater"]["pct_unburned_carbon"]["value"], h.pct.unburned_carbon);
  EXPECT_EQ(j["heater"]["flue_co"]["unit"], "ppm dry");
  EXPECT_EQ(j["flue_gas"]["co_vol_dry"]["value"], with.r.flue.vol_pct_dry[flue::co]);
  EXPECT_EQ(j["flue_gas"]["co_air_free"]["unit"], "ppm dry at 0 % O2");
  EXPECT_EQ(j["flue_gas"]["co2_max"]["unit"], "vol % dry");
  EXPECT_EQ(j["fuel"]["carbon_in_ash"]["value"], 10);
  EXPECT_GT(h.pct.co, 0);
  EXPECT_GT(h.pct.unburned_carbon, 0);
  for (const char* section : {"fuel", "flue_gas", "heater"}) check_quantities(j[section], section);
  const Json plain = case_results_json("C.HTR", without.c, without.r, kTable);
  for (const char* key : {"pct_co", "pct_total", "flue_co"})
    EXPECT_FALSE(plain["heater"].contains(key)) << key;
  EXPECT_FALSE(plain["flue_gas"].contains("co_mol"));

  const auto header = testing::split_csv(case_results_csv_header(kTable, UnitSystem::us, false, true));
  const auto row = testing::split_csv(
      case_results_csv_row("C.HTR", with.c, with.r, kTable, UnitSystem::us, false, {}, true));
  const auto empty = testing::split_csv(
      case_results_csv_row("C.HTR", without.c, without.r, kTable, UnitSystem::us, false, {}, true));
  ASSERT_EQ(row.size(), header.size());
  ASSERT_EQ(empty.size(), header.size());
  bool found = false;
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == "heater.pct_co [% of HHV]") {
      found = true;
      EXPECT_EQ(std::stod(row[i]), h.pct.co);
      EXPECT_EQ(empty[i], "");
    }
  EXPECT_TRUE(found);
  EXPECT_LT(testing::split_csv(case_results_csv_header(kTable)).size(), header.size());
}

// A run whose fuel flow is 0 (the air flow mode takes it as given) has no
// air/fuel ratio.
TEST(CaseResults, NoFuelFlowIsADivisionByZeroInTheRatio) {
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.heater_mode = HeaterMode::air_flow;
  gas.excess_air = 20;
  gas.stack_temp = 550;
  const auto [c, r] = testing::run_whole(gas, kTable);
  ASSERT_EQ(r.heater.fuel_flow, 0);
  std::string message;
  EXPECT_EQ(testing::error_number_of([&] { case_results_json("A.HTR", c, r, kTable); }, &message),
            ErrorNumber::division_by_zero);
  EXPECT_EQ(message, "Division by zero in air/fuel ratio");
}

// A flue gas without water has no water dew point: null in JSON, an empty
// CSV cell, not a number.
TEST(CaseResults, NoWaterDewPointIsNull) {
  auto [c, r] = testing::run_whole(testing::gas_case({{12, 100}}), kTable, Run::combustion);
  r.flue.mol[flue::h2o] = 0;
  r.flue.water_dew_point = std::nan("");
  r.flue.water_dew_range = DewPointRange::none;
  const Json j = case_results_json("CO.HTR", c, r, kTable);
  EXPECT_TRUE(j["flue_gas"]["water_dew_point"]["value"].is_null());
  EXPECT_EQ(j["flue_gas"]["water_dew_point_note"], "none: the flue gas holds no water");
  const auto header = testing::split_csv(case_results_csv_header(kTable));
  const auto row = testing::split_csv(case_results_csv_row("CO.HTR", c, r, kTable));
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "flue_gas.water_dew_point [F]") {
      EXPECT_EQ(row.at(i), "");
    }
  }
}

}  // namespace
}  // namespace korva
