#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "model/defaults.h"
#include "calc/validate.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

// The heater mode of its number (1..5) and the fuel of its code (1 gas, 2 solid).
HeaterMode mode_of(int mode) { return kHeaterModes[mode - 1]; }
FuelKind fuel_of(int fuel_type) { return fuel_type == 1 ? FuelKind::gas : FuelKind::solid; }

TEST(HeaterScreen, EscAtOnceAppliesTheDefaultsOfEachMode) {
  constexpr FlowUnit none = FlowUnit::unset, scfm = FlowUnit::scfm, lb_hr = FlowUnit::lb_hr;
  struct Case {
    int mode, fuel_type;
    double stack, air_flow, fuel_flow;
    FlowUnit units;
  } cases[] = {
      {1, 1, 600, 0, 0, none},     {1, 2, 600, 0, 0, none},
      {2, 1, 600, 2000, 100, scfm}, {2, 2, 600, 2000, 100, lb_hr},
      {3, 1, 600, 2000, 0, scfm},  {3, 2, 600, 2000, 0, lb_hr},
      {4, 1, 600, 0, 100, none},   {4, 2, 600, 0, 100, none},
      {5, 1, 600, 0, 0, none},     {5, 2, 600, 0, 0, none},
  };
  for (const auto& c : cases) {
    TestProgram t;
    CaseRecord& r = t.p.case_data;
    r.heater_mode = mode_of(c.mode);
    r.fuel_kind = fuel_of(c.fuel_type);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    const std::string name = "mode " + std::to_string(c.mode) + " fuel " + std::to_string(c.fuel_type);
    EXPECT_EQ(r.stack_temp, c.stack) << name;
    EXPECT_EQ(r.air_flow, c.air_flow) << name;
    EXPECT_EQ(r.fuel_flow, c.fuel_flow) << name;
    EXPECT_EQ(r.air_flow_unit, c.units) << name;
    EXPECT_EQ(r.excess_air, 0) << name;
    EXPECT_EQ(r.heater_efficiency, 0) << name;
    EXPECT_EQ(r.heat_liberated, 0) << name;
    EXPECT_EQ(t.p.ui.help_topic(), c.mode == 5 ? HelpTopic::flue_o2_data : HelpTopic::heater_data);
    // dry unless chosen
    EXPECT_EQ(r.flue_o2_basis, c.mode == 5 ? O2Basis::dry : O2Basis::unset) << name;
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

// Screen rows of the fields edited in turn, as the cursor shows them.
TEST(HeaterScreen, FieldOrderOfEachMode) {
  struct Case {
    int mode;
    std::vector<Key> moves;
    std::vector<int> rows;
  } cases[] = {
      // The loss method, on row 20, is the last field of every mode.
      // Below the method, a gas fuel's CO, setting loss and fuel temperature.
      {1, std::vector<Key>(10, down()), {8, 9, 15, 16, 17, 18, 20, 21, 22, 23, 8}},
      {2, std::vector<Key>(9, down()), {8, 9, 10, 15, 16, 20, 21, 22, 23, 8}},
      {3, std::vector<Key>(9, up()), {8, 23, 22, 21, 20, 16, 15, 10, 9, 8}},
      // Four fields, the method and three more: Down from excess air to the
      // stack temperature, Up back, and Up from the fuel flow to the method.
      {4, {down(), down(), up(), up(), up(), up(), up(), up()},
       {8, 9, 15, 9, 8, 23, 22, 21, 20}},
      // The measured gas, the CO2 and the CO after the basis; mode 5 has its
      // CO above, so the setting loss and fuel temperature alone below.
      {5, std::vector<Key>(13, down()), {8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 8}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.case_data.heater_mode = mode_of(c.mode);
    t.p.case_data.fuel_kind = FuelKind::gas;
    ShotRecorder rec(t);
    t.console.push_keys(c.moves);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    std::vector<int> rows;
    for (const Shot& s : rec.shots) rows.push_back(s.cursor_row);
    EXPECT_EQ(rows, c.rows) << "mode " << c.mode;
  }
}

TEST(HeaterScreen, ModeThreeShowsItsDefaultsWhenAFieldIsEnteredAgain) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  c.heater_mode = HeaterMode::fuel_flow;
  c.fuel_kind = FuelKind::solid;
  c.air_flow = 500;
  c.air_flow_unit = FlowUnit::acfm;
  ShotRecorder rec(t);
  // Clear the air flow, down to the units, clear them, back up, leave.
  t.console.push_keys({kBackspaceKey, kBackspaceKey, kBackspaceKey, down(), kBackspaceKey, up(),
                       kEscKey});
  heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
  EXPECT_EQ(rec.shots[4].text(8, 35, 10), "          ");  // left at 0
  EXPECT_EQ(rec.shots[6].text(8, 35, 10), "   2000.00");  // entered again
  EXPECT_EQ(c.air_flow, 2000);
  EXPECT_EQ(c.air_flow_unit, FlowUnit::lb_hr);
}

TEST(HeaterScreen, AirFlowUnitsTakeOnlyOneTwoOrThree) {
  TestProgram t;
  t.p.case_data.heater_mode = HeaterMode::excess_air;
  t.p.case_data.fuel_kind = FuelKind::gas;
  t.console.push_keys({down(), '4', kEnterKey, 'x', kEnterKey, '2', kEscKey});
  heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
  EXPECT_EQ(t.p.case_data.air_flow_unit, FlowUnit::acfm);
  EXPECT_EQ(t.console.beeps(), 2);
}

TEST(HeaterScreen, O2BasisTakesOnlyOneOrTwo) {
  TestProgram t;
  t.p.case_data.heater_mode = HeaterMode::flue_o2;
  t.p.case_data.fuel_kind = FuelKind::gas;
  t.console.push_keys({down(), down(), '3', kEnterKey, 'd', kEnterKey, '2', kEscKey});
  heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
  EXPECT_EQ(t.p.case_data.flue_o2_basis, O2Basis::wet);
  EXPECT_EQ(t.console.beeps(), 2);
}

// A choice field holds one character: the method shown is erased before
// another is typed.
TEST(HeaterScreen, LossMethodTakesCOrEInEitherCase) {
  constexpr LossMethod kClassic = LossMethod::classic, kEnthalpy = LossMethod::enthalpy;
  const struct {
    LossMethod before;
    std::vector<Key> keys;  // in the method field of mode 1
    LossMethod after;
    int beeps;
  } cases[] = {{kClassic, {kBackspaceKey, 'x', kEnterKey, 'e', kEscKey}, kEnthalpy, 1},
               {kClassic, {kBackspaceKey, 'E', kEscKey}, kEnthalpy, 0},
               {kClassic, {'E', kEscKey}, kClassic, 1},  // the field is full
               {kEnthalpy, {kBackspaceKey, 'c', kEscKey}, kClassic, 0},
               {kEnthalpy, {kBackspaceKey, kEscKey}, kClassic, 0}};  // erased: the default
  for (const auto& c : cases) {
    TestProgram t;
    t.p.case_data.heater_mode = HeaterMode::efficiency;
    t.p.case_data.fuel_kind = FuelKind::gas;
    t.p.case_data.loss_method = c.before;
    ShotRecorder rec(t);
    t.console.push_keys({up(), up(), up(), up()});  // past the fuel temperature, setting loss, CO
    t.console.push_keys(c.keys);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_EQ(rec.shots[0].text(20, 35, 1), c.before == kClassic ? "C" : "E");
    EXPECT_EQ(t.p.case_data.loss_method, c.after);
    EXPECT_EQ(t.console.beeps(), c.beeps);
    EXPECT_EQ(t.console.pending(), 0u);
  }
}

// F1 in the method field shows the page on the two methods; in the other
// fields the screen's own.
TEST(HeaterScreen, MethodFieldHasAHelpPageOfItsOwn) {
  for (int mode : {1, 5}) {
    TestProgram t;
    t.p.case_data.heater_mode = mode_of(mode);
    t.p.case_data.fuel_kind = FuelKind::gas;
    std::vector<std::pair<int, HelpTopic>> topics;  // cursor row, topic in force
    t.console.on_wait = [&](const Grid&) {
      topics.push_back({t.p.ui.cursor_row(), t.p.ui.help_topic()});
    };
    // Up to the method past the fields below it (mode 5 has its CO above).
    const std::vector<int> below = mode == 5 ? std::vector<int>{22, 21} : std::vector<int>{23, 22, 21};
    std::vector<Key> keys(below.size() + 2, up());
    keys.push_back(kEscKey);
    t.console.push_keys(keys);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    const HelpTopic screen = mode == 5 ? HelpTopic::flue_o2_data : HelpTopic::heater_data;
    std::vector<std::pair<int, HelpTopic>> want = {{8, screen}};
    for (int row : below) want.push_back({row, HelpTopic::loss_statement});
    want.push_back({20, HelpTopic::loss_method});
    want.push_back({18, screen});
    EXPECT_EQ(topics, want) << mode;
    EXPECT_EQ(t.p.ui.help_topic(), screen);
  }
}

// The enthalpy method without its data file is refused in words, back at
// the method field; a stack above its polynomials, back at the stack field.
TEST(HeaterScreen, EnthalpyMethodRefusedWithoutItsDataOrAboveItsRange) {
  const std::string no_data = "The enthalpy method cannot use its data file: it is missing.";
  const struct {
    const char* name;
    int mode;
    double stack;
    std::string no_enthalpy;
    int back_at_row;
    std::vector<Key> mend;
    std::string words;
  } cases[] = {
      {"no data", 1, 600, no_data, 20, {kBackspaceKey, 'C'}, "Choose C, the classic method."},
      {"too hot",
       2,
       6000,
       "",
       15,
       {kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, '9', '0', '0'},
       "up to 5840 F (3500 K)"},
  };
  for (const auto& k : cases) {
    TestProgram t;
    CaseRecord& c = t.p.case_data;
    c.heater_mode = mode_of(k.mode);
    c.fuel_kind = FuelKind::gas;
    c.stack_temp = k.stack;
    c.loss_method = LossMethod::enthalpy;
    ShotRecorder rec(t);
    t.console.push(kEscKey);
    t.console.push('k');  // the message
    t.console.push_keys(k.mend);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, c, t.p.gases, {}, k.no_enthalpy);
    EXPECT_EQ(t.console.pending(), 0u) << k.name;
    bool shown = false;
    for (std::size_t i = 0; i + 1 < rec.shots.size(); ++i) {
      if (rec.shots[i].text(8, 1, 80).find(" Enthalpy Method ") == std::string::npos) continue;
      shown = true;
      std::string window;  // the message's lines, joined
      for (int row = 10; row <= 14; ++row) {
        std::string line = rec.shots[i].text(row, 21, 40);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        window += line.substr(std::min(line.find_first_not_of(' '), line.size())) + " ";
      }
      EXPECT_NE(window.find(k.words), std::string::npos) << k.name << ": " << window;
      EXPECT_EQ(rec.shots[i + 1].cursor_row, k.back_at_row) << k.name;
    }
    EXPECT_TRUE(shown) << k.name;
    // Mended: the classic method, or a stack of 900 F.
    EXPECT_EQ(c.loss_method, k.no_enthalpy.empty() ? LossMethod::enthalpy : LossMethod::classic);
    EXPECT_EQ(c.stack_temp, k.no_enthalpy.empty() ? 900 : 600);
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

// An O2 the combustion gas cannot give is said in words; the screen goes back
// to the O2 field and is left once the O2 can be reached.
TEST(HeaterScreen, UnreachableFlueGasO2IsRefusedBackAtItsField) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  c.heater_mode = HeaterMode::flue_o2;
  c.fuel_kind = FuelKind::gas;
  apply_fuel_gas_defaults(c, t.p.gases.gas_count);
  apply_comb_air_defaults(c);
  ShotRecorder rec(t);
  t.console.push_keys({down(), '2', '5', kEscKey});  // 25 % O2
  t.console.push('k');                              // the message
  t.console.push_keys({kBackspaceKey, kBackspaceKey, '3', kEscKey});
  heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
  EXPECT_EQ(c.flue_o2_pct, 3);
  EXPECT_EQ(t.console.pending(), 0u);
  bool shown = false;
  for (std::size_t i = 0; i + 1 < rec.shots.size(); ++i) {
    if (rec.shots[i].text(8, 1, 80).find(" Flue Gas O2 ") == std::string::npos) continue;
    shown = true;
    const std::string window = rec.shots[i].text(10, 20, 42) + rec.shots[i].text(11, 20, 42);
    EXPECT_NE(window.find("Flue gas O2 must be at least 0 and"), std::string::npos) << window;
    EXPECT_EQ(rec.shots[i + 1].cursor_row, 9);  // back in the O2 field
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// A CO2 reading with its CO typed through the mode-5 screen: a CO2 above
// what the fuel can give (CO2 max) is refused back at the CO2 field; the one
// typed instead is computed.
TEST(HeaterScreen, MeasuredCo2AndCoAreTypedAndAnImpossibleCo2Refused) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  c.heater_mode = HeaterMode::flue_o2;
  c.fuel_kind = FuelKind::gas;
  apply_fuel_gas_defaults(c, t.p.gases.gas_count);
  apply_comb_air_defaults(c);
  ShotRecorder rec(t);
  // To the measured gas: 2 (CO2); the CO2 15 %, the CO 150 ppm.
  t.console.push_keys({down(), down(), down(), kBackspaceKey, '2', kEnterKey, '1', '5', kEnterKey,
                       '1', '5', '0', kEscKey});
  t.console.push('k');  // the message
  t.console.push_keys({kBackspaceKey, kBackspaceKey, '1', '0', kEscKey});
  heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
  EXPECT_EQ(t.console.pending(), 0u);
  EXPECT_EQ(c.measured_gas, MeasuredGas::co2);
  EXPECT_EQ(c.flue_co2_pct, 10);
  EXPECT_EQ(c.flue_co_ppm, 150);
  bool shown = false;
  for (std::size_t i = 0; i + 1 < rec.shots.size(); ++i) {
    if (rec.shots[i].text(8, 1, 80).find(" Flue Gas CO2 ") == std::string::npos) continue;
    shown = true;
    std::string window;
    for (int row = 9; row <= 14; ++row) window += rec.shots[i].text(row, 20, 42);
    EXPECT_NE(window.find("CO2 max"), std::string::npos) << window;
    EXPECT_EQ(rec.shots[i + 1].cursor_row, 12);  // back in the CO2 field
  }
  EXPECT_TRUE(shown);
  const CaseResults r = run_chain(c, t.p.gases, Run::heater, CaseResults{});
  EXPECT_NEAR(r.flue.vol_pct_dry[flue::co2], 10, 1e-9);
  EXPECT_NEAR(r.flue.vol_pct_dry[flue::co] * 1e4, 150, 1e-6);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// New entries no case can have are refused back at their own field.
TEST(HeaterScreen, ImpossibleAnalyserEntriesAreRefusedAtTheirField) {
  const struct {
    const char* name;
    std::vector<Key> keys;  // from the first field of mode 1, a gas fuel
    int row;
  } cases[] = {
      {"a CO beyond the fuel's carbon", {up(), up(), up(), '3', '0', '0', '0', '0', '0', kEscKey}, 21},
      {"a setting loss of 100 %", {up(), up(), '1', '0', '0', kEscKey}, 22},
      {"a fuel below absolute zero", {up(), '-', '5', '0', '0', kEscKey}, 23},
  };
  for (const auto& k : cases) {
    TestProgram t;
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.fuel_kind = FuelKind::gas;
    apply_fuel_gas_defaults(c, t.p.gases.gas_count);
    apply_comb_air_defaults(c);
    ShotRecorder rec(t);
    t.console.push_keys(k.keys);
    t.console.push('k');
    t.console.push(kEscKey);  // again, unchanged: leaves
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_EQ(t.console.pending(), 0u) << k.name;
    bool back = false;
    for (std::size_t i = 0; i + 1 < rec.shots.size(); ++i)
      if (rec.shots[i].text(8, 1, 80).find(" Fired Heater Data ") != std::string::npos ||
          rec.shots[i].text(8, 1, 80).find(" Flue Gas CO ") != std::string::npos)
        back = back || rec.shots[i + 1].cursor_row == k.row;
    EXPECT_TRUE(back) << k.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << k.name;
  }
}

// A case the heater data make impossible is said in words, naming what to
// mend, and the screen goes back to that field; mended, it is left.
TEST(HeaterScreen, ImpossibleHeaterDataAreRefusedBackAtTheFieldToMend) {
  const Key bs = kBackspaceKey;
  const struct {
    const char* name;
    HeaterMode mode;
    FuelKind fuel;
    std::vector<Key> typed;  // from the first field, then Esc
    const char* message;     // the start of the window's text
    int field_row;           // where the screen goes back to
    std::vector<Key> mend;   // then Esc
  } cases[] = {
      {"too little air: 2000 lb/hr for 100 SCFM of gas", HeaterMode::excess_air, FuelKind::gas,
       {'2', '0', '0', '0', down(), '3', down(), '1', '0', '0'},
       "The air flow supplies 37 % of the", 8, {bs, bs, bs, bs, '9', '0', '0', '0'}},
      {"a stack typed over the default", HeaterMode::efficiency, FuelKind::gas,
       {'4', '5', '0'}, "A stack temperature of 600450 F is", 8, {bs, bs, bs}},
      {"a stack colder than cold air", HeaterMode::efficiency, FuelKind::gas,
       {bs, bs, bs, '6', '0'}, "A stack at 60 F is colder than the", 8,
       {bs, bs, '6', '0', '0'}},
      {"losses beyond the heat released", HeaterMode::efficiency, FuelKind::gas,
       {down(), '9', '9', '9', '9', '9', '9'}, "The losses, ", 9, {bs, bs, bs, bs, bs, bs, '1', '5'}},
      {"an O2 just short of the air's own", HeaterMode::flue_o2, FuelKind::gas,
       {down(), '2', '0', '.', '9', '8'}, "The losses, ", 9, {bs, bs, bs, bs, bs, '3'}},
  };
  for (const auto& k : cases) {
    TestProgram t;
    CaseRecord& c = t.p.case_data;
    c.stack_temp = 600;  // as a run before left it
    c.heater_mode = k.mode;
    c.fuel_kind = k.fuel;
    if (k.fuel == FuelKind::gas)
      apply_fuel_gas_defaults(c, t.p.gases.gas_count);
    else
      apply_solid_fuel_defaults(c);
    apply_comb_air_defaults(c);
    ShotRecorder rec(t);
    t.console.push_keys(k.typed);
    t.console.push(kEscKey);
    t.console.push('k');  // the message
    t.console.push_keys(k.mend);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    EXPECT_EQ(t.console.pending(), 0u) << k.name;
    bool shown = false;
    for (std::size_t i = 0; i + 1 < rec.shots.size(); ++i) {
      const Shot& s = rec.shots[i];
      std::string window;
      for (int row = 9; row <= 14; ++row) window += s.text(row, 20, 42);
      if (window.find(k.message) == std::string::npos) continue;
      shown = true;
      EXPECT_EQ(rec.shots[i + 1].cursor_row, k.field_row) << k.name;
      break;
    }
    EXPECT_TRUE(shown) << k.name;
    EXPECT_FALSE(heater_fault(c, t.p.gases)) << k.name;  // left once mended
    EXPECT_EQ(t.p.ui.window_count(), 0) << k.name;
  }
}

// A fuel whose moisture takes more heat than it releases cannot be mended
// here: the refusal says so, and Esc again, nothing changed, leaves with the
// case kept as it is; a change in between is looked at again.
TEST(HeaterScreen, RefusedAgainUnchangedLeavesTheScreen) {
  for (const bool change_first : {false, true}) {
    TestProgram t;
    CaseRecord& c = t.p.case_data;
    c.heater_mode = HeaterMode::efficiency;
    c.fuel_kind = FuelKind::solid;
    c.wt_carbon = 5;
    c.wt_water = 95;  // 727 BTU/lb estimated; evaporating the water takes more
    apply_comb_air_defaults(c);
    ShotRecorder rec(t);
    t.console.push_keys({kEscKey, 'k'});
    if (change_first)
      t.console.push_keys({kBackspaceKey, kBackspaceKey, kBackspaceKey, '3', '0', '0', kEscKey, 'k'});
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, c, t.p.gases);
    EXPECT_EQ(t.console.pending(), 0u);
    int refusals = 0;
    for (const Shot& s : rec.shots) {
      std::string window;
      for (int row = 6; row <= 20; ++row) window += s.text(row, 20, 42);
      if (window.find("The losses, ") != std::string::npos &&
          window.find("Esc again, unchanged, to leave anyway.") != std::string::npos)
        ++refusals;
    }
    EXPECT_EQ(refusals, change_first ? 2 : 1);
    EXPECT_EQ(c.stack_temp, change_first ? 300 : 600);
    EXPECT_TRUE(heater_fault(c, t.p.gases));  // kept, still not computable
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(HeaterScreen, LabelsAndHelpLines) {
  struct Case {
    const char* name;
    int mode, fuel_type;
    std::vector<Key> moves;  // to the field whose help is checked
    std::vector<std::tuple<int, int, std::string>> texts;  // screen row, column, text
  } cases[] = {
      {"mode 1 stack temperature",
       1,
       1,
       {},
       {{6, 4, "Heater Efficiency Based on Stack Temperature"},
        {8, 4, "Stack Temperature [F]"},
        {14, 4, "Other Possible Input:"},
        {17, 6, "Air Flow  [SCFM]"},
        {18, 6, "Fuel Flow [SCFM]"},
        {7, 53, "Enter stack flue gas exit"},
        {11, 53, "efficiency."},
        {13, 53, "Default = 600 [F]"}}},
      {"mode 1 air flow, solid fuel",
       1,
       2,
       {up(), up(), up()},
       {{17, 6, "Air Flow  [lb/hr]"},
        {8, 53, "Enter known data and"},
        {10, 53, "rest."},
        {17, 53, "Enter the amount of air or"},
        {21, 53, "excess O2."},
        {23, 53, "Enter flow in [lb/hr]"}}},
      {"mode 2 units",
       2,
       2,
       {down()},
       {{10, 4, "Fuel Flow [lb/hr]"},
        {15, 6, "Stack Temperature [F]"},
        {16, 6, "Heater Efficiency [%]"},
        {8, 53, "Air Flow Units"},
        {9, 55, "1 = SCFM"},
        {11, 55, "3 = lb/hr"},
        {13, 53, "default = 1 [SCFM]"}}},
      {"mode 2 fuel flow, gas fuel",
       2,
       1,
       {down(), down()},
       {{9, 53, "Enter the amount of fuel"},
        {10, 53, "flow in [SCFM]."},
        {12, 53, "Default = 100 [SCFM]"}}},
      {"mode 2 efficiency",
       2,
       1,
       {up(), up()},
       {{10, 53, "Enter known data and"},
        {15, 53, "Enter the efficiency of"},
        {17, 53, "HHV of the fuel."}}},
      {"mode 2 stack temperature",
       2,
       1,
       {up(), up(), up()},
       {{15, 53, "Enter stack flue gas exit"}, {21, 53, "Default = 600 [F]"}}},
      {"mode 3 units and excess air",
       3,
       1,
       {down(), down()},
       {{6, 5, "Fuel Flow Based on Air Flow and Excess Air"},
        {9, 4, "Air Flow Units"},
        {10, 4, "Excess Air [%]"},
        {10, 53, "air desired in percent [%]."},
        {12, 53, "Default = 0%"}}},
      {"mode 5 flue gas O2",
       5,
       2,
       {down()},
       {{6, 4, "Heater Efficiency Based on Measured Flue Gas"},
        {8, 4, "Stack Temperature [F]"},
        {9, 4, "Flue Gas O2 [%]"},
        {10, 4, "O2 Basis"},
        {14, 4, "Other Possible Input:"},
        {15, 6, "Heat Liberated [MMBTU/hr]"},
        {18, 6, "Fuel Flow [lb/hr]"},
        {8, 53, "Enter the O2 of the flue"},
        {12, 53, "KORVA finds the excess air"},
        {19, 53, "itself: about 21 % for air."}}},
      {"mode 5 measured gas",
       5,
       1,
       {down(), down(), down()},
       {{11, 4, "Measured Gas"},
        {12, 4, "Flue Gas CO2 [%]"},
        {13, 4, "Flue Gas CO [ppm dry]"},
        {10, 53, "Measured Gas"},
        {11, 55, "1 = O2"},
        {12, 55, "2 = CO2"},
        {19, 53, "Default = 1 [O2]"}}},
      {"mode 5 CO",
       5,
       2,
       {down(), down(), down(), down(), down()},
       {{7, 53, "Enter the CO the analyser"},
        {18, 53, "CO x 20.9/(20.9 - O2 dry);"},
        {22, 53, "Default = 0 [no CO]"},
        {21, 4, "Radiation and Casing [%]"}}},
      {"mode 1 fields below the method, gas fuel",
       1,
       1,
       std::vector<Key>(3, down()),
       {{21, 4, "Flue Gas CO [ppm dry]"},
        {22, 4, "Radiation and Casing [%]"},
        {23, 4, "Fuel Temperature [F]"}}},
      {"mode 1 setting loss",
       1,
       2,
       std::vector<Key>(8, down()),
       {{22, 4, "Radiation and Casing [%]"},
        {13, 53, "Fired-heater practice takes"},
        {14, 53, "1.5 to 2.5 % of the heat"},
        {17, 53, "Default = 0 [none]"}}},
      {"mode 5 basis",
       5,
       1,
       {down(), down()},
       {{9, 53, "O2 Basis"},
        {10, 55, "1 = Dry"},
        {11, 55, "2 = Wet"},
        {21, 53, "Default = 1 [Dry]"}}},
      {"mode 3 loss method",
       3,
       1,
       {up()},
       {{20, 4, "Stack Loss Method"},
        {20, 35, "C"},
        {7, 53, "Stack Loss Method"},
        {8, 55, "C = Classic"},
        {9, 55, "E = Enthalpy"},
        {11, 53, "Classic: heat capacities"},
        {15, 53, "Enthalpy: each flue gas's"},
        {22, 53, "Default = C [Classic]"},
        {23, 53, "F1: more on the methods"}}},
      {"mode 4 excess air",
       4,
       2,
       {down()},
       {{6, 3, "Air Flow Req'd Based on Fuel Flow & Excess Air"},
        {8, 4, "Fuel Flow [lb/hr]"},
        {13, 53, "Enter the amount of excess"},
        {14, 53, "air desired."},
        {16, 53, "Default = 0%"}}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.case_data.heater_mode = mode_of(c.mode);
    t.p.case_data.fuel_kind = fuel_of(c.fuel_type);
    ShotRecorder rec(t);
    // Up from the first field passes the fields below the method first: the
    // CO (above in mode 5), the setting loss and a gas fuel's temperature.
    std::vector<Key> moves = c.moves;
    const int below = (c.mode == 5 ? 1 : 2) + (c.fuel_type == 1 ? 1 : 0);
    if (!moves.empty() && moves.front() == up()) moves.insert(moves.begin(), below, up());
    t.console.push_keys(moves);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    const Shot& s = rec.last();
    for (const auto& [row, col, text] : c.texts)
      EXPECT_EQ(s.text(row, col, static_cast<int>(text.size())), text) << c.name << " row " << row;
    EXPECT_NE(s.text(5, 1, 50).find(" FIRED HEATER DATA "), std::string::npos) << c.name;
    EXPECT_NE(s.text(5, 51, 30).find(" Help Window "), std::string::npos) << c.name;
    EXPECT_EQ(s.attr(24, 14), color_attr(31, 1)) << c.name;
  }
}

TEST(HeaterScreen, ShowsTheValuesItOpensWith) {
  for (int mode : {2, 3, 4}) {
    TestProgram t;
    CaseRecord& c = t.p.case_data;
    c.heater_mode = mode_of(mode);
    c.fuel_kind = FuelKind::gas;
    c.heater_efficiency = 85.5;
    c.stack_temp = 612.345;
    c.air_flow_unit = FlowUnit::acfm;
    ShotRecorder rec(t);
    t.console.push(kEscKey);
    heater_data_screen(t.p.ui, t.p.case_data, t.p.gases);
    const Shot& s = rec.shots[0];
    EXPECT_EQ(s.text(16, 35, 10), "     85.50") << mode;
    EXPECT_EQ(s.attr(16, 35), color_attr(7, 1)) << mode;
    EXPECT_EQ(s.text(15, 35, 10), "    612.35") << mode;
    if (mode != 4) {
      EXPECT_EQ(s.text(9, 35, 1), "2") << mode;
    }
  }
}

// An air flow too large for its field (a solid fuel of 2,000,000 lb/hr gives
// 19,731,985.60 in mode 4) is shown as stored when the mode 3 screen opens;
// the first digit typed replaces it, and the row then shows exactly the value
// stored, nothing of the wide form left beside the field.
TEST(HeaterScreen, AirFlowWiderThanItsFieldIsShownAsStoredAndReplacedByADigit) {
  TestProgram t;
  CaseRecord& c = t.p.case_data;
  c.heater_mode = HeaterMode::fuel_flow;
  c.fuel_kind = FuelKind::solid;
  c.air_flow = 19731985.6;
  ShotRecorder rec(t);
  t.console.push_keys({'5', down(), up(), kEscKey});
  heater_data_screen(t.p.ui, c, t.p.gases);
  // Label, gap and field: "Air (Combustion Gas) Flow" ends at column 28.
  EXPECT_EQ(rec.shots[0].text(8, 4, 43),
            "Air (Combustion Gas) Flow      %19731985.60");
  EXPECT_EQ(rec.shots[1].text(8, 29, 18), "            5.00  ");
  EXPECT_EQ(rec.shots[2].text(8, 29, 18), "            5.00  ");
  EXPECT_EQ(c.air_flow, 5);
}

}  // namespace
}  // namespace korva
