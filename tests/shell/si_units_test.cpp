// SI units from end to end: the same case in SI and in US units gives the
// same results, converted by the defining constants (written out here, not
// taken from the program), on the command line and through the screens;
// the case and its file stay in US units; F6 switches the system and the
// settings file keeps it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "../screen_snapshot.h"
#include "../support/cases.h"
#include "../support/cli.h"
#include "../support/csv.h"
#include "../test_support.h"
#include "base/format.h"
#include "files/case_file.h"
#include "files/settings_file.h"
#include "model/quantities.h"
#include "shell/command_line.h"
#include "shell/menus.h"

namespace korva {
namespace {

using namespace korva::testing;
using Json = nlohmann::json;

// ---- the conversions, from the defining constants

const double kKjPerBtu = 1.05505585262, kKgPerLb = 0.45359237, kKpaPerPsi = 6.894757293;
const double kM3PerFt3 = 0.3048 * 0.3048 * 0.3048;
// 0 C and 101.325 kPa, R = 8.314462618 kJ/(kmol K); the program's SCF is
// 1/379.4 lb-mole, and a lb-mole is 0.45359237 kmol.
const double kNm3PerKmol = 8.314462618 * 273.15 / 101.325;
const double kNm3PerScf = kNm3PerKmol * kKgPerLb / 379.4;

struct SiUnit {
  std::string text;
  double scale = 1, offset = 0;
};

// Every unit the program writes in US units, with its SI counterpart (the
// JSON's texts are UTF-8).
const std::map<std::string, SiUnit>& si_units() {
  static const std::map<std::string, SiUnit> units = [] {
    std::map<std::string, SiUnit> u = {
        {"F", {"\u00b0C", 1 / 1.8, -32 / 1.8}},
        {"psia", {"kPa", kKpaPerPsi}},
        {"MMBTU/hr", {"MW", 1e6 * kKjPerBtu / 3600 / 1000}},
        {"BTU/SCF", {"MJ/Nm3", kKjPerBtu / 1000 / kNm3PerScf}},
        {"BTU/lb", {"kJ/kg", kKjPerBtu / kKgPerLb}},
        {"BTU/lb-mole", {"kJ/kmol", kKjPerBtu / kKgPerLb}},
        {"BTU/mole fuel", {"kJ/kmol fuel", kKjPerBtu / kKgPerLb}},
        {"BTU/lb F", {"kJ/kg K", kKjPerBtu / kKgPerLb * 1.8}},
        {"lb/ft3 at 60 F and 14.7 psia",
         {"kg/m3 at 15.56 \u00b0C and 101.35 kPa", kKgPerLb / kM3PerFt3}},
        {"lb/lb-mole", {"kg/kmol"}},
        {"lb/lb fuel", {"kg/kg fuel"}},
        {"lb/100 lb fuel", {"kg/100 kg fuel"}},
        {"mole/100 lb fuel", {"kmol/100 kg fuel"}},
        {"lb water/lb dry gas", {"kg water/kg dry gas"}},
    };
    for (const char* same : {"", "%", "vol %", "wt %", "% of ash", "% of HHV", "air = 1",
                             "mole/mole fuel", "mole water/mole dry gas", "vol % dry", "vol % wet",
                             "ppm dry", "ppm dry at 0 % O2", "% of fly ash",
                             "mole CO/mole CO2"})
      u[same] = {same};
    const std::map<std::string, SiUnit> flows = {{"SCFM", {"Nm3/h", 60 * kNm3PerScf}},
                                                 {"ACFM", {"m3/h", 60 * kM3PerFt3}},
                                                 {"lb/hr", {"kg/h", kKgPerLb}}};
    for (const auto& [us, si] : flows) {
      u[us] = si;
      for (const auto& [us2, si2] : flows)
        u[us + "/" + us2] = {"(" + si.text + ")/(" + si2.text + ")", si.scale / si2.scale};
    }
    return u;
  }();
  return units;
}

// The water dew point is known to 0.01 in the unit it is shown in, and
// rounded there: to that much; every other figure to 1e-9.
void expect_converted(double si, double us, const SiUnit& u, const std::string& where) {
  const double want = us * u.scale + u.offset;
  const bool dew_point = where.find("water_dew_point") != std::string::npos;
  EXPECT_NEAR(si, want, dew_point ? 0.01 : 1e-9 * std::fabs(want) + 1e-12) << where;
}

// ---- the command line

double number_of(const std::string& cell) { return std::stod(cell); }

// A case as the screens leave it, in a heater mode (0: combustion only).
CaseRecord in_mode(CaseRecord c, int mode, FlowUnit air_flow_unit) {
  c.heater_mode = mode == 0 ? HeaterMode::none : kHeaterModes[mode - 1];
  c.excess_air = 20;
  c.stack_temp = 575;
  c.heat_liberated = 60;
  c.air_flow = 30000;
  c.air_flow_unit = air_flow_unit;
  c.fuel_flow = 2000;  // 30000 ACFM of air is enough for 2000 SCFM of gas
  c.flue_o2_pct = 3.5;
  c.air_temp = 95;
  c.air_pressure = 14.2;
  c.air_rel_humidity = 40;
  c.fuel_temp = 110;
  apply_heater_defaults(c);
  return c;
}

// The three fuels: the default natural gas, the typical coal, No. 2 oil.
struct Fuel {
  const char* name;
  CaseRecord c;
  FlowUnit air_flow_unit;  // of modes 2 and 3
};
std::vector<Fuel> fuels() {
  return {{"gas", natural_gas_case(builtin_gas_table()), FlowUnit::acfm},
          {"coal", typical_coal_case(), FlowUnit::lb_hr},
          {"oil", no2_oil_case(), FlowUnit::scfm}};
}

// Every {"value", "unit"} of a JSON case, by where it is.
void each_quantity(const Json& j, const Json::json_pointer& at,
                   const std::function<void(const Json::json_pointer&, const Json&)>& f) {
  if (j.is_object() && j.contains("value") && j.contains("unit")) return f(at, j);
  if (j.is_object())
    for (const auto& [key, v] : j.items()) each_quantity(v, at / key, f);
  if (j.is_array())
    for (std::size_t i = 0; i < j.size(); ++i) each_quantity(j[i], at / i, f);
}

TEST(SiUnits, CalcInSiIsCalcInUsConvertedForEveryFuelAndHeaterMode) {
  for (const Fuel& fuel : fuels()) {
    for (int mode = 0; mode <= 5; ++mode) {
      Files f;
      f.put("CASE.HTR", in_mode(fuel.c, mode, fuel.air_flow_unit));
      const std::string name = std::string(fuel.name) + " mode " + std::to_string(mode);
      const CliRun us = f.run({"calc", "--format", "json", "CASE.HTR"});
      const CliRun si = f.run({"calc", "--units", "si", "--format", "json", "CASE.HTR"});
      ASSERT_EQ(us.status, 0) << name << us.err;
      ASSERT_EQ(si.status, 0) << name << si.err;
      const Json ju = Json::parse(us.out), js = Json::parse(si.out);
      int compared = 0;
      each_quantity(ju, Json::json_pointer(), [&](const Json::json_pointer& at, const Json& q) {
        const std::string where = name + " " + at.to_string();
        const auto u = si_units().find(q["unit"].get<std::string>());
        ASSERT_NE(u, si_units().end()) << where << ": a unit without an SI counterpart: " << q["unit"];
        const Json& s = js.at(at);
        EXPECT_EQ(s["unit"], u->second.text) << where;
        expect_converted(s["value"].get<double>(), q["value"].get<double>(), u->second, where);
        ++compared;
      });
      EXPECT_GT(compared, 60) << name;
    }
  }
}

TEST(SiUnits, CsvAndTextNameTheirSiUnits) {
  Files f;
  f.put("GAS.HTR", in_mode(natural_gas_case(builtin_gas_table()), 2, FlowUnit::acfm));
  const auto csv = lines_of(f.run({"calc", "--units", "si", "--format", "csv", "GAS.HTR"}).out);
  ASSERT_EQ(csv.size(), 2u);
  const auto header = split_csv(csv[0]), row = split_csv(csv[1]);
  std::map<std::string, std::string> cell;
  for (std::size_t i = 0; i < header.size(); ++i) cell[header[i]] = row.at(i);
  EXPECT_EQ(cell["air_flow_unit"], "m3/h");
  EXPECT_EQ(cell["fuel_flow_unit"], "Nm3/h");
  EXPECT_EQ(cell["loss_unit"], "kJ/kmol fuel");
  EXPECT_EQ(cell.count("heater.stack_temp [\u00b0C]"), 1u);
  EXPECT_EQ(cell.count("air.pressure [kPa]"), 1u);
  EXPECT_NEAR(number_of(cell["heater.stack_temp [\u00b0C]"]), (575 - 32) / 1.8, 1e-9);
  // The keys keep their names; the units in the brackets are SI.
  for (const std::string& h : header) {
    const std::string unit = h.substr(std::min(h.find('['), h.size()));
    for (const char* us : {"[F]", "psia", "BTU", "SCF", "lb"})
      EXPECT_EQ(unit.find(us), std::string::npos) << h;
  }

  const std::string text = f.run({"calc", "--units", "si", "GAS.HTR"}).out;
  EXPECT_NE(text.find("Units:   SI"), std::string::npos);
  EXPECT_NE(text.find("Heat Absorbed [MW]"), std::string::npos);
  EXPECT_NE(text.find("Air Pressure [kPa]"), std::string::npos);
  for (const char* us : {"BTU", "PSIA", "[F]", "lb/hr", "SCFM", "ACFM", "Lbs"})
    EXPECT_EQ(text.find(us), std::string::npos) << us;
  // The default is US units, as always.
  EXPECT_EQ(f.run({"calc", "--units", "us", "GAS.HTR"}).out, f.run({"calc", "GAS.HTR"}).out);
  EXPECT_EQ(f.run({"calc", "--units", "metric", "GAS.HTR"}).status, kExitUsage);
}

// A sweep in SI takes its stack temperatures in C and shows the grid as
// given; every figure is the US sweep's at the same temperatures, converted.
TEST(SiUnits, SweepRangesAreInTheChosenUnits) {
  Files f;
  f.put("COAL.HTR", in_mode(typical_coal_case(), 1, FlowUnit::lb_hr));
  const CliRun si = f.run({"sweep", "COAL.HTR", "--units", "si", "--excess-air", "10:20:10",
                           "--stack-temp", "250:350:50"});
  const CliRun us = f.run({"sweep", "COAL.HTR", "--excess-air", "10:20:10", "--stack-temp",
                           "482:662:90"});
  ASSERT_EQ(si.status, 0) << si.err;
  const auto s = lines_of(si.out), u = lines_of(us.out);
  ASSERT_EQ(s.size(), 7u);
  ASSERT_EQ(u.size(), 7u);
  const auto sh = split_csv(s[0]), uh = split_csv(u[0]);
  ASSERT_EQ(sh.size(), uh.size());
  for (std::size_t row = 1; row < s.size(); ++row) {
    const auto sc = split_csv(s[row]), uc = split_csv(u[row]);
    EXPECT_EQ(sc[1], std::to_string(200 + 50 * static_cast<int>((row - 1) % 3 + 1)));
    for (std::size_t k = 0; k < sh.size(); ++k) {
      const std::string unit = uh[k].substr(uh[k].find('[') + 1, uh[k].size() - uh[k].find('[') - 2);
      const SiUnit& conv = si_units().at(unit);
      EXPECT_EQ(sh[k], uh[k].substr(0, uh[k].find('[') + 1) + conv.text + "]");
      expect_converted(number_of(sc[k]), number_of(uc[k]), conv, s[0] + " row " + std::to_string(row));
    }
  }
  const CliRun cold = f.run({"sweep", "COAL.HTR", "--units", "si", "--stack-temp", "-300:0:100"});
  EXPECT_EQ(cold.status, kExitFailed);
  EXPECT_EQ(cold.err,
            "korva: --stack-temp -300:0:100: A stack temperature of -300 \u00b0C is impossible: it "
            "must lie above absolute zero (-273.15 \u00b0C) and at most 3226.67 \u00b0C, where "
            "the loss formulas end.\n");
}

// ---- through the screens

const Key kEsc = kEscKey;

std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char ch : text) keys.push_back(Key(ch));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The numbers typed into the screens in each system: only values that both
// systems write with two decimals, so that the two cases are the same.
struct Numbers {
  std::string air_temp, stack_temp, hot_stack, fuel_temp, hhv;
};
const Numbers kUs{"-4", "572", "662", "104", "19500"};
const Numbers kSi{"-20", "300", "350", "40", "45357"};

// The keys from the main menu through a heater case's input screens and its
// four result windows, back at the main menu.
std::vector<Key> heater_case_keys(const char* fuel, int mode, const Numbers& n) {
  const char mode_letter[] = {'h', 'e', 'f', 'a', 'm'};
  std::vector<Key> keys = {'f', mode_letter[mode - 1], std::string(fuel) == "gas" ? 'g' : 's'};
  const std::string f = fuel;
  if (f == "gas") keys = keys + std::vector<Key>{kEsc};
  // Coal: the typical coal by default, with a heating value and its temperature.
  if (f == "coal")
    keys = keys + std::vector<Key>(7, down()) + typed(n.hhv) + std::vector<Key>{down(), down()} +
           typed(n.fuel_temp) + std::vector<Key>{kEsc};
  if (f == "oil")
    keys = keys + typed("86.4\r12.8\r\r0.1\r0.5\r0.1\r0.1\r") + typed(n.hhv) +
           std::vector<Key>{down(), down()} + typed(n.fuel_temp) + std::vector<Key>{kEsc};
  // Combustion air: its temperature (below freezing) and humidity.
  keys = keys + std::vector<Key>(4, down()) + std::vector<Key>{'-'} + typed(n.air_temp.substr(1)) +
         typed("\r50") + std::vector<Key>{kEsc};
  // The heater data; flows and duties at their defaults.
  switch (mode) {
    case 1: keys = keys + typed(n.stack_temp + "\r15") + std::vector<Key>{kEsc}; break;
    // 2000 SCFM of air (not lb/hr): enough for 100 SCFM of gas.
    case 2: keys = keys + typed("\r1\r\r" + n.hot_stack) + std::vector<Key>{kEsc}; break;
    // Mode 3 fills in the stack's default while its fields are edited: it
    // is replaced, decimals and all.
    case 3:
      keys = keys + typed("\r2\r20\r") + std::vector<Key>(3, kBackspaceKey) +
             typed(n.stack_temp + ".00") + std::vector<Key>{kEsc};
      break;
    case 4: keys = keys + typed("\r10\r" + n.hot_stack) + std::vector<Key>{kEsc}; break;
    case 5: keys = keys + typed(n.stack_temp + "\r3.5\r2") + std::vector<Key>{kEsc}; break;
  }
  // The result windows; a solid fuel hotter than the air has a credit, so
  // its loss statement follows in a window of its own.
  keys = keys + std::vector<Key>(f == "gas" ? 4 : 5, 'k');
  return keys + std::vector<Key>{kEsc};
}

// Every number of the case, and whether two are the same to 1e-9.
std::vector<double> numbers_of(const CaseRecord& c) {
  std::vector<double> v(c.fuel_vol_pct.begin(), c.fuel_vol_pct.end());
  v.insert(v.end(), c.air_vol_pct.begin(), c.air_vol_pct.end());
  for (int i = 0; i < static_cast<int>(Q::count_); ++i) {
    const Quantity& q = quantity(static_cast<Q>(i));
    if (q.is_entry()) v.push_back(q.entry(c));
  }
  for (double x : {c.wt_carbon, c.wt_hydrogen, c.wt_oxygen, c.wt_nitrogen, c.wt_sulfur,
                   c.wt_water, c.wt_ash})
    v.push_back(x);
  return v;
}

// The first screen shown whose row 5 holds the title.
const Shot* window_titled(const ShotRecorder& rec, const std::string& title) {
  for (const Shot& s : rec.shots)
    if (s.text(5, 1, kScreenCols).find(title) != std::string::npos) return &s;
  return nullptr;
}

TEST(SiUnits, TheSameCaseTypedInSiAndInUsGivesTheSameResults) {
  for (const char* fuel : {"gas", "coal", "oil"}) {
    for (int mode = 1; mode <= 5; ++mode) {
      const std::string name = std::string(fuel) + " mode " + std::to_string(mode);
      TestProgram us, si;
      for (TestProgram* t : {&us, &si}) init_menus(t->p);
      si.p.settings.units = UnitSystem::si;
      us.console.push_keys(heater_case_keys(fuel, mode, kUs));
      si.console.push_keys(heater_case_keys(fuel, mode, kSi));
      ShotRecorder rec(si);
      main_menu(us.p);
      main_menu(si.p);
      ASSERT_EQ(us.console.pending(), 0u) << name;
      ASSERT_EQ(si.console.pending(), 0u) << name;

      const std::vector<double> a = numbers_of(us.p.case_data), b = numbers_of(si.p.case_data);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(b[i], a[i], 1e-9 * std::fabs(a[i])) << name << " entry " << i;
      EXPECT_EQ(si.p.case_data.air_flow_unit, us.p.case_data.air_flow_unit) << name;
      EXPECT_EQ(si.p.case_data.flue_o2_basis, us.p.case_data.flue_o2_basis) << name;
      EXPECT_EQ(us.p.case_data.air_temp, -4) << name;

      // Every result the same in the program's units.
      for (int i = 0; i < static_cast<int>(Q::count_); ++i) {
        const Quantity& q = quantity(static_cast<Q>(i));
        if (!q.result) continue;  // an entry, or a composition of entries
        const double x = q.result(us.p.results), y = q.result(si.p.results);
        if (std::isnan(x)) continue;
        EXPECT_NEAR(y, x, 1e-9 * std::fabs(x) + 1e-12) << name << " " << q.key;
      }

      // The heater window shows the US results converted.
      const Shot* shot = window_titled(rec, " FIRED HEATER ANALYSIS ");
      ASSERT_NE(shot, nullptr) << name;
      const HeaterResults& h = us.p.results.heater;
      const auto flow_unit = [](FlowUnit u) {
        return si_units().at(u == FlowUnit::scfm ? "SCFM" : u == FlowUnit::acfm ? "ACFM" : "lb/hr");
      };
      const struct {
        int row, col;
        const char* format;
        double value;
      } shown[] = {{7, 32, "####.###", h.heat_liberated * si_units().at("MMBTU/hr").scale},
                   {9, 32, "####.###", (h.stack_temp - 32) / 1.8},
                   {14, 20, "#######.##", h.air_flow * flow_unit(h.air_flow_unit).scale},
                   {15, 20, "#######.##", h.fuel_flow * flow_unit(h.fuel_flow_unit).scale},
                   {12, 45, "###.##", h.efficiency_hhv}};
      for (const auto& s : shown)
        EXPECT_EQ(shot->text(s.row, s.col, static_cast<int>(std::string(s.format).size())),
                  format_number(s.value, s.format))
            << name << " row " << s.row;
      EXPECT_NE(shot->text(7, 4, 20).find("[MW]"), std::string::npos) << name;
      EXPECT_NE(shot->text(9, 4, 24).find("[\xF8" "C]"), std::string::npos) << name;
    }
  }
}

// What the program prints in SI units is what "korva calc --units si" prints
// for the case it stored.
TEST(SiUnits, PrintedReportIsTheCommandLinesInSi) {
  for (const char fuel : {'g', 's'}) {
    for (const char mode : {'h', 'e', 'm'}) {
      const std::string name = std::string(1, fuel) + mode;
      TestProgram t;
      init_menus(t.p);
      t.p.settings.units = UnitSystem::si;
      t.p.case_data.excess_air = 15;
      t.p.case_data.heat_liberated = 85;
      t.p.case_data.flue_o2_pct = 3;
      t.console.push_keys({'f', mode, fuel, kEsc, kEsc, kEsc, 'k', 'k', 'k', 'k'});
      t.console.push_keys({'s', kEsc});
      t.console.type("CASE");
      t.console.push_keys({kEnterKey, 'p', kEsc, 'a', 'k', kEsc, kEsc});
      main_menu(t.p);
      ASSERT_EQ(t.console.pending(), 0u) << name;
      std::ostringstream out, err;
      ASSERT_EQ(run_command_line({"calc", "--units", "si", "CASE.HTR"}, out, err, t.dir.path), 0)
          << name << err.str();
      EXPECT_EQ(out.str(), read_file(t.file("KORVA.TXT"))) << name;
    }
  }
}

// ---- the setting

// Starts the program in the test's directory up to the main menu's first
// wait: the notes of start-up (no help file, a new gas file, and whatever
// more) and the logo each take a key.
void start(TestProgram& t, int notes = 2) {
  for (int i = 0; i <= notes; ++i) t.console.push('k');
  t.p.start_up();
}

bool shows(const Shot& s, int row, int col, const std::string& text) {
  return s.text(row, col, static_cast<int>(text.size())) == text;
}

TEST(SiUnits, F6OnTheMainMenuSwitchesTheUnitsAndTheSettingsFileKeepsThem) {
  TestProgram t;
  start(t);
  ShotRecorder rec(t);
  // F6 to SI, store a case; back to US, store it again; to SI. (Alt+6 is F6
  // as the terminal's keys are read.)
  t.console.push(fkey(6));
  t.console.push_keys({'s', kEsc});
  t.console.type("INSI");
  t.console.push(kEnterKey);
  t.console.push(fkey(6));
  t.console.push_keys({'s', kEsc});
  t.console.type("INUS");
  t.console.push(kEnterKey);
  t.console.push_keys({fkey(6), kEsc});
  main_menu(t.p);
  ASSERT_EQ(t.console.pending(), 0u);
  const Shot& first = rec.shots.front();
  EXPECT_TRUE(shows(first, 25, 41, "6  US  "));
  EXPECT_TRUE(shows(first, 4, 69, std::string(10, '\xCD')));
  const Shot& after_f6 = rec.shots[1];
  EXPECT_TRUE(shows(after_f6, 25, 41, "6  SI  "));
  EXPECT_TRUE(shows(after_f6, 4, 69, " SI units "));
  EXPECT_EQ(t.p.settings.units, UnitSystem::si);
  EXPECT_EQ(read_file(t.file(kSettingsFileName)), "units=SI\n");
  // The case file does not depend on the units it was stored in.
  EXPECT_EQ(read_file(t.file("INSI.HTR")), read_file(t.file("INUS.HTR")));

  // The next run starts in SI units, and says so.
  TestProgram next;
  write_file(next.file(kSettingsFileName), read_file(t.file(kSettingsFileName)));
  start(next);
  EXPECT_EQ(next.p.settings.units, UnitSystem::si);
  EXPECT_EQ(next.row(4, 69, 10), " SI units ");
}

TEST(SiUnits, ASettingsFileThatCannotBeUsedIsToldInANote) {
  // Damaged: a note at start-up, and US units.
  TestProgram t;
  write_file(t.file(kSettingsFileName), "units=metric\n");
  ShotRecorder rec(t);
  start(t, 3);
  EXPECT_EQ(t.p.settings.units, UnitSystem::us);
  EXPECT_TRUE(rec.showed(" SETTINGS "));
  EXPECT_TRUE(rec.showed("KORVA.CFG: line 1: units must be US"));
  EXPECT_FALSE(rec.showed("An Error of Type"));

  // Not writable: SI for this run, a note, nothing on disk.
  TestProgram u;
  start(u);
  const std::string temp = u.file(kSettingsFileName) + "." + std::to_string(::getpid()) + ".tmp";
  std::filesystem::create_directory(temp);
  ShotRecorder urec(u);
  u.console.push_keys({fkey(6), 'k', kEsc});
  main_menu(u.p);
  EXPECT_EQ(u.p.settings.units, UnitSystem::si);
  EXPECT_TRUE(urec.showed("SI units hold for this run"));
  EXPECT_FALSE(urec.showed("An Error of Type"));
  EXPECT_FALSE(std::filesystem::exists(u.file(kSettingsFileName)));
}

}  // namespace
}  // namespace korva
