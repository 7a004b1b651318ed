#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/report_pages.h"
#include "base/errors.h"

namespace korva {
namespace {

std::string header_bytes(const CaseRecord& c) {
  ReportState r;
  print_page_header(r, c);
  return r.stream;
}

TEST(ReportPageCheck, BreaksWhenTheBlockAndFourLinesDoNotFit) {
  const struct {
    int lines_left, lines_needed;
    bool breaks;
  } cases[] = {{27, 24, true}, {28, 24, false}, {60, 24, false}, {4, 1, true}, {5, 1, false}};
  CaseRecord c;
  c.company = "ACME";
  for (const auto& k : cases) {
    ReportState r;
    r.lines_left = k.lines_left;
    r.lines_needed = k.lines_needed;
    report_page_check(r, c);
    if (k.breaks) {
      // The new page: the form feed line, then the header; 60 less the header's 5.
      EXPECT_EQ(r.stream, "\f\r\n" + header_bytes(c)) << k.lines_left << "/" << k.lines_needed;
      EXPECT_EQ(r.lines_left, 55);
    } else {
      EXPECT_EQ(r.stream, "") << k.lines_left << "/" << k.lines_needed;
      EXPECT_EQ(r.lines_left, k.lines_left);
    }
  }
}

TEST(ReportPageCheck, TwentyGasesPushTheLaterBlocksOfTheFuelAnalysisOver) {
  const GasTable g = builtin_gas_table();
  CaseRecord c;
  c.fuel_type = 1;
  for (int i = 1; i <= 20; ++i) c.fuel_vol_pct[i] = 5;
  const struct {
    int lines_left;
    const char* first_on_new_page;  // nullptr: no page break
    int lines_left_after;
  } cases[] = {
      // 1 + 2 + 20 + 1 lines leave 13 < 4 + 10: the molecular analysis moves.
      {37, "  MOLECULAR FUEL ANALYSIS", 55 - 10 - 8 - 1},
      // 14 left fits it; then 4 < 4 + 8: the combustion analysis moves.
      {38, "  COMBUSTION ANALYSIS OF FUEL", 55 - 8 - 1},
      // A fresh page after the header holds the whole section.
      {55, nullptr, 55 - 1 - 23 - 10 - 8 - 1},
  };
  for (const auto& k : cases) {
    ReportState r;
    r.lines_left = k.lines_left;
    print_fuel_analysis(r, c, g);
    EXPECT_EQ(r.lines_left, k.lines_left_after) << k.lines_left;
    const auto ff = r.stream.find("\f\r\n");
    if (!k.first_on_new_page) {
      EXPECT_EQ(ff, std::string::npos) << k.lines_left;
      continue;
    }
    ASSERT_NE(ff, std::string::npos) << k.lines_left;
    const std::string after_header = r.stream.substr(ff + 3 + header_bytes(c).size());
    EXPECT_EQ(after_header.substr(10, std::string(k.first_on_new_page).size()),
              k.first_on_new_page)
        << k.lines_left;
    // Exactly one break, and every gas line before it.
    EXPECT_EQ(r.stream.find("\f", ff + 1), std::string::npos);
    EXPECT_LT(r.stream.find(g.gas_name[20] + "; "), ff);
  }
}

TEST(ReportSections, TakeTheirFixedAmountsFromTheBudget) {
  const GasTable g = builtin_gas_table();
  CaseRecord gas;
  gas.fuel_type = 1;
  for (int i = 1; i <= 8; ++i) gas.fuel_vol_pct[i] = 12.5;
  gas.flue_lb[flue::total_wet] = 20;
  gas.fuel_flow = 100;
  gas.stack_temp = 600;
  CaseRecord coal = gas;
  coal.fuel_type = 2;
  CaseRecord by_o2 = gas;
  by_o2.heater_mode = 5;
  CaseRecord cold_stack = by_o2;
  cold_stack.water_dew_point = 130;
  cold_stack.stack_temp = 150;
  const struct {
    const char* name;
    std::function<void(ReportState&)> print;
    int used;
  } cases[] = {
      {"header", [&](ReportState& r) { print_page_header(r, gas); }, 5},
      {"input data, gas", [&](ReportState& r) { print_input_data(r, gas, g); }, 2},
      {"input data, coal", [&](ReportState& r) { print_input_data(r, coal, g); }, 2},
      {"fuel analysis, 8 gases", [&](ReportState& r) { print_fuel_analysis(r, gas, g); },
       1 + 2 + 8 + 1 + 10 + 8 + 1},
      {"fuel analysis, coal", [&](ReportState& r) { print_fuel_analysis(r, coal, g); }, 20},
      {"air analysis", [&](ReportState& r) { print_air_analysis(r, gas); }, 14},
      {"flue gas", [&](ReportState& r) { print_flue_gas(r, gas); }, 18},
      {"heater results", [&](ReportState& r) { print_heater_results(r, gas); }, 22},
      {"heater results, coal", [&](ReportState& r) { print_heater_results(r, coal); }, 21},
      {"heater results, flue gas O2", [&](ReportState& r) { print_heater_results(r, by_o2); },
       23},
      {"heater results, stack near the dew point",
       [&](ReportState& r) { print_heater_results(r, cold_stack); }, 25},
  };
  for (const auto& k : cases) {
    ReportState r;
    r.lines_left = kPageLines;
    k.print(r);
    EXPECT_EQ(kPageLines - r.lines_left, k.used) << k.name;
  }
}

TEST(ReportSections, SolidFuelUsesMolesPer100AndHasNoCompositionBlock) {
  const GasTable g = builtin_gas_table();
  CaseRecord c;
  c.fuel_type = 2;
  c.fuel_vol_pct[1] = 100;  // left over from a gas case: not printed
  c.flue_lb[flue::total_wet] = 12;
  ReportState r;
  r.lines_left = kPageLines;
  print_fuel_analysis(r, c, g);
  print_flue_gas(r, c);
  // The top edge, a blank line, then the molecular analysis.
  const std::string blank = "\xB3" + std::string(68, ' ') + "\xB3";
  const std::string after_top = r.stream.substr(r.stream.find("\r\n") + 2, 2 * 81);
  EXPECT_EQ(after_top, "         " + blank + "\r\n         \xB3  MOLECULAR FUEL ANALYSIS" +
                           std::string(43, ' ') + "\xB3\r\n");
  for (const char* text : {"      [moles/100 moles Fuel]", "lb/lb   mole/100     Wt. %",
                           "fuel   mole fuel     Wet"})
    EXPECT_NE(r.stream.find(text), std::string::npos) << text;
  for (const char* text : {"COMPOSITION OF FUEL GAS", "METHANE", "ft^3"})
    EXPECT_EQ(r.stream.find(text), std::string::npos) << text;
}

TEST(ReportSections, SolidFuelLossesArePerCentOfTheHhvWithTheirTotal) {
  CaseRecord c;
  c.fuel_type = 2;
  c.fuel_flow = 100;
  c.stack_temp = 600;
  c.loss_dry_gas = 7.25;
  c.loss_air_h2o = 0.31;
  c.loss_fuel_h2o = 4.5;
  c.loss_pct_hhv = 12.06;
  c.loss_total = 0;  // a gas-fuel figure, never written for a solid fuel
  ReportState r;
  r.lines_left = kPageLines;
  print_heater_results(r, c);
  for (const char* text : {"  Heater Losses [% of HHV]", "    Dry Flue Gas Heat                 7.25",
                           "    Fuel H2O Heat                     4.50",
                           "    Total Heater Losses              12.06"})
    EXPECT_NE(r.stream.find(text), std::string::npos) << text;
  for (const char* text : {"BTU/mole", "Sensible"})
    EXPECT_EQ(r.stream.find(text), std::string::npos) << text;
}

TEST(ReportSections, ZeroDivisorsAreDivisionByZeroErrors) {
  CaseRecord c;
  c.fuel_type = 1;
  c.flue_lb[flue::total_wet] = 20;
  c.fuel_flow = 100;
  const struct {
    const char* name;
    std::function<void(CaseRecord&)> spoil;
    std::function<void(ReportState&, const CaseRecord&)> print;
  } cases[] = {
      {"flue gas without total", [](CaseRecord& x) { x.flue_lb[flue::total_wet] = 0; },
       [](ReportState& r, const CaseRecord& x) { print_flue_gas(r, x); }},
      {"heater without fuel flow", [](CaseRecord& x) { x.fuel_flow = 0; },
       [](ReportState& r, const CaseRecord& x) { print_heater_results(r, x); }},
  };
  for (const auto& k : cases) {
    CaseRecord spoilt = c;
    k.spoil(spoilt);
    ReportState r;
    r.lines_left = kPageLines;
    EXPECT_NO_THROW(k.print(r, c)) << k.name;
    try {
      k.print(r, spoilt);
      ADD_FAILURE() << k.name << ": no error";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), err_division_by_zero) << k.name;
    }
  }
}

}  // namespace
}  // namespace korva
