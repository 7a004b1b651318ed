#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "files/report_pages.h"
#include "base/errors.h"
#include "../support/cases.h"

namespace korva {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A case with hand-made results, of a fuel of this kind.
struct Sample {
  CaseRecord c;
  CaseResults r;
};
Sample of_kind(FuelKind kind) {
  Sample s;
  s.c.fuel_kind = kind;
  s.r.fuel.kind = kind;
  return s;
}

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
  Sample s = of_kind(FuelKind::gas);
  const CaseRecord& c = s.c;
  for (int i = 1; i <= 20; ++i) s.c.fuel_vol_pct[i] = 5;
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
    print_fuel_analysis(r, c, s.r, g);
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
  Sample gas = of_kind(FuelKind::gas);
  for (int i = 1; i <= 8; ++i) gas.c.fuel_vol_pct[i] = 12.5;
  gas.r.flue.lb[flue::total_wet] = 20;
  gas.c.fuel_flow = gas.r.heater.fuel_flow = 100;
  gas.c.stack_temp = gas.r.heater.stack_temp = 600;
  Sample coal = gas;
  coal.c.fuel_kind = coal.r.fuel.kind = FuelKind::solid;
  Sample by_o2 = gas;
  by_o2.c.heater_mode = by_o2.r.heater.mode = HeaterMode::flue_o2;
  Sample by_enthalpy = gas;
  by_enthalpy.r.heater.method = LossMethod::enthalpy;
  Sample cold_stack = by_o2;
  cold_stack.r.flue.water_dew_point = 130;
  cold_stack.c.stack_temp = cold_stack.r.heater.stack_temp = 150;
  const struct {
    const char* name;
    std::function<void(ReportState&)> print;
    int used;
  } cases[] = {
      {"header", [&](ReportState& r) { print_page_header(r, gas.c); }, 5},
      {"input data, gas", [&](ReportState& r) { print_input_data(r, gas.c, gas.r, g); }, 2},
      {"input data, coal", [&](ReportState& r) { print_input_data(r, coal.c, coal.r, g); }, 2},
      {"fuel analysis, 8 gases",
       [&](ReportState& r) { print_fuel_analysis(r, gas.c, gas.r, g); },
       1 + 2 + 8 + 1 + 10 + 8 + 1},
      {"fuel analysis, coal", [&](ReportState& r) { print_fuel_analysis(r, coal.c, coal.r, g); },
       20},
      {"air analysis", [&](ReportState& r) { print_air_analysis(r, gas.c, gas.r); }, 14},
      {"flue gas", [&](ReportState& r) { print_flue_gas(r, gas.c, gas.r); }, 18},
      {"heater results", [&](ReportState& r) { print_heater_results(r, gas.c, gas.r); }, 22},
      {"heater results, coal", [&](ReportState& r) { print_heater_results(r, coal.c, coal.r); },
       21},
      {"heater results, enthalpy method",
       [&](ReportState& r) { print_heater_results(r, by_enthalpy.c, by_enthalpy.r); }, 22},
      {"heater results, flue gas O2",
       [&](ReportState& r) { print_heater_results(r, by_o2.c, by_o2.r); }, 23},
      {"heater results, stack near the dew point",
       [&](ReportState& r) { print_heater_results(r, cold_stack.c, cold_stack.r); }, 25},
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
  Sample s = of_kind(FuelKind::solid);
  s.c.fuel_vol_pct[1] = 100;  // left over from a gas case: not printed
  s.r.flue.lb[flue::total_wet] = 12;
  ReportState r;
  r.lines_left = kPageLines;
  print_fuel_analysis(r, s.c, s.r, g);
  print_flue_gas(r, s.c, s.r);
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
  Sample s = of_kind(FuelKind::solid);
  s.c.fuel_flow = s.r.heater.fuel_flow = 100;
  s.c.stack_temp = s.r.heater.stack_temp = 600;
  HeaterResults& h = s.r.heater;
  h.loss_dry_gas = 7.25;
  h.loss_air_h2o = 0.31;
  h.loss_fuel_h2o = 4.5;
  h.loss_pct_hhv = 12.06;
  h.loss_total = 0;  // a gas-fuel figure, never written for a solid fuel
  ReportState r;
  r.lines_left = kPageLines;
  print_heater_results(r, s.c, s.r);
  for (const char* text : {"  Heater Losses [% of HHV]", "    Dry Flue Gas Heat                 7.25",
                           "    Fuel H2O Heat                     4.50",
                           "    Total Heater Losses              12.06"})
    EXPECT_NE(r.stream.find(text), std::string::npos) << text;
  for (const char* text : {"BTU/mole", "Sensible"})
    EXPECT_EQ(r.stream.find(text), std::string::npos) << text;
}

// A case with losses beyond the stack gets its statement after the heater
// results, every line in its frame; where the page has no room, on the next
// page; a case without them prints the heater results alone.
TEST(ReportSections, TheLossStatementFollowsTheHeaterResults) {
  for (int lines_left : {kPageLines, 20}) {
    Sample s = of_kind(FuelKind::solid);
    s.c.heater_mode = HeaterMode::efficiency;
    s.c.fuel_flow = s.r.heater.fuel_flow = 100;
    s.c.carbon_in_ash_pct = 10;
    HeaterResults& h = s.r.heater;
    h.loss_dry_gas = h.pct.dry_gas = 7.25;
    h.loss_fuel_h2o = h.pct.fuel_h2o = 4.5;
    h.pct.stack = 11.75;
    h.loss_unburned_carbon = h.pct.unburned_carbon = 1.5;
    h.pct.total = 13.25;
    h.loss_pct_hhv = 13.25;
    h.efficiency_hhv = 86.75;
    s.r.flue.co2_max = 18.5;
    ReportState r;
    r.lines_left = lines_left;
    print_heater_results(r, s.c, s.r);
    const auto at = r.stream.find(" HEATER LOSS STATEMENT ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(r.stream.find(" HEATER RESULTS "), at);
    // On the next page, after a form feed, when the page was nearly full.
    EXPECT_EQ(r.stream.find('\f') < at, lines_left < kPageLines) << lines_left;
    for (const char* text : {"    Unburned Carbon in the Ash                       1.50",
                             "  All Losses                                        13.25",
                             "  CO2 Max [vol % dry]   18.50"})
      EXPECT_NE(r.stream.find(text, at), std::string::npos) << text;
    EXPECT_EQ(r.stream.find("Air-Free"), std::string::npos);  // no CO
    for (std::size_t line = r.stream.rfind("\r\n", at) + 2; line < r.stream.size();) {
      const auto end = r.stream.find("\r\n", line);
      const std::string text = r.stream.substr(line, end - line);
      if (text.size() > static_cast<std::size_t>(kFrameLeft) && text[kFrameLeft - 1] == box::vertical) {
        EXPECT_EQ(text.size(), static_cast<std::size_t>(kFrameRight)) << text;
      }
      line = end + 2;
    }
  }
  Sample plain = of_kind(FuelKind::solid);
  plain.c.heater_mode = HeaterMode::efficiency;
  ReportState r;
  r.lines_left = kPageLines;
  print_heater_results(r, plain.c, plain.r);
  EXPECT_EQ(r.stream.find("LOSS STATEMENT"), std::string::npos);
}

// Losses found by the enthalpy method are headed so, in the frame, and the
// input data name the method; the classic method, the default, goes unnamed.
TEST(ReportSections, TheEnthalpyMethodIsNamedOverTheLosses) {
  for (const FuelKind kind : {FuelKind::gas, FuelKind::solid}) {
    for (const LossMethod method : {LossMethod::classic, LossMethod::enthalpy}) {
      Sample s = of_kind(kind);
      s.c.fuel_flow = s.r.heater.fuel_flow = 100;
      s.r.heater.method = method;
      ReportState r;
      r.lines_left = kPageLines;
      print_heater_results(r, s.c, s.r);
      const std::string heading = kind == FuelKind::gas
                                      ? "  Heater Losses [BTU/mole fuel] by the Enthalpy Method"
                                      : "  Heater Losses [% of HHV] by the Enthalpy Method";
      s.c.loss_method = method;
      print_input_data(r, s.c, s.r, builtin_gas_table());
      EXPECT_EQ(r.stream.find("    Stack Loss Method              Enthalpy") != std::string::npos,
                method == LossMethod::enthalpy);
      const auto at = r.stream.find(heading);
      EXPECT_EQ(at != std::string::npos, method == LossMethod::enthalpy) << heading;
      EXPECT_EQ(r.stream.find("Enthalpy") != std::string::npos, method == LossMethod::enthalpy);
      if (at == std::string::npos) continue;
      const auto line = r.stream.rfind("\r\n", at) + 2;
      const std::string text = r.stream.substr(line, r.stream.find("\r\n", at) - line);
      ASSERT_EQ(text.size(), static_cast<std::size_t>(kFrameRight));
      EXPECT_EQ(text[kFrameRight - 1], box::vertical) << text;
    }
  }
}

// In SI units the printed form's own US spellings give way to the
// catalogue's units, the header says SI, and every line keeps its frame:
// the right edge at column 79, also for the longer dew point warning.
TEST(ReportSections, InSiUnitsEveryLineKeepsItsFrame) {
  const GasTable g = builtin_gas_table();
  CaseRecord coal = korva::testing::solid_fuel_case({70, 4, 5, 1, 5, 6, 9}, 12000);
  CaseRecord gas = korva::testing::natural_gas_case(g);
  for (CaseRecord* c : {&coal, &gas}) {
    c->heater_mode = HeaterMode::efficiency;
    c->stack_temp = 150;  // near the dew points: the warning line
    c->heat_liberated = 50;
    CaseResults r;
    run_case(*c, r, g, Run::heater);
    const std::string us = all_results_report(*c, r, g);
    const std::string si = all_results_report(*c, r, g, UnitSystem::si);
    EXPECT_NE(si.find("Units:   SI"), std::string::npos);
    // The warning in degrees C: the margin, or the stack below the dew point.
    EXPECT_TRUE(si.find("WARNING: stack less than 16.7 C above the") != std::string::npos ||
                si.find("WARNING: stack below the") != std::string::npos);
    EXPECT_NE(si.find(" C)"), std::string::npos);
    for (const char* spelling : {"[PSIA]", "[MMMBTU/hr]", "BTU", "[F]", "lb/"}) {
      EXPECT_EQ(si.find(spelling), std::string::npos) << spelling;
    }
    EXPECT_NE(us.find("Heat Absorbed [MMMBTU/hr]"), std::string::npos);
    EXPECT_NE(si.find("Heat Absorbed [MW]"), std::string::npos);
    for (std::size_t from = 0, end; (end = si.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
      const std::string line = si.substr(from, end - from);
      if (line.size() < 10 || line[9] != '\xB3') continue;
      EXPECT_EQ(line.size(), 79u) << line;
      EXPECT_EQ(line.back(), '\xB3') << line;
    }
  }
}

// The quotients a run leaves for a flue gas of no weight (its weight %) and
// for no fuel flow (the air/fuel ratio) cannot be shown.
TEST(ReportSections, ZeroDivisorsAreDivisionByZeroErrors) {
  Sample c = of_kind(FuelKind::gas);
  c.r.flue.lb[flue::total_wet] = 20;
  c.c.fuel_flow = c.r.heater.fuel_flow = 100;
  const struct {
    const char* name;
    std::function<void(Sample&)> spoil;
    std::function<void(ReportState&, const Sample&)> print;
  } cases[] = {
      {"flue gas without total",
       [](Sample& x) {
         x.r.flue.lb[flue::total_wet] = 0;
         x.r.flue.wt_pct_wet.fill(kNaN);
       },
       [](ReportState& r, const Sample& x) { print_flue_gas(r, x.c, x.r); }},
      {"heater without fuel flow",
       [](Sample& x) {
         x.c.fuel_flow = x.r.heater.fuel_flow = 0;
         x.r.heater.air_fuel_ratio = kNaN;
       },
       [](ReportState& r, const Sample& x) { print_heater_results(r, x.c, x.r); }},
  };
  for (const auto& k : cases) {
    Sample spoilt = c;
    k.spoil(spoilt);
    ReportState r;
    r.lines_left = kPageLines;
    EXPECT_NO_THROW(k.print(r, c)) << k.name;
    try {
      k.print(r, spoilt);
      ADD_FAILURE() << k.name << ": no error";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::division_by_zero) << k.name;
    }
  }
}

}  // namespace
}  // namespace korva
