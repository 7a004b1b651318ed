/*
 * Checks the windows that show a calculated case. Each test fills the program's case from the
 * natural gas or typical coal defaults, runs it with run_case into the program's results, then
 * opens one window with one key queued. show takes the snapshot through a ShotRecorder, checks the
 * frame, title, footer and help topic that every result window shares, and returns the screen.
 * expect_values then compares each number at its row and column with format_number of the same
 * value and picture, so the tests fix placement and rounding rather than the arithmetic. Some
 * tests set results by hand, as NaN quotients or an oversized air flow, to reach error paths and
 * layout limits without a run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "../screen_snapshot.h"
#include "base/format.h"
#include "calc/chain.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"
#include "model/defaults.h"
#include "screens/result_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

// The default natural gas burnt in standard air, or the typical coal.
void natural_gas_case(TestProgram& t) {
  // The fuel kind is set before the defaults. The gas defaults are sized by gas_count from the
  // program's gas table, and the air gets the standard combustion air defaults.
  CaseRecord& c = t.p.case_data;
  c.fuel_kind = FuelKind::gas;
  apply_fuel_gas_defaults(c, t.p.gases.gas_count);
  apply_comb_air_defaults(c);
}
void typical_coal_case(TestProgram& t) {
  CaseRecord& c = t.p.case_data;
  c.fuel_kind = FuelKind::solid;
  // The same order for coal, with the solid fuel defaults in place of the gas ones.
  apply_solid_fuel_defaults(c);
  apply_comb_air_defaults(c);
}

// The program's case run as the menus run it; its results replace the last.
const CaseResults& run(TestProgram& t, Run run) {
  // The run writes into t.p.results and returns a reference to it. A reference kept from an
  // earlier run therefore sees the values of any later run, as the dew point test below relies on.
  run_case(t.p.case_data, t.p.results, t.p.gases, run, t.p.enthalpy.get());
  return t.p.results;
}

// Shows one result window and returns the screen as it stood, checking the
// frame every result window shares.
using ResultScreen = void (*)(Ui&, const CaseRecord&, const CaseResults&, UnitSystem);
// Any pending key queue is extended by exactly one key, and the window must take exactly one
// screenshot. A window that waited twice would fail the shots.size() check.
Shot show(TestProgram& t, ResultScreen screen, const std::string& title, HelpTopic help_topic) {
  HelpTopic topic_while_shown = HelpTopic::none;
  // The window is expected to switch to its own topic while shown and restore this one on closing.
  // Both halves are checked after the call.
  t.p.ui.leave_help(HelpTopic::main_menu);  // the menu's, given back when the window closes
  ShotRecorder rec(t);
  // Whatever on_wait held after the recorder was made is copied into inner and still called after
  // the topic is read. The recorder therefore still gets its shot, and the topic is sampled at the
  // moment the window waits.
  t.console.on_wait = [&, inner = t.console.on_wait](const Grid& g) {
    topic_while_shown = t.p.ui.help_topic();
    inner(g);
  };
  t.console.push('k');
  screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
  // Cleared before returning, because the lambda refers to topic_while_shown, a local of this
  // function, by reference.
  t.console.on_wait = nullptr;
  EXPECT_EQ(rec.shots.size(), 1u);
  const Shot s = rec.last();
  EXPECT_EQ(topic_while_shown, help_topic) << title;
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu) << title;
  EXPECT_EQ(t.p.ui.window_count(), 0) << title;
  // Titles are centred on column 41. For " FUEL ANALYSIS " (15 characters), 15 / 2 = 7, so the
  // title starts at column 34.
  const int title_col = 41 - static_cast<int>(title.size()) / 2;
  EXPECT_EQ(s.text(5, title_col, static_cast<int>(title.size())), title);
  EXPECT_EQ(s.attr(5, title_col), color_attr(15, 1)) << title;
  EXPECT_EQ(s.text(24, 28, 27), " Press Any Key to Continue ") << title;
  EXPECT_EQ(s.attr(24, 28), color_attr(31, 1)) << title;
  // Column 1 of row 5 is the top border: 15 on 2, where the title text is 15 on 1.
  EXPECT_EQ(s.attr(5, 1), color_attr(15, 2)) << title;
  return s;
}

// One expected figure: where it starts, the format picture the screen uses, and the value before
// formatting.
struct Shown {
  int row, col;
  const char* format;
  double value;
};
// The expected text is formatted with the same picture, so its length gives the width to read
// back. Only the first character's attribute is checked against 15 on 1.
void expect_values(const Shot& s, const std::vector<Shown>& values, const std::string& name) {
  for (const Shown& v : values) {
    const std::string text = format_number(v.value, v.format);
    EXPECT_EQ(s.text(v.row, v.col, static_cast<int>(text.size())), text)
        << name << " at " << v.row << "," << v.col;
    EXPECT_EQ(s.attr(v.row, v.col), color_attr(15, 1)) << name;
  }
}

TEST(FuelAnalysisScreen, GasFuelAndSolidFuel) {
  {
    TestProgram t;
    natural_gas_case(t);
    // A combustion run only. The fuel window needs no heater figures.
    const FuelResults& f = run(t, Run::combustion).fuel;
    const UltimateAnalysis& a = f.analysis;
    // A positive molecular weight shows the gas defaults yielded a fuel, so the zero figures
    // cannot pass by accident.
    ASSERT_GT(f.mol_weight, 0);
    const Shot s = show(t, fuel_analysis_screen, " FUEL ANALYSIS ", HelpTopic::fuel_results);
    expect_values(s,
                  {{8, 25, "###.##", a.carbon},        {9, 25, "###.##", a.hydrogen},
                   {10, 25, "###.##", a.oxygen},       {11, 25, "###.##", a.nitrogen},
                   {12, 25, "###.##", a.sulfur},       {13, 25, "###.##", a.water},
                   {14, 25, "###.##", a.ash},          {10, 53, "####.###", f.o2_req_lb},
                   {10, 63, "####.###", f.o2_req_mol}, {11, 53, "####.###", f.air_req_lb},
                   {11, 63, "####.###", f.air_req_mol}, {16, 40, "####.##", f.mol_weight},
                   {17, 40, "####.##", f.lhv_scf},     {18, 40, "####.####", f.sp_gravity},
                   {19, 40, "####.######", f.density}},
                  "gas");
    EXPECT_EQ(s.text(7, 3, 11), "Composition");
    EXPECT_EQ(s.text(12, 5, 11), "Sulfer, Wt%");
    EXPECT_EQ(s.text(7, 56, 17), "lb/lb   ft^3/ft^3");
    EXPECT_EQ(s.text(8, 56, 12), "fuel    fuel");
    EXPECT_EQ(s.text(9, 54, 20), std::string(20, '-'));
    EXPECT_EQ(s.text(13, 36, 39), "[Min. Required for Complete Combustion]");
    EXPECT_EQ(s.text(16, 5, 24), "Molecular Weight of Fuel");
    EXPECT_EQ(s.text(19, 5, 23), "Density at STP [#/ft^3]");
    EXPECT_EQ(s.attr(16, 5), color_attr(15, 1));
  }
  {
    TestProgram t;
    typical_coal_case(t);
    const FuelResults& f = run(t, Run::combustion).fuel;
    ASSERT_GT(f.hhv, 0);
    const Shot s = show(t, fuel_analysis_screen, " FUEL ANALYSIS ", HelpTopic::fuel_results);
    // Rows 8 and 14 hold carbon and ash, as in the gas list. Here they are compared with fixed
    // figures, so any change to the coal defaults shows up in this test.
    expect_values(s,
                  {{8, 25, "###.##", 72.8},
                   {14, 25, "###.##", 9.0},
                   {10, 53, "####.###", f.o2_req_lb},
                   {10, 63, "####.###", f.o2_req_mol},
                   {11, 53, "####.###", f.air_req_lb},
                   {11, 63, "####.###", f.air_req_mol},
                   {17, 40, "######", f.hhv}},
                  "coal");
    // A solid fuel states its air and oxygen per 100 moles of fuel instead of per cubic foot.
    EXPECT_EQ(s.text(7, 64, 9), "mole/100 ");
    EXPECT_EQ(s.text(8, 64, 9), "mole fuel");
    EXPECT_EQ(s.text(17, 5, 29), "Higher Heating Value [BTU/lb]");
    // For a solid fuel, rows 16, 18 and 19, which carry the molecular weight, gravity and density
    // of a gas, stay blank. Only the HHV stands on row 17.
    for (int row : {16, 18, 19}) EXPECT_EQ(s.text(row, 2, 78), std::string(78, ' ')) << row;
  }
}

TEST(AirAnalysisScreen, StandardAirWithAndWithoutTheHeaterLines) {
  TestProgram t;
  natural_gas_case(t);
  run(t, Run::combustion);
  CaseRecord& c = t.p.case_data;
  AirResults& a = t.p.results.air;
  const Shot s = show(t, air_analysis_screen, " COMBUSTION GAS (AIR) ANALYSIS ", HelpTopic::air_results);
  // Rows 14 and 15 are compared with the fixed figures 80 and 14.7 from the air defaults. Row 16
  // shows the humidity the run used.
  expect_values(s,
                {{8, 30, "###.##", a.wet_pct[air::n2]},
                 {9, 30, "###.##", a.wet_pct[air::o2]},
                 {10, 30, "###.##", a.wet_pct[air::co2]},
                 {11, 30, "###.##", a.wet_pct[air::h2o]},
                 {8, 40, "###.##", a.wt_pct[air::n2]},
                 {9, 40, "###.##", a.wt_pct[air::o2]},
                 {10, 40, "###.##", a.wt_pct[air::co2]},
                 {11, 40, "###.##", a.wt_pct[air::h2o]},
                 {14, 35, "###.##", 80},
                 {15, 35, "###.##", 14.7},
                 {16, 35, "###", a.rh_used}},
                "standard air");
  EXPECT_EQ(s.text(7, 3, 43), "Component                   Vol %      Wt %");
  // The brace pointing at "Wet Basis Analysis".
  EXPECT_EQ(s.text(8, 47, 1), "\xBF");
  EXPECT_EQ(s.text(9, 47, 11), "\xC0 Wet Basis");
  EXPECT_EQ(s.text(10, 47, 10), "\xDA Analysis");
  EXPECT_EQ(s.text(11, 47, 1), "\xD9");
  EXPECT_EQ(s.text(16, 3, 23), "  Relative Humidity [%]");
  // Without a heater mode the four heater lines are blank.
  for (int row = 18; row <= 21; ++row) EXPECT_EQ(s.text(row, 2, 78), std::string(78, ' ')) << row;

  // A heater analysis adds the air it needs; a flow too large for its format
  // is written in full after "%" and pushes the unit to the right.
  c.heater_mode = HeaterMode::efficiency;
  c.fuel_title = "NATURAL GAS";
  HeaterResults& heater = t.p.results.heater;
  // required_air_flow = 123456789 / 1.2 = 102880657.5, shown on the 100 % line. With 20 % excess
  // air the 120 % line is the air flow itself. Both are too wide for their picture and come out
  // after a "%".
  heater.air_flow = 123456789;
  heater.excess_air = 20;
  heater.required_air_flow = heater.air_flow / 1.2;  // as the run finds it
  heater.heat_liberated = 12.5;
  heater.air_flow_unit = FlowUnit::scfm;
  // 59.6 under the picture "###" is rounded to " 60" on row 16.
  a.rh_used = 59.6;
  const Shot h = show(t, air_analysis_screen, " COMBUSTION GAS (AIR) ANALYSIS ", HelpTopic::air_results);
  EXPECT_EQ(h.text(18, 3, 55), "Total Combustion Air (Gas) Required to Burn NATURAL GAS");
  EXPECT_EQ(h.text(19, 6, 37), "100 % of Req'd   %102880657.50 [SCFM]");
  EXPECT_EQ(h.text(20, 6, 37), "120 % of Req'd   %123456789.00 [SCFM]");
  EXPECT_EQ(h.text(21, 3, 41), "Heat Liberated =         12.50 [MMBTU/hr]");
  EXPECT_EQ(h.text(16, 35, 3), " 60");
}

TEST(FlueGasScreen, GasFuelAndSolidFuel) {
  struct Case {
    const char* name;
    void (*make)(TestProgram&);
    const char* basis_top;
    const char* basis_bottom;
  } cases[] = {{"natural gas", natural_gas_case, " ft3/ft3", "  fuel   "},
               {"typical coal", typical_coal_case, "mole/100", "mole fuel"}};
  for (const auto& k : cases) {
    TestProgram t;
    k.make(t);
    // 15 % excess air also fixes the caption on row 19.
    t.p.case_data.excess_air = 15;
    const FlueResults& f = run(t, Run::combustion).flue;
    ASSERT_GT(f.lb[flue::total_wet], 0);
    const Shot s = show(t, flue_gas_screen, " FLUE GAS ANALYSIS ", HelpTopic::flue_gas_results);
    double wt_pct_sum = 0;
    // Rows 10 to 14 hold flue components 1 to 5. Each line is sliced at fixed offsets: lb at 0,
    // moles at 10, weight % at 24. Each shown weight % is rounded, which is why their sum may miss
    // 100 by up to 0.03.
    for (int j = 1; j <= 5; ++j) {
      const std::string line = s.text(9 + j, 30, 29);
      EXPECT_EQ(line.substr(0, 6), format_number(f.lb[j], "##.###")) << k.name << j;
      EXPECT_EQ(line.substr(6, 4), "    ");
      EXPECT_EQ(line.substr(10, 7), format_number(f.mol[j], "###.###")) << k.name << j;
      EXPECT_EQ(line.substr(17, 7), "       ");
      wt_pct_sum += std::stod(line.substr(24, 5));
    }
    EXPECT_NEAR(wt_pct_sum, 100, 0.03) << k.name;
    // The wet and dry totals follow on rows 16 and 17, with the same spacing as the component
    // lines.
    for (auto [j, row] : {std::pair{flue::total_wet, 16}, std::pair{flue::total_dry, 17}}) {
      EXPECT_EQ(s.text(row, 30, 17), format_number(f.lb[j], "##.###") + "    " +
                                         format_number(f.mol[j], "###.###"))
          << k.name << j;
    }
    EXPECT_EQ(s.text(7, 40, 8), k.basis_top) << k.name;
    EXPECT_EQ(s.text(8, 40, 9), k.basis_bottom) << k.name;
    EXPECT_EQ(s.text(7, 29, 8), "#/# Fuel");
    EXPECT_EQ(s.text(7, 54, 6), "Weight");
    EXPECT_EQ(s.text(9, 4, 57), std::string(57, '-'));
    EXPECT_EQ(s.text(12, 6, 19), "Sulfer Dioxide, SO2");
    EXPECT_EQ(s.text(18, 28, 32), "\xC0" + std::string(30, '\xC4') + "\xD9");
    EXPECT_EQ(s.text(19, 28, 23), "With Excess Air =  15 %");

    // Beside the table the volume %, wet and dry; below it the dew points.
    EXPECT_EQ(s.text(7, 63, 15), "Volume   Volume");
    EXPECT_EQ(s.text(8, 63, 15), "%, Wet   %, Dry");
    EXPECT_EQ(s.text(9, 62, 17), std::string(17, '-'));
    double wet = 0, dry = 0;
    for (int j = 1; j <= 5; ++j) {
      wet += std::stod(s.text(9 + j, 63, 6));
      // Water is left out of the dry sum because its row has no dry figure. Row 11, checked blank
      // below, is its row.
      if (j != flue::h2o) dry += std::stod(s.text(9 + j, 72, 6));
    }
    EXPECT_NEAR(wet, 100, 0.03) << k.name;
    EXPECT_NEAR(dry, 100, 0.03) << k.name;
    EXPECT_EQ(s.text(11, 72, 6), "      ") << k.name;  // water has no dry figure
    // Row 13 is the O2 line. Its dry volume % is the one the flue O2 mode works from.
    EXPECT_EQ(s.text(13, 72, 6), format_number(f.vol_pct_dry[flue::o2], "###.##"));
    EXPECT_EQ(s.text(20, 6, 19), "Water Dew Point [F]");
    EXPECT_EQ(s.text(20, 30, 6), format_number(f.water_dew_point, "####.#")) << k.name;
    EXPECT_EQ(s.text(21, 6, 18), "Acid Dew Point [F]");
    EXPECT_EQ(s.attr(20, 30), color_attr(15, 1));
  }
}

TEST(FlueGasScreen, AcidDewPointOnlyForAFuelWithSulfur) {
  struct Case {
    void (*make)(TestProgram&);
    bool sulfur;
  } cases[] = {{natural_gas_case, false}, {typical_coal_case, true}};
  for (const auto& k : cases) {
    TestProgram t;
    k.make(t);
    const FlueResults& f = run(t, Run::combustion).flue;
    const Shot s = show(t, flue_gas_screen, " FLUE GAS ANALYSIS ", HelpTopic::flue_gas_results);
    // Only a fuel with sulfur shows a temperature here, with the SO3 share stated. Natural gas
    // gets the sentence in its place.
    if (k.sulfur)
      EXPECT_EQ(s.text(21, 30, 31),
                format_number(f.acid_dew_point, "####.#") + "  (2 % of the SO2 as SO3)");
    else
      EXPECT_EQ(s.text(21, 30, 32), "  none: the fuel holds no sulfur");
  }
}

// The quotients a run leaves without a divisor: the weight % of a flue gas of
// no weight, the air/fuel ratio and the air at no excess air without flows.
TEST(ResultScreens, ZeroDivisorsAreProgramErrorsAndCloseTheWindow) {
  struct Case {
    const char* name;
    ResultScreen screen;
  } cases[] = {{"flue gas without flue gas", flue_gas_screen},
               {"heater without fuel flow", heater_results_screen}};
  for (const auto& k : cases) {
    // NaN in place of the undefined quotients makes the screens raise division_by_zero. The window
    // count of 0 afterwards shows the window was closed on the way out.
    TestProgram t;  // no flue gas, no fuel flow
    const double none = std::numeric_limits<double>::quiet_NaN();
    t.p.results.flue.wt_pct_wet.fill(none);
    t.p.results.heater.air_fuel_ratio = none;
    t.p.results.heater.required_air_flow = none;
    try {
      k.screen(t.p.ui, t.p.case_data, t.p.results, UnitSystem::us);
      ADD_FAILURE() << k.name;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::division_by_zero) << k.name;
    }
    EXPECT_EQ(t.p.ui.window_count(), 0) << k.name;
  }
}

// A case with losses beyond the stack: after a key the statement follows in
// a second window, line by line in the loss units and in % of the HHV,
// adding up to the losses; a case without them has the first window alone.
TEST(HeaterResultsScreen, LossStatementFollowsInASecondWindow) {
  // Carbon monoxide, a setting loss and a heated fuel are what add the losses beyond the stack.
  // Without them, the same flue O2 case shows one window.
  for (bool statement : {true, false}) {
    TestProgram t;
    natural_gas_case(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::flue_o2;
    c.stack_temp = 600;
    c.flue_o2_pct = 3;
    c.flue_o2_basis = O2Basis::dry;
    if (statement) {
      c.flue_co_ppm = 250;
      c.setting_loss_pct = 2;
      c.fuel_temp = 200;
    }
    const CaseResults& r = run(t, Run::heater);
    const HeaterResults& h = r.heater;
    ShotRecorder rec(t);
    // Two keys are queued. With a statement the second window takes the second key, leaving 0
    // pending. Without a statement one key is left over.
    t.console.push_keys({'k', 'k'});
    heater_results_screen(t.p.ui, t.p.case_data, t.p.results, t.p.units());
    EXPECT_EQ(t.console.pending(), statement ? 0u : 1u);
    ASSERT_EQ(rec.shots.size(), statement ? 2u : 1u);
    EXPECT_NE(rec.shots[0].text(5, 1, 80).find(" FIRED HEATER ANALYSIS "), std::string::npos);
    EXPECT_EQ(rec.shots[0].text(19, 4, 20), "Flue Gas O2 [%], Dry");
    EXPECT_EQ(t.p.ui.window_count(), 0);
    if (!statement) continue;
    const Shot& s = rec.shots[1];
    EXPECT_EQ(s.text(22, 33, 28), "Air-Free [ppm dry at 0 % O2]");
    EXPECT_NE(s.text(5, 1, 80).find(" HEATER LOSS STATEMENT "), std::string::npos);
    // Percentages of the HHV are taken from h.pct. The setting line is the typed-in 2 %.
    const LossStatement& p = h.pct;
    expect_values(s,
                  {{8, 41, "########", h.loss_dry_gas},
                   {8, 65, "###.##", p.dry_gas},
                   {12, 65, "###.##", p.stack},
                   {13, 41, "########", h.loss_co},
                   {13, 65, "###.##", p.co},
                   {14, 65, "###.##", 2},
                   {16, 65, "###.##", p.total},
                   {17, 65, "###.##", p.fuel_heat_credit},
                   {18, 65, "###.##", h.loss_pct_hhv},
                   {19, 65, "###.##", h.efficiency_hhv},
                   {21, 63, "###.##", r.flue.co2_max},
                   {22, 62, "#######", r.flue.co_air_free}},
                  "statement");
    EXPECT_EQ(s.text(13, 4, 30), "    Incomplete Combustion (CO)");
    EXPECT_EQ(s.text(7, 41, 15), "[BTU/mole fuel]");
    // The lines add up: stack + CO + setting = all; all - credit = losses.
    EXPECT_NEAR(p.stack + p.co + p.setting, p.total, 1e-12);
    EXPECT_NEAR(p.total - p.fuel_heat_credit, h.loss_pct_hhv, 1e-12);
    EXPECT_GT(p.co, 0);
    EXPECT_GT(p.fuel_heat_credit, 0);
  }
}

TEST(HeaterResultsScreen, GasFuelAndSolidFuelInModeOne) {
  {
    TestProgram t;
    natural_gas_case(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.stack_temp = 600;
    c.excess_air = 15;
    c.fuel_flow = 100;
    const CaseResults& r = run(t, Run::heater);
    const HeaterResults& h = r.heater;
    ASSERT_GT(h.efficiency_hhv, 0);
    const Shot s = show(t, heater_results_screen, " FIRED HEATER ANALYSIS ", HelpTopic::heater_results);
    // Row 16 is air flow divided by the fuel flow of 100, and row 17 is the typed-in 15 % excess
    // air.
    expect_values(s,
                  {{7, 32, "####.###", h.heat_liberated},
                   {8, 32, "####.###", h.heat_absorbed},
                   {9, 32, "####.###", 600},
                   {11, 35, "###.##", h.loss_pct_lhv},
                   {11, 45, "###.##", h.loss_pct_hhv},
                   {12, 35, "###.##", h.efficiency_lhv},
                   {12, 45, "###.##", h.efficiency_hhv},
                   {14, 20, "#######.##", h.air_flow},
                   {15, 20, "#######.##", 100},
                   {16, 24, "###.##", h.air_flow / 100},
                   {17, 24, "###.##", 15},
                   {18, 20, "#######.##", h.flue_gas_flow},
                   {15, 65, "########", h.loss_dry_gas},
                   {16, 65, "########", h.loss_air_h2o},
                   {17, 65, "########", h.loss_fuel_h2o_sens},
                   {18, 65, "########", h.loss_fuel_h2o},
                   {20, 65, "########", h.loss_total}},
                  "gas");
    // A gas case shows its flows in SCFM and its losses in BTU per mole of fuel. The coal case
    // below uses lb/hr and percent.
    EXPECT_EQ(s.text(14, 30, 8), "  [SCFM]");
    EXPECT_EQ(s.text(15, 30, 8), "  [SCFM]");
    EXPECT_EQ(s.text(18, 30, 8), "  [SCFM]");
    EXPECT_EQ(s.text(10, 4, 45), "                 Based On:      LHV       HHV");
    EXPECT_EQ(s.text(21, 4, 13), "    [BTU/SCF]");
    EXPECT_EQ(s.text(20, 25, 14), "    LHV: " + format_number(r.fuel.lhv_scf, "#####"));
    EXPECT_EQ(s.text(21, 25, 14), "    HHV: " + format_number(r.fuel.hhv_scf, "#####"));
    EXPECT_EQ(s.text(14, 43, 30), "Heater Losses [BTU/mole fuel]:");
    EXPECT_EQ(s.text(18, 43, 20), "  Fuel H2O Lat. Heat");
    EXPECT_EQ(s.text(19, 65, 8), "========");
    EXPECT_EQ(s.text(20, 43, 12), "Total Losses");
  }
  {
    TestProgram t;
    typical_coal_case(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.stack_temp = 600;
    c.excess_air = 20;
    c.fuel_flow = 5000;
    const CaseResults& r = run(t, Run::heater);
    const HeaterResults& h = r.heater;
    ASSERT_GT(h.efficiency_hhv, 0);
    const Shot s = show(t, heater_results_screen, " FIRED HEATER ANALYSIS ", HelpTopic::heater_results);
    expect_values(s,
                  {{12, 45, "###.##", h.efficiency_hhv},
                   {15, 20, "#######.##", 5000},
                   {16, 24, "###.##", h.air_flow / 5000},
                   {15, 65, "###.##", h.loss_dry_gas},
                   {16, 65, "###.##", h.loss_air_h2o},
                   {17, 65, "###.##", h.loss_fuel_h2o},
                   {19, 65, "###.##", h.loss_pct_hhv}},
                  "coal");
    EXPECT_EQ(s.text(15, 30, 9), "  [lb/hr]");
    EXPECT_EQ(s.text(18, 30, 9), "  [lb/hr]");
    EXPECT_EQ(s.text(21, 4, 12), "    [BTU/LB]");
    EXPECT_EQ(s.text(20, 25, 14), "    HHV: " + format_number(r.fuel.hhv, "#####"));
    // A solid fuel has only an HHV line. The LHV line stays blank.
    EXPECT_EQ(s.text(21, 25, 14), std::string(14, ' '));
    EXPECT_EQ(s.text(14, 43, 18), "Heater Losses [%]:");
    EXPECT_EQ(s.text(17, 43, 15), "  Fuel H2O Heat");
    EXPECT_EQ(s.text(18, 65, 6), "======");
    EXPECT_EQ(s.text(19, 43, 16), "Total Losses [%]");
    EXPECT_EQ(s.text(20, 43, 30), std::string(30, ' '));
    // Mode 1 names no flue gas O2; a stack 600 F hot warns of nothing.
    EXPECT_EQ(s.text(17, 30, 8), "        ");
    EXPECT_EQ(s.text(19, 4, 26), std::string(26, ' '));
    EXPECT_EQ(s.text(23, 4, 60), std::string(60, ' '));
  }
}

// The window names the loss method its figures were found by.
TEST(HeaterResultsScreen, NamesTheLossMethod) {
  for (const LossMethod method : {LossMethod::classic, LossMethod::enthalpy}) {
    TestProgram t;
    typical_coal_case(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.loss_method = method;
    const HeaterResults& h = run(t, Run::heater).heater;
    const Shot s = show(t, heater_results_screen, " FIRED HEATER ANALYSIS ", HelpTopic::heater_results);
    // The label is padded to 22 characters, so "Classic" carries two trailing spaces.
    EXPECT_EQ(s.text(7, 43, 22),
              method == LossMethod::enthalpy ? "Loss Method: Enthalpy " : "Loss Method: Classic  ");
    expect_values(s, {{12, 45, "###.##", h.efficiency_hhv}, {15, 65, "###.##", h.loss_dry_gas}},
                  "coal");
  }
}

TEST(HeaterResultsScreen, FlueGasO2ModeShowsTheO2AndTheExcessAirFoundFromIt) {
  for (const O2Basis basis : {O2Basis::dry, O2Basis::wet}) {
    const std::string name = basis == O2Basis::dry ? "dry" : "wet";
    TestProgram t;
    typical_coal_case(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::flue_o2;
    c.flue_o2_pct = 4;
    c.flue_o2_basis = basis;
    c.stack_temp = 600;
    c.fuel_flow = 5000;
    const CaseResults& r = run(t, Run::heater);
    const Shot s = show(t, heater_results_screen, " FIRED HEATER ANALYSIS ", HelpTopic::heater_results);
    // In flue O2 mode, row 17 holds the excess air the run found, and row 19 holds the O2 entered.
    expect_values(s, {{17, 24, "###.##", r.heater.excess_air}, {19, 24, "###.##", 4}}, name);
    EXPECT_EQ(s.text(17, 30, 8), " from O2");
    EXPECT_EQ(s.text(19, 4, 20),
              std::string("Flue Gas O2 [%], ") + (basis == O2Basis::dry ? "Dry" : "Wet"));
    EXPECT_EQ(s.text(23, 4, 60), std::string(60, ' '));  // far above the dew points
  }
}

TEST(HeaterResultsScreen, WarnsOfAStackCloseAboveTheHigherDewPoint) {
  struct Case {
    void (*make)(TestProgram&);
    // Cases 29, 30 and 31 place the threshold: less than 30 F above the higher dew point warns,
    // and 30 F or more does not. The -20 case gets the stronger "below" wording.
    double above;  // stack temperature above the higher dew point, F
    const char* warning;
  } cases[] = {
      {typical_coal_case, 29, "WARNING: stack less than 30 F above the acid dew point ("},
      {typical_coal_case, 30, nullptr},  // 30 F above is far enough
      {typical_coal_case, 31, nullptr},
      {natural_gas_case, 10, "WARNING: stack less than 30 F above the water dew point ("},
      {natural_gas_case, -20, "WARNING: stack below the water dew point ("},
  };
  for (const auto& k : cases) {
    TestProgram t;
    k.make(t);
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.excess_air = 15;
    // A combustion run gives the dew points. The stack temperature is then set from them before
    // the heater run that the window shows.
    const FlueResults& f = run(t, Run::combustion).flue;
    c.stack_temp = higher_dew_point(f) + k.above;
    run(t, Run::heater);
    const Shot s = show(t, heater_results_screen, " FIRED HEATER ANALYSIS ", HelpTopic::heater_results);
    if (!k.warning) {
      EXPECT_EQ(s.text(23, 4, 60), std::string(60, ' '));
      continue;
    }
    // The dew point in the warning is written with one decimal and followed by " F)".
    const std::string want = k.warning + format_plain(higher_dew_point(f), 1) + " F)";
    EXPECT_EQ(s.text(23, 4, static_cast<int>(want.size())), want);
  }
}

}  // namespace
}  // namespace korva
