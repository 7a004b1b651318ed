// Numbers typed into fields shown in SI units: the case keeps US units, a
// number comes back as it was typed, a field left alone keeps its value to
// the last bit, and 0 is a temperature while a blank field is not entered.
#include <gtest/gtest.h>

#include "../screen_snapshot.h"
#include "screens/input_screens.h"

namespace korva {
namespace {

using namespace korva::testing;

const double kMwPerMmbtuHr = 1.05505585262e3 / 3600;
const double kKpaPerPsi = 6.894757293;

struct SiProgram : TestProgram {
  SiProgram() { p.settings.units = UnitSystem::si; }
  void air_screen() { comb_air_screen(p.ui, p.case_data, p.entry_units()); }
  void heater_screen(HeaterMode mode) {
    p.case_data.heater_mode = mode;
    heater_data_screen(p.ui, p.case_data, p.gases, p.entry_units());
  }
};

std::vector<Key> keys_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(EntryUnits, ATypedNumberComesBackAsTypedAndAnUntouchedFieldKeepsItsValue) {
  SiProgram t;
  t.p.case_data.fuel_kind = FuelKind::gas;
  // Heat liberated 2.37 MW, fuel flow 1234567.89 Nm3/h: neither is a round
  // number of MMBTU/hr or SCFM.
  t.console.push_keys({down(), down()});
  t.console.type("2.37");
  t.console.push_keys({down(), down(), down()});
  t.console.type("1234567.89");
  t.console.push(kEscKey);
  t.heater_screen(HeaterMode::efficiency);
  CaseRecord& c = t.p.case_data;
  EXPECT_NEAR(c.heat_liberated, 2.37 / kMwPerMmbtuHr, 1e-12);
  const double heat = c.heat_liberated, flow = c.fuel_flow, stack = c.stack_temp;

  // Shown again as typed; "." and Enter in each field (keys that edit but
  // change nothing) leave every value as it was, to the last bit.
  ShotRecorder rec(t);
  for (int field = 0; field < 6; ++field) t.console.push_keys({Key('.'), kEnterKey});
  t.console.push(kEscKey);
  t.heater_screen(HeaterMode::efficiency);
  EXPECT_EQ(rec.shots[0].text(15, 35, 10), "      2.37");
  EXPECT_EQ(rec.shots[0].text(18, 35, 10), "1234567.89");
  EXPECT_EQ(rec.shots[0].text(8, 35, 10), "    315.56");  // 600 F, the default
  EXPECT_EQ(c.heat_liberated, heat);
  EXPECT_EQ(c.fuel_flow, flow);
  // The stack was shown rounded (315.56) and taken as its two decimals:
  // an edit, as in US units.
  EXPECT_NEAR(c.stack_temp, 315.55 * 1.8 + 32, 1e-9);
  EXPECT_NE(c.stack_temp, stack);
}

TEST(EntryUnits, AirScreenInSiKeepsItsEntriesInUsUnits) {
  SiProgram t;
  t.p.case_data.air_pressure = 14.7;
  // Temperature 25 C; the pressure passed over.
  t.console.push_keys({down(), down(), down(), down()});
  t.console.type("25");
  t.console.push_keys({kEnterKey, kEnterKey, kEnterKey, kEscKey});
  t.air_screen();
  EXPECT_NEAR(t.p.case_data.air_temp, 77, 1e-12);
  EXPECT_EQ(t.p.case_data.air_pressure, 14.7);

  ShotRecorder rec(t);
  t.console.push(kEscKey);
  t.air_screen();
  EXPECT_EQ(rec.shots[0].text(13, 35, 7), "  25.00");
  EXPECT_EQ(rec.shots[0].text(15, 36, 6), "101.35");
  EXPECT_EQ(rec.shots[0].text(13, 6, 27), "Temp of Comb Gas (Air) [\xF8" "C]");
  EXPECT_EQ(rec.shots[0].text(15, 6, 23), "Absolute Pressure [kPa]");
}

// 0 F is "not entered" and takes the default; in SI a typed 0 C is a
// temperature and only a blank field is not entered.
TEST(EntryUnits, ZeroIsATemperatureInSiAndABlankFieldIsNotEntered) {
  const struct {
    UnitSystem units;
    std::vector<Key> keys;  // at the temperature field
    double air_temp;
  } cases[] = {
      {UnitSystem::us, keys_of("0"), 80},
      {UnitSystem::si, keys_of("0"), 32},
      {UnitSystem::si, keys_of(".0"), 32},
      {UnitSystem::si, {}, 80},
      {UnitSystem::si, {Key('-'), Key('5')}, 23},
      // A typed number erased again is blank.
      {UnitSystem::si, {Key('5'), kBackspaceKey}, 80},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.settings.units = c.units;
    t.console.push_keys({down(), down(), down(), down()});
    t.console.push_keys(c.keys);
    t.console.push(kEscKey);
    comb_air_screen(t.p.ui, t.p.case_data, t.p.entry_units());
    EXPECT_NEAR(t.p.case_data.air_temp, c.air_temp, 1e-12) << c.keys.size();
  }
  // 32 F shows as 0.00 C and, passed over, stays 32 F.
  SiProgram t;
  t.p.case_data.air_temp = 32;
  t.console.push_keys({down(), down(), down(), down(), kEnterKey, kEscKey});
  t.air_screen();
  EXPECT_EQ(t.p.case_data.air_temp, 32);
}

// The air flow of modes 2 and 3 is in the unit chosen after it: a changed
// unit keeps the number on the screen, which is what was typed.
TEST(EntryUnits, AChangedAirFlowUnitKeepsTheNumberShown) {
  SiProgram t;
  t.p.case_data.fuel_kind = FuelKind::gas;
  t.console.type("1000");
  t.console.push(kEnterKey);
  t.console.type("3");
  t.console.push(kEscKey);
  t.heater_screen(HeaterMode::excess_air);
  EXPECT_EQ(t.p.case_data.air_flow_unit, FlowUnit::lb_hr);
  EXPECT_NEAR(t.p.case_data.air_flow, 1000 / 0.45359237, 1e-9);

  ShotRecorder rec(t);
  t.console.push(kEscKey);
  t.heater_screen(HeaterMode::excess_air);
  EXPECT_EQ(rec.shots[0].text(8, 35, 10), "   1000.00");
  EXPECT_NE(rec.shots[0].text(10, 4, 30).find("Fuel Flow [Nm3/h]"), std::string::npos);
}

}  // namespace
}  // namespace korva
