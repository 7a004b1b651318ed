#include "files/case_results.h"

#include <gtest/gtest.h>

#include "../support/cases.h"
#include "../support/csv.h"
#include "calc/chain.h"

namespace korva {
namespace {

using Json = nlohmann::ordered_json;
const GasTable kTable = builtin_gas_table();

CaseRecord computed(CaseRecord c, int mode) {
  c.heater_mode = mode;
  c.excess_air = 20;
  c.stack_temp = 550;
  c.fuel_flow = 1000;
  if (mode == 0) run_combustion_chain(c, kTable);
  else run_heater_chain(c, kTable);
  return c;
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
  CaseRecord c;
  std::vector<const char*> sections;
};

std::vector<Sample> samples() {
  CaseRecord gas = testing::natural_gas_case(kTable);
  gas.company = "Smith, Jones & \"Partners\"";
  gas.heater_title = "H-1 \xF8" "F";  // code page 437 degree sign
  return {{"gas mode 0", computed(gas, 0), {"fuel", "air", "flue_gas"}},
          {"gas mode 1", computed(gas, 1), {"fuel", "air", "flue_gas", "heater"}},
          {"coal mode 4", computed(testing::typical_coal_case(), 4), {"fuel", "air", "flue_gas", "heater"}},
          {"oil mode 0", computed(testing::no2_oil_case(), 0), {"fuel", "air", "flue_gas"}}};
}

TEST(CaseResults, JsonHoldsEveryNumberWithItsUnit) {
  for (const Sample& s : samples()) {
    const Json j = Json::parse(case_results_json("A.HTR", s.c, kTable).dump());
    EXPECT_EQ(j["file"], "A.HTR");
    EXPECT_EQ(j["heater_mode"], s.c.heater_mode) << s.name;
    EXPECT_EQ(j["fuel_type"], s.c.fuel_type == 1 ? "gas" : "solid/liquid") << s.name;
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
  const Json gas = case_results_json("G.HTR", all[1].c, kTable);
  const Json coal = case_results_json("C.HTR", all[2].c, kTable);
  EXPECT_EQ(gas["heater"]["efficiency_hhv"]["value"], all[1].c.heater_efficiency);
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
        testing::split_csv(case_results_csv_row("A.HTR", s.c, kTable));
    ASSERT_EQ(row.size(), header.size()) << s.name;
    EXPECT_EQ(row[1], s.c.company) << s.name;  // quoted and read back
    if (s.c.heater_mode == 0)
      EXPECT_EQ(row[efficiency], "") << s.name;
    else
      EXPECT_EQ(std::stod(row[efficiency]), s.c.heater_efficiency) << s.name;
  }
}

TEST(CaseResults, NoFuelFlowIsADivisionByZeroInTheRatio) {
  CaseRecord c = samples()[1].c;
  c.fuel_flow = 0;
  std::string message;
  EXPECT_EQ(testing::error_number_of([&] { case_results_json("A.HTR", c, kTable); }, &message),
            err_division_by_zero);
  EXPECT_EQ(message, "Division by zero in air/fuel ratio");
}

}  // namespace
}  // namespace korva
