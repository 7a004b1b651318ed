/*
 * Tests the korva command line, both in process and as the built program: calc, sweep, new,
 * convert, gases and completion. Cases are written into temporary directories, either as case
 * files made from CaseRecord values or as copies of the shipped examples. Each command runs with
 * that directory as its working directory, and its status, stdout and stderr are compared with
 * what is expected. Several tests tie the command line to the screens: they drive main_menu with
 * scripted keys and check that calc reproduces the stored report and the values shown in the
 * result windows. Sweeps are checked row by row against single calc runs of each point, and faults
 * against exact one-line messages, with status 1 for bad input and 2 for a misused command line.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "../screen_snapshot.h"
#include "../support/cases.h"
#include "../support/cli.h"
#include "../support/csv.h"
#include "../test_support.h"
#include "base/format.h"
#include "files/case_file.h"
#include "files/case_results.h"
#include "files/gas_file.h"
#include "calc/validate.h"
#include "model/defaults.h"
#include "model/quantities.h"
#include "shell/menus.h"

namespace korva {
namespace {

using namespace korva::testing;
using Json = nlohmann::json;

std::vector<std::string> cells_of(const std::string& line) { return split_csv(line); }

// Quantities in the JSON are objects holding a value and a unit; this reads the value of the one
// under key.
double value_of(const Json& j, const std::string& key) { return j[key]["value"].get<double>(); }

// Parses the whole cell as a double. A cell with trailing text, or with no number at all, fails
// the test, and whatever from_chars left in v is returned (0 when nothing parsed).
double number_of(const std::string& cell) {
  double v = 0;
  const auto r = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == cell.data() + cell.size()) << cell;
  return v;
}

// The heater mode of a number as case files and --mode write it, 0 to 5.
HeaterMode mode_of(int code) { return code == 0 ? HeaterMode::none : kHeaterModes[code - 1]; }
// The inverse of mode_of: searches the five modes and gives 0 for any mode not among them, as for
// HeaterMode::none.
int code_of(HeaterMode mode) {
  for (int code = 1; code <= 5; ++code)
    if (kHeaterModes[code - 1] == mode) return code;
  return 0;
}

// ---- the same case through the screens and through "korva calc"

void expect_same_lines(const std::string& got, const std::string& want, const std::string& name) {
  const auto g = lines_of(got), w = lines_of(want);
  for (std::size_t i = 0; i < std::max(g.size(), w.size()); ++i) {
    const std::string a = i < g.size() ? g[i] : "<none>", b = i < w.size() ? w[i] : "<none>";
    if (a != b) {
      ADD_FAILURE() << name << " line " << i + 1 << "\n  got:  [" << a << "]\n  want: [" << b << "]";
      return;
    }
  }
  // Equal lines with unequal sizes point to different line ends, which the per-line check cannot
  // see.
  EXPECT_EQ(got.size(), want.size()) << name << ": line ends differ";
}

// One way through the screens to a result window, with the fuel type (1 gas, 2 solid or liquid)
// and the heater mode code (0 to 5) the stored case should carry.
struct ScreenPath {
  const char* name;
  std::vector<Key> keys;  // from the main menu to the last result window
  int fuel_type;
  int heater_mode;
};

// The first screen shown whose row 5 holds the title.
const Shot* window_titled(const ShotRecorder& rec, const std::string& title) {
  // Scans the shots in the order taken, so a window drawn more than once is matched at its first
  // drawing; it returns nullptr when the window was never drawn.
  for (const Shot& s : rec.shots)
    if (s.text(5, 1, kScreenCols).find(title) != std::string::npos) return &s;
  return nullptr;
}

// Every value of the heater result window as the JSON gives it, in the
// window's own formats at its own places.
void expect_heater_window(const Shot& shot, const Json& h, bool gas, const std::string& name) {
  // Each entry places one value, and the width compared is the length of its format: "####.###"
  // reads 8 columns from row and col.
  const struct {
    int row, col;
    const char* format;
    const char* key;
  } gas_and_solid[] = {{7, 32, "####.###", "heat_liberated"}, {8, 32, "####.###", "heat_absorbed"},
                       {9, 32, "####.###", "stack_temp"},     {11, 35, "###.##", "loss_pct_lhv"},
                       {11, 45, "###.##", "loss_pct_hhv"},    {12, 35, "###.##", "efficiency_lhv"},
                       {12, 45, "###.##", "efficiency_hhv"},  {14, 20, "#######.##", "air_flow"},
                       {15, 20, "#######.##", "fuel_flow"},   {16, 24, "###.##", "air_fuel_ratio"},
                       {18, 20, "#######.##", "flue_gas_flow"}},
    gas_losses[] = {{15, 65, "########", "loss_dry_gas"},   {16, 65, "########", "loss_air_h2o"},
                    {17, 65, "########", "loss_fuel_h2o_sens"}, {18, 65, "########", "loss_fuel_h2o"},
                    {20, 65, "########", "loss_total"}},
    solid_losses[] = {{15, 65, "###.##", "loss_dry_gas"}, {16, 65, "###.##", "loss_air_h2o"},
                      {17, 65, "###.##", "loss_fuel_h2o"}, {19, 65, "###.##", "loss_pct_hhv"}};
  auto check = [&](const auto& places) {
    for (const auto& p : places) {
      const std::string shown = shot.text(p.row, p.col, static_cast<int>(std::string(p.format).size()));
      // The JSON value formatted in the window's own format must give the text drawn, so calc and
      // the screen agree to the digits shown.
      EXPECT_EQ(format_number(value_of(h, p.key), p.format), shown) << name << " " << p.key;
    }
  };
  // The loss columns differ by fuel: gas shows five whole-number losses, with the sensible fuel
  // water on its own row, while solid fuel shows four two-decimal values that end with the percent
  // loss on row 19.
  check(gas_and_solid);
  if (gas) check(gas_losses);
  else check(solid_losses);
}

TEST(CommandLineCalc, GivesWhatTheScreensAndTheReportShowForTheStoredCase) {
  const Key esc = kEscKey;
  // Heater paths are 'f', then a mode letter (h, e, f, a or m for modes 1 to 5) and a fuel letter
  // (g or s), then three Esc and four 'k' on to the last result window.
  const auto heater = [&](char mode, char fuel) {
    return std::vector<Key>{'f', mode, fuel, esc, esc, esc, 'k', 'k', 'k', 'k'};
  };
  // Combustion alone is mode 0: 'g' for gas or 'l' for coal, with one 'k' fewer than the heater
  // paths.
  const ScreenPath paths[] = {
      {"gas combustion", {'g', esc, esc, 'k', 'k', 'k'}, 1, 0},
      {"coal combustion", {'l', esc, esc, 'k', 'k', 'k'}, 2, 0},
      {"gas mode 1", heater('h', 'g'), 1, 1},  {"coal mode 1", heater('h', 's'), 2, 1},
      {"gas mode 2", heater('e', 'g'), 1, 2},  {"coal mode 2", heater('e', 's'), 2, 2},
      {"gas mode 3", heater('f', 'g'), 1, 3},  {"coal mode 3", heater('f', 's'), 2, 3},
      {"gas mode 4", heater('a', 'g'), 1, 4},  {"coal mode 4", heater('a', 's'), 2, 4},
      {"gas mode 5", heater('m', 'g'), 1, 5},  {"coal mode 5", heater('m', 's'), 2, 5},
  };
  for (const ScreenPath& path : paths) {
    TestProgram t;
    init_menus(t.p);
    t.p.case_data.heater_title = "H-101";
    t.p.case_data.excess_air = 15;
    t.p.case_data.heat_liberated = 85;  // scales modes 1 and 5
    t.p.case_data.flue_o2_pct = 3;      // mode 5
    ShotRecorder rec(t);
    t.console.push_keys(path.keys);
    // Store as CASE, print "All Results", leave.
    t.console.push_keys({'s', esc});
    t.console.type("CASE");
    t.console.push_keys({kEnterKey, 'p', esc, 'a', 'k', esc, esc});
    main_menu(t.p);
    // Every scripted key must be consumed; a leftover key means the path did not end where the
    // test expects.
    ASSERT_EQ(t.console.pending(), 0u) << path.name;
    // The mode is read back from the record, so a wrong menu letter fails here rather than later
    // in the numbers.
    const int mode = code_of(t.p.case_data.heater_mode);
    ASSERT_EQ(mode, path.heater_mode) << path.name;

    // The report as text is the program's own text copy.
    const CliRun text = korva_cli({"calc", t.file("CASE.HTR")}, t.dir.path);
    EXPECT_EQ(text.status, 0) << path.name << text.err;
    EXPECT_EQ(text.err, "");
    expect_same_lines(text.out, read_file(t.file("KORVA.TXT")), path.name);

    // The bare file name works because korva_cli runs with t.dir.path as its working directory.
    const CliRun json = korva_cli({"calc", "--format", "json", "CASE.HTR"}, t.dir.path);
    ASSERT_EQ(json.status, 0) << path.name << json.err;
    // at(0) takes the one case of the array and throws, failing the test, if the array is empty.
    const Json j = Json::parse(json.out).at(0);
    EXPECT_EQ(j["heater_mode"], mode) << path.name;
    EXPECT_EQ(j["fuel_type"], path.fuel_type == 1 ? "gas" : "solid/liquid");
    if (mode == 0) {
      // Oxygen of the flue gas window, row 13: lb, moles and weight %.
      const Shot* flue = window_titled(rec, " FLUE GAS ANALYSIS ");
      ASSERT_NE(flue, nullptr) << path.name;
      const Json& f = j["flue_gas"];
      // The row holds the three values in their formats with 4 and 7 spaces between them: 6 + 4 +
      // 7 + 7 + 5 gives the 29 columns read.
      EXPECT_EQ(flue->text(13, 30, 29),
                format_number(value_of(f, "o2_lb"), "##.###") + "    " +
                    format_number(value_of(f, "o2_mol"), "###.###") + "       " +
                    format_number(value_of(f, "o2_wt_wet"), "##.##"))
          << path.name;
      // Mode 0 computes the combustion alone, so the JSON holds no heater object.
      EXPECT_FALSE(j.contains("heater"));
    } else {
      const Shot* shot = window_titled(rec, " FIRED HEATER ANALYSIS ");
      ASSERT_NE(shot, nullptr) << path.name;
      // fuel_type 1 selects the gas layout of the loss column.
      expect_heater_window(*shot, j["heater"], path.fuel_type == 1, path.name);
    }
  }
}

// Cases as the screens leave them: the default natural gas in mode 1 at
// 85 MMBTU/hr, the typical coal in mode 4 at 10,000 lb/hr.
CaseRecord stored_gas_case(int mode = 1) {
  // Every heater input is filled in, so the same case serves whichever mode is passed.
  CaseRecord c = natural_gas_case(builtin_gas_table());
  c.heater_title = "H-101";
  c.heater_mode = mode_of(mode);
  c.excess_air = 15;
  c.stack_temp = 600;
  c.heat_liberated = 85;
  c.air_flow = 20000;
  c.air_flow_unit = FlowUnit::scfm;
  c.fuel_flow = 1500;
  return c;
}

CaseRecord stored_coal_case(int mode = 4) {
  CaseRecord c = typical_coal_case();
  c.project_title = "Boiler test";
  c.heater_mode = mode_of(mode);
  c.excess_air = 25;
  c.stack_temp = 350;
  c.fuel_flow = 10000;
  return c;
}

// Where the run line of a case file, the heater mode and air, begins: the
// line before the loss method, the gas names and the analyser line.
std::size_t run_line_start(const std::string& text) {
  // Each step starts three bytes before a line start, to skip the line break just before it, and
  // finds the break before that one. In "A\r\nB\r\n" (size 6), rfind from 3 finds the break at 1,
  // so the last line starts at 3. Four steps give the start of the fourth line from the end, and
  // every line must end in "\r\n".
  const std::size_t analyser = text.rfind("\r\n", text.size() - 3) + 2;
  const std::size_t names = text.rfind("\r\n", analyser - 3) + 2;
  const std::size_t method = text.rfind("\r\n", names - 3) + 2;
  return text.rfind("\r\n", method - 3) + 2;
}

// The same shape whatever the number of files: an array, [] when no case
// was computed; or a line per case.
TEST(CommandLineCalc, JsonIsAlwaysAnArrayOrALinePerCase) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  f.put("COAL.HTR", stored_coal_case());
  const Json one = Json::parse(f.run({"calc", "--format=json", "GAS.HTR"}).out);
  ASSERT_TRUE(one.is_array());
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]["file"], "GAS.HTR");
  const Json two = Json::parse(f.run({"calc", "--format", "json", "GAS.HTR", "COAL.HTR"}).out);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1]["file"], "COAL.HTR");
  EXPECT_EQ(two[1]["heater"]["fuel_flow"]["value"], 10000);
  // A case computes the same whether it runs alone or among others.
  EXPECT_EQ(two[0], one[0]);
  // A file that cannot be read still gives an array, an empty one, with status 1.
  const CliRun none = f.run({"calc", "--format", "json", "NONE.HTR"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "[]\n");
  // JSON lines leave the unreadable file out: the two rows are the two good cases, in order.
  const CliRun lines = f.run({"calc", "--format", "jsonl", "GAS.HTR", "NONE.HTR", "COAL.HTR"});
  EXPECT_EQ(lines.status, 1);
  const auto rows = lines_of(lines.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Json::parse(rows[0]), two[0]);
  EXPECT_EQ(Json::parse(rows[1]), two[1]);
}

TEST(CommandLineCalc, CsvHasAHeaderAndARowPerCaseOfEqualWidth) {
  Files f;
  // f.put returns the name it wrote, so the files go straight into the arguments.
  const CliRun r = f.run({"calc", "--format", "csv", f.put("A.HTR", stored_gas_case(0)),
                       f.put("B.HTR", stored_gas_case(3)), f.put("C.HTR", stored_coal_case(1))});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 4u);
  const std::size_t columns = cells_of(lines[0]).size();
  // Mode 0 gas, mode 3 gas and mode 1 coal share one header, and each row fills every column.
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(cells_of(lines[i]).size(), columns) << i;
  EXPECT_EQ(cells_of(lines[2])[0], "B.HTR");
}

TEST(CommandLineCalc, ModeOptionReplacesTheStoredMode) {
  Files f;
  f.put("GAS.HTR", stored_gas_case(0));
  // Stored mode 0 computes no heater; --mode 4 then computes one with the stored fuel flow of
  // 1500.
  EXPECT_FALSE(Json::parse(f.run({"calc", "--format=json", "GAS.HTR"}).out)[0].contains("heater"));
  const Json j = Json::parse(f.run({"calc", "--format=json", "--mode", "4", "GAS.HTR"}).out)[0];
  EXPECT_EQ(j["heater_mode"], 4);
  EXPECT_EQ(j["heater"]["fuel_flow"]["value"], 1500);
}

// A case file without the heater mode and air (written before they were
// stored) is computed in mode 0 with the standard air of the air screen.
TEST(CommandLineCalc, OldFileRunsTheCombustionInStandardAir) {
  Files f;
  std::string text = case_file_text(stored_gas_case(1), CaseResults{}, builtin_gas_table());
  // Erasing from the run line to the end drops the last four lines: the run line, the loss method,
  // the gas names and the analyser line.
  text.erase(run_line_start(text));
  f.put_text("OLD.HTR", text);
  const Json j = Json::parse(f.run({"calc", "--format=json", "OLD.HTR"}).out)[0];
  EXPECT_EQ(j["heater_mode"], 0);
  // With no stored air, the 80 F and 60 % standard air of the air screen is used.
  EXPECT_EQ(j["air"]["temperature"]["value"], 80);
  EXPECT_EQ(j["air"]["relative_humidity_used"]["value"], 60);
}

// Bad inputs: one line on stderr each, exit 1, and the good file's results
// printed all the same.
TEST(CommandLineCalc, BadFilesAndImpossibleCasesAreReportedAndTheRestPrinted) {
  Files f;
  f.put("GOOD.HTR", stored_gas_case());
  std::string damaged = case_file_text(stored_gas_case(), CaseResults{}, builtin_gas_table());
  // The "15" of the excess-air line becomes "1x"; the line is found by the text that follows it.
  damaged.replace(damaged.find("15\r\n0,0"), 2, "1x");
  f.put_text("DAMAGED.HTR", damaged);
  CaseRecord no_fuel = stored_gas_case();
  // An empty composition adds up to 0 %, which the composition check refuses.
  no_fuel.fuel_vol_pct = {};
  f.put("NOFUEL.HTR", no_fuel);
  CaseRecord hot = stored_coal_case(1);
  // 1e306 F lies past 5840 F, where the loss formulas end; the expected message names this case by
  // its fuel title.
  hot.stack_temp = 1e306;
  hot.fuel_title = "Coal, too hot";
  hot.project_title = "";
  f.put("HOT.HTR", hot);
  std::string mode9 = case_file_text(stored_gas_case(), CaseResults{}, builtin_gas_table());
  // The first character of the run line is the heater mode, so this writes mode 9.
  mode9[run_line_start(mode9)] = '9';
  f.put_text("MODE9.HTR", mode9);
  // A gas table whose fourth line is not a number.
  f.put_text("BAD.DTA", "21\r\n\"METHANE\"\r\n\"CH4\"\r\nlots\r\n");

  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
    // cases_printed is 1 when GOOD.HTR, appended to every run, still computes, and 0 when the
    // fault stops the run before any case.
    int cases_printed;
  } cases[] = {
      {{"MISSING.HTR"}, 1, "korva: MISSING.HTR: cannot open: No such file or directory", 1},
      {{"DAMAGED.HTR"}, 1, "korva: DAMAGED.HTR line 35: \"1x\" is not a number (excess air)", 1},
      {{"NOFUEL.HTR"}, 1,
       "korva: NOFUEL.HTR (case \"H-101\"): fuel.composition: The fuel gas composition adds up to "
       "0 %: it must be 100 % (99.8 to 100.2).",
       1},
      {{"HOT.HTR"}, 1,
       "korva: HOT.HTR (case \"Coal, too hot\"): heater.stack_temp: A stack temperature of "
       "1e+306 F is impossible: it must lie above absolute zero (-459.67 F) and at most 5840 F, "
       "where the loss formulas end.",
       1},
      {{"MODE9.HTR"}, 1, "korva: MODE9.HTR line 43: heater mode 9 is not between 0 and 5", 1},
      {{"--gases", "BAD.DTA"}, 1, "korva: BAD.DTA line 4: not a number", 0},
      {{"--colour"}, 2, "korva: The following argument was not expected: --colour", 0},
      {{"--mode", "6"}, 2, "korva: --mode: Value 6 not in range 0 to 5", 0},
      {{"--format", "xml"}, 2, "korva: --format: xml not in {text,json,jsonl,csv}", 0},
  };
  for (const auto& c : cases) {
    for (const char* format : {"csv", "json", "text"}) {
      std::vector<std::string> args = {"calc", "--format", format};
      args.insert(args.end(), c.args.begin(), c.args.end());
      // GOOD.HTR goes last, so a fault in an earlier argument must not keep it from printing.
      args.push_back("GOOD.HTR");
      const CliRun r = f.run(args);
      const std::string name = c.args[0] + std::string(" as ") + format;
      EXPECT_EQ(r.status, c.status) << name;
      EXPECT_EQ(r.err, c.message + "\n") << name;
      const std::string format_s = format;
      if (format_s == "csv") {
        // CSV prints a header and one row for the good case, or nothing at all when no case ran.
        EXPECT_EQ(lines_of(r.out).size(), c.cases_printed ? 2u : 0u) << name;
      } else if (format_s == "json") {
        if (c.cases_printed) {
          const Json j = Json::parse(r.out);
          ASSERT_TRUE(j.is_array()) << name;
          ASSERT_EQ(j.size(), 1u) << name;
          EXPECT_EQ(j[0]["file"], "GOOD.HTR") << name;
        } else {
          // A usage fault prints nothing; any other fault still prints an empty array.
          EXPECT_EQ(r.out, c.status == kExitUsage ? "" : "[]\n") << name;
        }
      } else {
        // The text report names the good case by its heater title, H-101.
        EXPECT_EQ(r.out.find("H-101") != std::string::npos, c.cases_printed == 1) << name;
      }
    }
  }
}

// The stored loss method, or --method instead, computes the case; the
// results name the enthalpy method (the classic one, the default, goes
// unnamed, so that its results read as before).
TEST(CommandLineCalc, LossMethodStoredOrGivenIsNamedInTheResults) {
  Files f;
  f.put("C.HTR", stored_gas_case(1));
  CaseRecord e = stored_gas_case(1);
  e.loss_method = LossMethod::enthalpy;
  f.put("E.HTR", e);
  f.put("NONE.HTR", stored_gas_case(0));
  // Runs calc as JSON with the given arguments and returns the heater object of the one case.
  const auto heater = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"calc", "--format", "json"});
    const CliRun r = f.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out)[0]["heater"];
  };
  const Json classic = heater({"C.HTR"}), enthalpy = heater({"E.HTR"});
  EXPECT_FALSE(classic.contains("method"));
  // ordered_json keeps the keys in printed order, which shows the method as the heater's first
  // key.
  const auto in_order = nlohmann::ordered_json::parse(f.run({"calc", "--format=json", "E.HTR"}).out);
  EXPECT_EQ(in_order[0]["heater"].begin().key(), "method");
  EXPECT_EQ(enthalpy["method"], "enthalpy");
  EXPECT_NE(enthalpy["efficiency_hhv"], classic["efficiency_hhv"]);
  // --method overrides the stored method both ways: the classic file gives the enthalpy result,
  // and the enthalpy file gives the classic result.
  EXPECT_EQ(heater({"--method", "enthalpy", "C.HTR"}), enthalpy);
  EXPECT_EQ(heater({"--method=classic", "E.HTR"}), classic);

  // CSV: a last column names the method when a case of the run takes the
  // enthalpy method; a case without a heater mode leaves it empty.
  const auto csv = [&](const std::vector<std::string>& files) {
    std::vector<std::string> args = {"calc", "--format", "csv"};
    args.insert(args.end(), files.begin(), files.end());
    return lines_of(f.run(args).out);
  };
  // Without an enthalpy case the header gains no column, even with a mode 0 case in the run.
  EXPECT_EQ(cells_of(csv({"C.HTR", "NONE.HTR"})[0]), cells_of(csv({"C.HTR"})[0]));
  const auto mixed = csv({"C.HTR", "E.HTR", "NONE.HTR"});
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(cells_of(mixed[0]).back(), "heater.method");
  EXPECT_EQ(cells_of(mixed[0]).size(), cells_of(csv({"C.HTR"})[0]).size() + 1);
  EXPECT_EQ(cells_of(mixed[1]).back(), "classic");
  EXPECT_EQ(cells_of(mixed[2]).back(), "enthalpy");
  // The mode 0 case has no heater, so its method cell is empty.
  EXPECT_EQ(cells_of(mixed[3]).back(), "");

  // The report heads the losses with the method only for the enthalpy one.
  const std::string text = f.run({"calc", "E.HTR"}).out;
  EXPECT_NE(text.find("Heater Losses [BTU/mole fuel] by the Enthalpy Method"), std::string::npos);
  // The classic report never mentions the method.
  EXPECT_EQ(f.run({"calc", "C.HTR"}).out.find("Enthalpy"), std::string::npos);

  const CliRun bad = f.run({"calc", "--method", "steam", "C.HTR"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "korva: --method: steam not in {classic,enthalpy}\n");
}

// The loss formulas and the enthalpy polynomials end at 5840 F: a sweep that
// would pass it is refused before it prints anything, whatever its method; a
// calc of such a case names the file and the field.
TEST(CommandLineSweep, StackTemperaturesStopAtTheEndOfTheLossFormulas) {
  Files f;
  CaseRecord hot = stored_gas_case(1);
  hot.stack_temp = 6000;
  f.put("HOT.HTR", hot);
  const std::string beyond =
      "A stack temperature of 6000 F is impossible: it must lie above absolute zero (-459.67 F) "
      "and at most 5840 F, where the loss formulas end.\n";
  for (const char* method : {"enthalpy", "classic"}) {
    // The range 500:6000:500 ends at 6000, beyond 5840, so the sweep stops before its first row.
    const CliRun sweep = f.run({"sweep", "HOT.HTR", "--method", method, "--excess-air", "10:20:10",
                                "--stack-temp", "500:6000:500"});
    EXPECT_EQ(sweep.status, 1) << method;
    EXPECT_EQ(sweep.out, "") << method;
    EXPECT_EQ(sweep.err, "korva: --stack-temp 500:6000:500: " + beyond) << method;
    // Within the range but hotter than the flame: no heat left at the hot end.
    const CliRun flame = f.run({"sweep", "HOT.HTR", "--method", method, "--excess-air",
                                "10:20:10", "--stack-temp", "500:5840:5340"});
    // 500:5840:5340 has just two points, 500 and 5840. At 5840 the losses take all the heat, which
    // is refused with a message about the losses.
    EXPECT_EQ(flame.status, 1) << method;
    EXPECT_EQ(flame.out, "") << method;
    EXPECT_EQ(flame.err.rfind("korva: --stack-temp 500:5840:5340: The losses, ", 0), 0u)
        << flame.err;
  }
  const CliRun calc = f.run({"calc", "--method", "enthalpy", "HOT.HTR"});
  EXPECT_EQ(calc.status, 1);
  // calc names the file, the case title and the field of the stored 6000 F.
  EXPECT_EQ(calc.err, "korva: HOT.HTR (case \"H-101\"): heater.stack_temp: " + beyond);
}

TEST(CommandLine, HelpAndVersion) {
  const struct {
    std::vector<std::string> args;
    const char* shows;
  } cases[] = {{{"--help"}, "calc"},
               {{"calc", "--help"}, "Usage: korva calc [OPTIONS] FILE..."},
               {{"sweep", "-h"}, "--excess-air"},
               {{"--version"}, "korva "}};
  for (const auto& c : cases) {
    // Help and version print to stdout with status 0, in any directory.
    const CliRun r = korva_cli(c.args, ".");
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
  // An unknown subcommand is a usage fault, with nothing on stdout.
  const CliRun none = korva_cli({"frobnicate"}, ".");
  EXPECT_EQ(none.status, kExitUsage);
  EXPECT_EQ(none.out, "");
}

// ---- sweep

TEST(CommandLineSweep, EveryRowEqualsACalcOfThatPoint) {
  struct Start {
    const char* name;
    CaseRecord c;
    int calc_mode;       // the mode the sweep runs the case in
    const char* option;  // the swept option besides --stack-temp
    const char* range;
  };
  CaseRecord coal_wet_o2 = stored_coal_case(4);
  coal_wet_o2.flue_o2_basis = O2Basis::wet;
  CaseRecord gas_by_enthalpy = stored_gas_case(1), coal_by_enthalpy = coal_wet_o2;
  // The chained assignment sets the enthalpy method on both copies.
  gas_by_enthalpy.loss_method = coal_by_enthalpy.loss_method = LossMethod::enthalpy;
  // calc_mode is the mode the sweep computes in: the O2 sweeps run in mode 5 whatever the stored
  // mode, the gas mode 2 case runs as mode 1, and modes 3 and 4 keep their own.
  const Start starts[] = {{"gas mode 1", stored_gas_case(1), 1, "--excess-air", "5:25:10"},
                          {"gas by enthalpy", gas_by_enthalpy, 1, "--excess-air", "5:25:10"},
                          {"coal by wet O2 and enthalpy", coal_by_enthalpy, 5, "--o2", "1.5:5.5:2"},
                          {"gas mode 2", stored_gas_case(2), 1, "--excess-air", "5:25:10"},
                          {"coal mode 4", stored_coal_case(4), 4, "--excess-air", "5:25:10"},
                          {"gas mode 3", stored_gas_case(3), 3, "--excess-air", "5:25:10"},
                          {"gas by O2", stored_gas_case(1), 5, "--o2", "1.5:5.5:2"},
                          {"coal by wet O2", coal_wet_o2, 5, "--o2", "1.5:5.5:2"}};
  for (const Start& s : starts) {
    Files f;
    f.put("CASE.HTR", s.c);
    // The sweep runs three values of the option against stack temperatures of 400, 600 and 800;
    // each row is then checked against a run of its own.
    const CliRun r = f.run({"sweep", "CASE.HTR", s.option, s.range, "--stack-temp", "400:800:200"});
    ASSERT_EQ(r.status, 0) << s.name << r.err;
    const auto lines = lines_of(r.out);
    // A header plus 3 by 3 rows: 5:25:10 gives 5, 15 and 25, and 1.5:5.5:2 gives 1.5, 3.5 and 5.5.
    ASSERT_EQ(lines.size(), 1u + 3 * 3) << s.name;
    const auto header = cells_of(lines[0]);
    const bool by_o2 = s.calc_mode == 5;
    // The swept value is the first column; the stack temperature is the third column in an O2
    // sweep and the second otherwise.
    const std::size_t swept = 0, stack = by_o2 ? 2 : 1;
    EXPECT_EQ(header[swept], by_o2 ? std::string("flue_o2_measured [vol % ") +
                                         (s.c.flue_o2_basis == O2Basis::wet ? "wet]" : "dry]")
                                   : "excess_air [%]");
    EXPECT_EQ(header[stack], "stack_temp [F]");

    const CliRun as_json = f.run({"sweep", "CASE.HTR", "--format", "json", s.option, s.range,
                                  "--stack-temp", "400:800:200"});
    const Json points = Json::parse(as_json.out)["points"];
    // The JSON holds one point per CSV row.
    ASSERT_EQ(points.size(), lines.size() - 1) << s.name;
    // The JSON names the method when it is not the classic one.
    EXPECT_EQ(Json::parse(as_json.out).contains("method"),
              s.c.loss_method == LossMethod::enthalpy) << s.name;

    for (std::size_t row = 1; row < lines.size(); ++row) {
      const auto cells = cells_of(lines[row]);
      ASSERT_EQ(cells.size(), header.size());
      CaseRecord point = s.c;
      // Each row becomes a case of its own in the sweep's mode, with that row's stack temperature;
      // the conditional expression chooses whether the swept value lands in the O2 or in the
      // excess air.
      point.heater_mode = mode_of(s.calc_mode);
      (by_o2 ? point.flue_o2_pct : point.excess_air) = number_of(cells[swept]);
      point.stack_temp = number_of(cells[stack]);
      f.put("POINT.HTR", point);
      // A single calc of that point gives every expected cell.
      const Json single = Json::parse(f.run({"calc", "--format", "json", "POINT.HTR"}).out).at(0);
      const Json& h = single["heater"];
      const Json& flue = single["flue_gas"];
      // The map is keyed by header text, so each column's unit must match the unit the JSON gives.
      std::map<std::string, double> expected = {
          {"excess_air [%]", flue["excess_air"]["value"]},
          {"stack_temp [F]", h["stack_temp"]["value"]},
          {"flue_o2_dry [vol %]", flue["o2_vol_dry"]["value"]},
          {"flue_o2_wet [vol %]", flue["o2_vol_wet"]["value"]},
          {"efficiency_hhv [%]", h["efficiency_hhv"]["value"]},
          {"efficiency_lhv [%]", h["efficiency_lhv"]["value"]},
          {"loss_pct_hhv [%]", h["loss_pct_hhv"]["value"]},
          {"loss_pct_lhv [%]", h["loss_pct_lhv"]["value"]}};
      // Losses, dew points and the values a mode solves for are added only where the JSON has
      // them, so the set of columns may differ from case to case.
      for (const char* loss : {"loss_dry_gas", "loss_air_h2o", "loss_fuel_h2o_sens", "loss_fuel_h2o", "loss_total"})
        if (h.contains(loss))
          expected[std::string(loss) + " [" + h[loss]["unit"].get<std::string>() + "]"] = h[loss]["value"];
      for (const char* dew : {"water_dew_point", "acid_dew_point"})
        if (flue.contains(dew)) expected[std::string(dew) + " [F]"] = flue[dew]["value"];
      // What modes 3 and 4 find.
      if (s.calc_mode == 3) expected["fuel_flow [" + h["fuel_flow"]["unit"].get<std::string>() + "]"] = h["fuel_flow"]["value"];
      if (s.calc_mode == 4) expected["air_flow [" + h["air_flow"]["unit"].get<std::string>() + "]"] = h["air_flow"]["value"];
      if (s.calc_mode == 5) {
        const Json& o2 = h["flue_o2_measured"];
        expected["flue_o2_measured [" + o2["unit"].get<std::string>() + "]"] = o2["value"];
      }
      // Equal sizes, with every header found in the map, show that the sweep prints exactly these
      // columns.
      ASSERT_EQ(expected.size(), header.size()) << s.name;
      for (std::size_t k = 0; k < header.size(); ++k) {
        ASSERT_EQ(expected.count(header[k]), 1u) << header[k];
        // The comparison is exact: the digits printed must parse back to the same double that calc
        // gives.
        EXPECT_EQ(number_of(cells[k]), expected[header[k]]) << s.name << " row " << row << " " << header[k];
        // The JSON key is the header up to its first space: "stack_temp [F]" gives stack_temp.
        const std::string key = header[k].substr(0, header[k].find(' '));
        EXPECT_EQ(points[row - 1][key].get<double>(), expected[header[k]]) << s.name << " json " << key;
      }
    }
  }
}

TEST(CommandLineSweep, RangesAreCheckedBeforeAnythingIsComputed) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"--excess-air", "30:10:5"}, 2, "korva: --excess-air 30:10:5: FROM is greater than TO"},
      {{"--stack-temp", "300:900:0"}, 2, "korva: --stack-temp 300:900:0: STEP must be greater than 0"},
      {{"--stack-temp", "300:9OO:50"}, 2, "korva: --stack-temp 300:9OO:50: \"9OO\" is not a number"},
      {{"--excess-air", "10:20"}, 2, "korva: --excess-air 10:20: expected FROM:TO:STEP"},
      {{"--excess-air", "0:1:1e-10"}, 2, "korva: --excess-air 0:1:1e-10: more than 1000000000 points"},
      {{"--excess-air", "0:10:5", "--format", "xls"}, 2, "korva: --format: xls not in {csv,json,jsonl}"},
      {{"--excess-air", "0:10:5", "--gases", "NONE.DTA"}, 1,
       "korva: NONE.DTA: cannot open: No such file or directory"},
      {{"--o2", "2:4:1", "--excess-air", "0:10:5"}, 2,
       "korva: --excess-air and --o2: the excess air follows from the O2, sweep one of them"},
      {{"--o2", "2:25:1"}, 1,
       "korva: --o2 2:25:1: Flue gas O2 must be at least 0 and below 20.99 % dry: the O2 of the "
       "combustion gas itself, reached only with unlimited excess air."},
      // So much air that no heat is left: refused, not printed as an efficiency.
      {{"--excess-air", "1e6:1e6:1"}, 1,
       "korva: --excess-air 1e6:1e6:1: The losses, 97202.9 % of the HHV, take all the heat the "
       "fuel releases at the stack temperature given and 1000000 % excess air: the case is "
       "inconsistent. Check the stack temperature and the excess air."},
  };
  // Every fault is reported before any output, so stdout stays empty, including for the three
  // status 1 faults. 0:1:1e-10 would give 1e10 + 1 points, past the limit.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"sweep", "GAS.HTR"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = f.run(args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
    EXPECT_EQ(r.out, "") << c.args[0];
  }
  // A missing case file gives status 1, not a usage fault.
  const CliRun no_file = f.run({"sweep", "NONE.HTR", "--excess-air", "0:10:5"});
  EXPECT_EQ(no_file.status, 1);
  EXPECT_EQ(no_file.err, "korva: NONE.HTR: cannot open: No such file or directory\n");
}

// A range the calculation cannot take at one end is refused before any row:
// each end is checked as the case would be.
TEST(CommandLineSweep, ARangeEndTheCaseCannotTakeIsRefusedBeforeAnyRow) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  // The points are 100, 5e307 and 1e308; the far end, 1e308, is checked as a stack temperature and
  // refused before any row.
  const CliRun r = f.run({"sweep", "GAS.HTR", "--format", "json", "--excess-air", "0:10:10",
                          "--stack-temp", "100:1e308:5e307"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "korva: --stack-temp 100:1e308:5e307: A stack temperature of 1e+308 F is impossible: "
            "it must lie above absolute zero (-459.67 F) and at most 5840 F, where the loss "
            "formulas end.\n");
  EXPECT_EQ(r.out, "");
}

// The water dew point always; the acid dew point where the fuel holds sulfur.
TEST(CommandLineSweep, DewPointColumnsFollowTheFuel) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  f.put("COAL.HTR", stored_coal_case(1));
  const auto gas = cells_of(lines_of(f.run({"sweep", "GAS.HTR"}).out)[0]);
  // The coal sweep runs at 300 and 400 F, and its first row, at 300 F, is where the dew points are
  // compared.
  const auto coal = lines_of(f.run({"sweep", "COAL.HTR", "--stack-temp", "300:400:100"}).out);
  EXPECT_EQ(gas.back(), "water_dew_point [F]");
  const auto header = cells_of(coal[0]);
  ASSERT_GE(header.size(), 2u);
  EXPECT_EQ(header[header.size() - 2], "water_dew_point [F]");
  EXPECT_EQ(header.back(), "acid_dew_point [F]");
  // Sulfuric acid condenses well above water.
  const auto row = cells_of(coal[1]);
  // The acid dew point must exceed the water dew point by more than 100 F.
  EXPECT_GT(number_of(row.back()), number_of(row[row.size() - 2]) + 100);
}

TEST(CommandLineSweep, AnOptionLeftOutKeepsTheCasesValue) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  // Only the stack temperature is swept (500, 600 and 700), so each row keeps the stored excess
  // air of 15.
  const auto lines = lines_of(f.run({"sweep", "GAS.HTR", "--stack-temp", "500:700:100"}).out);
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(cells_of(lines[i])[0], "15");
  EXPECT_EQ(cells_of(lines[3])[1], "700");
}

TEST(SweepAxisText, ParsedWithTheDecimalsItWasWrittenWith) {
  std::string fault;
  const auto a = parse_sweep_axis("0:1:0.1", fault);
  ASSERT_TRUE(a);
  // 0:1:0.1 gives 11 points. Value 3 is exactly 0.3 because it is rounded to the one decimal of
  // the text, whereas 3 * 0.1 is 0.30000000000000004.
  EXPECT_EQ(a->count(), 11);
  EXPECT_EQ(a->value(3), 0.3);
  EXPECT_EQ(a->value(7), 0.7);
  const auto b = parse_sweep_axis("+1.5e1:20:2.5e-1", fault);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->from, 15);
  // The decimals come from the step as written, 2.5e-1 being 0.25; the count is (20 - 15) / 0.25 +
  // 1, which is 21.
  EXPECT_EQ(b->decimals, 2);
  EXPECT_EQ(b->count(), 21);
  // Refused: empty text, four parts, a part that is not a number or is empty, infinite or NaN
  // values, and a space beside a number.
  for (const char* bad : {"", "1:2:3:4", "a:2:1", "1::1", "1:2:inf", "1:2:nan", "1 :2:1"})
    EXPECT_FALSE(parse_sweep_axis(bad, fault)) << bad;
}

// The real program: a subcommand runs without a terminal, with its exit
// status and its streams.
TEST(CommandLineBinary, RunsWithoutATerminal) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  const auto run = [&](const std::string& args) {
    // Runs the built binary through the shell in the case directory, with stdin from /dev/null so
    // that no terminal is attached and stderr merged into the output.
    const std::string command =
        "cd '" + f.dir.path + "' && '" KORVA_BINARY "' " + args + " </dev/null 2>&1";
    const CliRun r = shell_output(command);
    return std::make_pair(r.status, r.out);
  };
  const auto [status, out] = run("sweep GAS.HTR --excess-air 0:100:1 --stack-temp 200:1000:100");
  EXPECT_EQ(status, 0);
  // 0:100:1 gives 101 excess airs and 200:1000:100 gives nine stack temperatures: 909 rows after
  // the header.
  EXPECT_EQ(lines_of(out).size(), 1u + 101 * 9);
  const auto [bad, message] = run("sweep GAS.HTR --excess-air 10:0:1");
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(message, "korva: --excess-air 10:0:1: FROM is greater than TO\n");
}

// A copy of the program without its data directory: the enthalpy method is
// refused in words, the classic method computes as ever.
TEST(CommandLineBinary, EnthalpyMethodWithoutItsDataFile) {
  Files f;
  f.put("GAS.HTR", stored_gas_case());
  TempDir bin;
  // The binary is copied alone into an empty directory and run from there.
  ASSERT_EQ(std::system(("cp '" KORVA_BINARY "' '" + bin.path + "/korva'").c_str()), 0);
  const auto run = [&](const std::string& args) {
    const std::string command =
        "cd '" + f.dir.path + "' && '" + bin.path + "/korva' " + args + " </dev/null 2>&1";
    const CliRun r = shell_output(command);
    return std::make_pair(r.status, r.out);
  };
  const auto [status, out] = run("calc --method enthalpy --format json GAS.HTR");
  EXPECT_EQ(status, 1);
  // Because stdout and stderr are merged, the message comes first, then the empty array of the
  // JSON format.
  EXPECT_EQ(out,
            "korva: GAS.HTR (case \"H-101\"): the enthalpy method needs its data file "
            "ENTHALPY.CSV, which is not in the program's data directory.\n[]\n");
  const auto [sweep_status, sweep_out] =
      run("sweep GAS.HTR --method enthalpy --excess-air 10:20:10");
  EXPECT_EQ(sweep_status, 1);
  EXPECT_EQ(sweep_out.rfind("korva: GAS.HTR (case \"H-101\"): the enthalpy method needs", 0), 0u)
      << sweep_out;
  // The classic method needs no data file and still computes.
  EXPECT_EQ(run("calc --format csv GAS.HTR").first, 0);
}

}  // namespace
}  // namespace korva

// ---- scripting: cases from JSON, gas tables, pipelines

namespace korva {
namespace {

using namespace korva::testing;
using Json = nlohmann::json;

// The shipped examples; every ExampleDir copies each of the four named case files.
const std::string kExamples = KORVA_TEST_DIR "/../examples";
const char* const kExampleNames[] = {"H101", "COAL", "OIL", "FLUEO2"};

// A temporary directory holding a copy of every example case. run calls run_command_line in the
// process, with that directory as the working directory and input as standard input, and collects
// the status and both streams.
struct ExampleDir {
  TempDir dir;
  ExampleDir() {
    for (const char* name : kExampleNames) {
      const std::string file = std::string(name) + ".HTR";
      write_file(path(file), read_file(kExamples + "/" + file));
    }
  }
  std::string path(const std::string& name) const { return dir.path + "/" + name; }
  CliRun run(const std::vector<std::string>& args, const std::string& input = "") const {
    std::ostringstream out, err;
    std::istringstream in(input);
    const int status = run_command_line(args, out, err, dir.path, in);
    return {status, out.str(), err.str()};
  }
};

// The text up to the first newline, or all of it when there is none.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The text of a case file with its last two lines (the gas names and the
// analyser line) left out: a file written before the names were kept.
std::string without_names(const std::string& text) {
  // Uses the same step back as run_line_start, taken twice, to keep the text up to the break
  // before the second-last line.
  const std::string without_analyser = text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);
  return without_analyser.substr(0, without_analyser.rfind("\r\n", without_analyser.size() - 3) + 2);
}

// Every fault the command line refuses, and runs it must not refuse: exit
// status and the first line on standard error.
TEST(CommandLineScripting, EachCommandLineGivesItsStatusAndMessage) {
  ExampleDir d;
  const GasTable builtin = builtin_gas_table();
  // The built-in table, saved in the top directory, is the table named KORVA3.DTA in the messages
  // for cases kept there.
  save_gas_database(builtin, d.path("KORVA3.DTA"));
  // A user gas 22 in the table beside a case, and another gas 22 elsewhere.
  GasTable mine = builtin;
  // gas_count 22 adds a gas 22 that has the properties of gas 1 under a name of its own.
  mine.gas_count = 22;
  mine.gas_name[22] = "MY GAS";
  mine.gas_formula[22] = "CH4";
  mine.prop[22] = builtin.prop[1];
  std::filesystem::create_directories(d.path("sub"));
  std::filesystem::create_directories(d.path("other"));
  // sub/USER.HTR finds this table beside it, while other/ holds the same gas 22 under another name
  // to produce the name mismatch.
  save_gas_database(mine, d.path("sub/KORVA3.DTA"));
  GasTable other = mine;
  other.gas_name[22] = "BUTADIENE";
  save_gas_database(other, d.path("other/KORVA3.DTA"));
  CaseRecord half = gas_case({{1, 50}, {22, 50}});
  half.heater_title = "H-9";
  const std::string user_case = case_file_text(half, CaseResults{}, mine);
  write_file(d.path("sub/USER.HTR"), user_case);
  // Without the gas names, the file cannot tell what its gas 22 is, so it is checked against the
  // 21-gas table of the top directory.
  write_file(d.path("OLDUSER.HTR"), without_names(user_case));

  const std::string h101 = read_file(d.path("H101.HTR"));
  write_file(d.path("JUNK.HTR"), h101 + "junk\r\n");
  std::string abc = h101;
  // Overwrites the "21" of the gas count line with ten letters.
  abc.replace(abc.find("\r\n21\r\n") + 2, 2, "ABCDEFGHIJ");
  write_file(d.path("ABC.HTR"), abc);
  std::string esc = h101;
  // Puts a terminal escape sequence at the start of the heat-liberated line; the message must
  // print it escaped, as \x1b and \x07.
  esc.replace(esc.find("\r\n85,") + 2, 2, "\x1b]0;owned\a");
  write_file(d.path("ESC.HTR"), esc);
  std::string unit = h101;
  // The empty quoted air flow unit becomes "x".
  unit.replace(unit.find(",\"\"\r\n"), 3, ",\"x\"");
  write_file(d.path("UNIT.HTR"), unit);
  // A UTF-8 file name must compute like any other.
  write_file(d.path("K\xc3\xa4se.HTR"), h101);

  const std::string h101_json = d.run({"convert", "H101.HTR"}).out;
  write_file(d.path("H101.json"), h101_json);
  // Edits the first match of from in the JSON that convert wrote. The match depends on its exact
  // indentation, and a miss fails the test and writes the JSON unchanged.
  const auto edited = [&](const std::string& name, const std::string& from, const std::string& to) {
    std::string text = h101_json;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    write_file(d.path(name), text);
  };
  edited("BADKEY.json", "\"excess_air\"", "\"exces_air\"");
  // The 600 F stack temperature is given in C.
  edited("BADUNIT.json", "\"value\": 600,\n      \"unit\": \"F\"", "\"value\": 600,\n      \"unit\": \"C\"");
  // The relative humidity of 60 % is raised to 150 %.
  edited("RANGE.json", "\"value\": 60,\n      \"unit\": \"%\"", "\"value\": 150,\n      \"unit\": \"%\"");
  // A missing colon makes the file no longer JSON.
  edited("NOTJSON.json", "\"project\": {", "\"project\" {");
  write_file(d.path("BAD.DTA"), "21\r\n\"METHANE\"\r\n\"CH4\"\r\nlots\r\n");

  // input is text given as standard input, read when the file name is "-".
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;  // the first line on stderr; empty for none
    std::string input = "";
  } cases[] = {
      {{"calc", "H101.HTR", "COAL.HTR", "OIL.HTR", "FLUEO2.HTR"}, 0, ""},
      {{"calc", "--format", "csv", "K\xc3\xa4se.HTR"}, 0, ""},
      // The gas table beside the case; another given with --gases.
      {{"calc", "sub/USER.HTR"}, 0, ""},
      {{"calc", "-v", "sub/USER.HTR", "H101.HTR"}, 0,
       "korva: sub/USER.HTR: gases of sub/KORVA3.DTA (beside the case file)"},
      {{"calc", "--gases", "KORVA3.DTA", "sub/USER.HTR"}, 1,
       "korva: sub/USER.HTR: gas 22 \"MY GAS\" (50 volume %) is beyond the gas table, which holds "
       "21 gases (gas table: KORVA3.DTA)"},
      {{"calc", "--gases", "other/KORVA3.DTA", "sub/USER.HTR"}, 1,
       "korva: sub/USER.HTR: gas 22 is \"MY GAS\" in the case but \"BUTADIENE\" in the gas table "
       "(gas table: other/KORVA3.DTA)"},
      {{"calc", "OLDUSER.HTR"}, 1,
       "korva: OLDUSER.HTR: gas 22 (50 volume %) is beyond the gas table, which holds 21 gases "
       "(gas table: KORVA3.DTA)"},
      {{"calc", "--format", "csv", "H101.HTR", "sub/USER.HTR"}, 1,
       "korva: sub/USER.HTR (case \"H-9\"): its gas table has other gases than the first case's, "
       "which head the CSV columns (--gases names one table for all)"},
      // Damaged files, quoted as read.
      {{"calc", "JUNK.HTR"}, 1, "korva: JUNK.HTR line 47: text after the last line of a case file"},
      {{"calc", "ABC.HTR"}, 1, "korva: ABC.HTR line 7: \"ABCDEFGHIJ\" is not a number (gas count)"},
      {{"calc", "ESC.HTR"}, 1,
       "korva: ESC.HTR line 32: \"\\x1b]0;owned\\x07\" is not a number (heat liberated)"},
      {{"calc", "UNIT.HTR"}, 1, "korva: UNIT.HTR line 33: air flow unit \"x\" is not 1, 2 or 3"},
      {{"calc", "a\x1b[2Jb.HTR", "H101.HTR"}, 1,
       "korva: a\\x1b[2Jb.HTR: cannot open: No such file or directory"},
      // JSON cases.
      {{"calc", "H101.json", "--format", "jsonl"}, 0, ""},
      {{"calc", "BADKEY.json"}, 1, "korva: BADKEY.json: heater.exces_air: not a key of heater"},
      {{"calc", "BADUNIT.json"}, 1, "korva: BADUNIT.json: heater.stack_temp: unit \"C\" is not \"F\""},
      {{"calc", "RANGE.json"}, 1, "korva: RANGE.json: air.relative_humidity: 150 % is above 100 %"},
      {{"calc", "NOTJSON.json"}, 1,
       "korva: NOTJSON.json line 2: not JSON: syntax error while parsing object separator - "
       "unexpected '{'; expected ':'"},
      {{"calc", "--format", "csv", "-"}, 0, "", h101_json},
      {{"calc", "-"}, 1, "korva: - line 1: not JSON: syntax error while parsing object key - unexpected end of input; expected string literal", "{"},
      {{"calc", "--digits", "3", "H101.HTR"}, 2,
       "korva: --digits: the text report has its own formats; give --format json, jsonl or csv"},
      {{"calc", "--digits", "0", "--format", "csv", "H101.HTR"}, 2,
       "korva: --digits: Value 0 not in range 1 to 17"},
      {{"calc"}, 2, "korva: FILE is required"},
      // Sweeps.
      {{"sweep", "H101.json", "--excess-air", "10:20:10", "--format", "jsonl"}, 0, ""},
      {{"sweep", "COAL.HTR", "--stack-temp", "300:400:50", "--digits", "4"}, 0, ""},
      {{"sweep", "H101.HTR", "OIL.HTR"}, 2,
       "korva: FILE: At Most 1 required but received 2"},
      {{"sweep", "sub/USER.HTR", "--gases", "KORVA3.DTA"}, 1,
       "korva: sub/USER.HTR: gas 22 \"MY GAS\" (50 volume %) is beyond the gas table, which holds "
       "21 gases (gas table: KORVA3.DTA)"},
      // New cases, conversions and the gas table.
      {{"new", "--fuel", "coal"}, 2, "korva: --fuel: coal not in {gas,solid}"},
      {{"new", "--mode", "6"}, 2, "korva: --mode: Value 6 not in range 0 to 5"},
      {{"new", "--fuel", "solid", "--mode", "4"}, 0, ""},
      {{"convert", "H101.HTR", "--to", "xml"}, 2, "korva: --to: xml not in {json,htr}"},
      {{"convert", "MISSING.HTR"}, 1, "korva: MISSING.HTR: cannot open: No such file or directory"},
      {{"convert", "OLDUSER.HTR"}, 1,
       "korva: OLDUSER.HTR: gas 22 (50 volume %) is beyond the gas table, which holds 21 gases "
       "(gas table: KORVA3.DTA)"},
      {{"convert", "OLDUSER.HTR", "--gases", "sub/KORVA3.DTA"}, 0, ""},
      {{"gases", "--format", "jsonl"}, 0, ""},
      {{"gases", "--gases", "BAD.DTA"}, 1, "korva: BAD.DTA line 4: not a number"},
      {{"completion", "zsh"}, 2, "korva: SHELL: zsh not in {bash}"},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& a : c.args) name += a + " ";
    const CliRun r = d.run(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << name << "\n" << r.err;
    EXPECT_EQ(first_line(r.err), c.message) << name;
    // A usage fault must leave stdout empty.
    if (c.status == kExitUsage) {
      EXPECT_EQ(r.out, "") << name;
    }
  }
}

// A case written by `korva new` computes as the same case entered through
// the screens with every default taken and stored.
TEST(CommandLineScripting, NewCaseComputesAsTheScreensDefaults) {
  const Key esc = kEscKey;
  const struct {
    const char* name;
    std::vector<std::string> new_args;
    std::vector<Key> keys;  // from the main menu to the last result window
  } cases[] = {
      {"gas mode 1", {"new", "--mode", "1"}, {'f', 'h', 'g', esc, esc, esc, 'k', 'k', 'k', 'k'}},
      {"coal mode 4", {"new", "--fuel", "solid", "--mode", "4"},
       {'f', 'a', 's', esc, esc, esc, 'k', 'k', 'k', 'k'}},
      {"gas mode 5", {"new", "--mode", "5"}, {'f', 'm', 'g', esc, esc, esc, 'k', 'k', 'k', 'k'}},
      {"coal combustion", {"new", "--fuel", "solid"}, {'l', esc, esc, 'k', 'k', 'k'}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    init_menus(t.p);
    t.console.push_keys(c.keys);
    // Stores the case as CASE, then Esc leaves the main menu.
    t.console.push_keys({'s', esc});
    t.console.type("CASE");
    t.console.push_keys({kEnterKey, esc});
    main_menu(t.p);
    ASSERT_EQ(t.console.pending(), 0u) << c.name;
    // korva new writes the case as JSON to stdout, saved here as NEW.json.
    const CliRun made = korva_cli(c.new_args, t.dir.path);
    ASSERT_EQ(made.status, 0) << made.err;
    write_file(t.file("NEW.json"), made.out);
    for (const char* format : {"json", "text"}) {
      const CliRun screens = korva_cli({"calc", "--format", format, "CASE.HTR"}, t.dir.path);
      const CliRun json = korva_cli({"calc", "--format", format, "NEW.json"}, t.dir.path);
      ASSERT_EQ(json.status, 0) << c.name << json.err;
      if (std::string(format) == "json") {
        Json a = Json::parse(screens.out), b = Json::parse(json.out);
        // The two file names differ, so the file keys are dropped before comparing.
        a[0].erase("file");
        b[0].erase("file");
        EXPECT_EQ(a, b) << c.name;
      } else {
        EXPECT_EQ(screens.out, json.out) << c.name;
      }
    }
  }
}

// Every example converted to JSON and back is the same file byte for byte,
// and its JSON converted to a case file and back the same JSON; through
// standard input too.
TEST(CommandLineScripting, ConvertIsLosslessBothWaysForEveryExample) {
  ExampleDir d;
  for (const char* name : kExampleNames) {
    const std::string htr_name = std::string(name) + ".HTR";
    const std::string htr = read_file(d.path(htr_name));
    const CliRun json = d.run({"convert", htr_name});
    ASSERT_EQ(json.status, 0) << name << json.err;
    // convert turns a case file into one JSON object, not an array.
    EXPECT_TRUE(Json::parse(json.out).is_object()) << name;
    // "-" reads the JSON from standard input and writes a case file.
    const CliRun back = d.run({"convert", "-"}, json.out);
    ASSERT_EQ(back.status, 0) << name << back.err;
    EXPECT_EQ(back.out, htr) << name;
    const CliRun again = d.run({"convert", "-", "--to", "json"}, back.out);
    EXPECT_EQ(again.out, json.out) << name;
    // A case file given on stdin and converted to its own format comes back unchanged.
    EXPECT_EQ(d.run({"convert", "-", "--to", "htr"}, htr).out, htr) << name;
    // The JSON computes as the case file does.
    write_file(d.path("X.json"), json.out);
    Json from_htr = Json::parse(d.run({"calc", "--format", "json", htr_name}).out);
    Json from_json = Json::parse(d.run({"calc", "--format", "json", "X.json"}).out);
    from_htr[0].erase("file");
    from_json[0].erase("file");
    // The results must match apart from the file key.
    EXPECT_EQ(from_htr, from_json) << name;
  }
}

// File names are UTF-8 bytes in JSON and CSV, so that rows join back to
// their files; a name that is not UTF-8 still gives valid JSON.
TEST(CommandLineScripting, FileNamesAreUtf8InJsonAndCsv) {
  ExampleDir d;
  const std::string h101 = read_file(d.path("H101.HTR"));
  const std::string utf8 = "K\xc3\xa4se \xe2\x84\x96 1.HTR", latin1 = "K\xe4se.HTR";
  write_file(d.path(utf8), h101);
  write_file(d.path(latin1), h101);
  const CliRun json = d.run({"calc", "--format", "json", utf8, latin1});
  ASSERT_EQ(json.status, 0) << json.err;
  const Json j = Json::parse(json.out);
  EXPECT_EQ(j[0]["file"], utf8);
  // The Latin-1 byte 0xE4 is not valid UTF-8, so it is replaced by the UTF-8 replacement
  // character.
  EXPECT_EQ(j[1]["file"], "K\xef\xbf\xbdse.HTR");
  const auto rows = lines_of(d.run({"calc", "--format", "csv", utf8}).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(cells_of(rows[1])[0], utf8);
  const CliRun sweep = d.run({"sweep", utf8, "--format", "json"});
  EXPECT_EQ(Json::parse(sweep.out)["file"], utf8);
}

// The gas table as listed holds the published properties of the core gases.
TEST(CommandLineScripting, GasesListTheTable) {
  ExampleDir d;
  const CliRun csv = d.run({"gases", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = lines_of(csv.out);
  // The 21 core gases from published physical-constant tables (atomic
  // weights, gas-processing engineering data, stoichiometry from the formula).
  std::ifstream ref(KORVA_TEST_DIR "/support/core-gases.csv");
  std::vector<std::string> want;
  for (std::string line; std::getline(ref, line);) want.push_back(line);
  // An empty reference would pass every row check, so its absence fails first.
  ASSERT_FALSE(want.empty()) << "no reference table";
  ASSERT_EQ(rows.size(), want.size());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto got = cells_of(rows[i]), ref_cells = cells_of(want[i]);
    ASSERT_EQ(got.size(), ref_cells.size()) << i;
    // The first three columns compare as text; the rest compare as numbers, so their formatting
    // may differ from the reference.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(got[k], ref_cells[k]) << i;
    for (std::size_t k = 3; k < got.size(); ++k)
      EXPECT_EQ(number_of(got[k]), number_of(ref_cells[k])) << rows[0] << " row " << i << " col " << k;
  }
  const Json j = Json::parse(d.run({"gases", "--format", "json"}).out);
  ASSERT_EQ(j.size(), 21u);
  EXPECT_EQ(j[0]["name"], "METHANE");
  EXPECT_EQ(j[0]["lhv"]["unit"], "BTU/SCF");
  const std::string text = d.run({"gases"}).out;
  // The text listing starts with a count line.
  EXPECT_EQ(first_line(text), "Gases of the built-in table: 21");
}

// One check of a case before anything is printed, for a stored value and
// for the ends of a sweep's ranges alike. The messages are the check's own.
TEST(CommandLineScripting, RangesAreCheckedBeforeAnyOutput) {
  const GasTable g = builtin_gas_table();
  CaseRecord base = stored_gas_case(1);
  apply_comb_air_defaults(base);
  const struct {
    const char* option;
    const char* range;
    // Points to the member that takes the range's first value; bad is that value, either -50 or
    // absolute zero itself, -459.67.
    double CaseRecord::*member;
    double bad;
  } cases[] = {{"--excess-air", "-50:10:5", &CaseRecord::excess_air, -50},
               {"--stack-temp", "-459.67:-400:10", &CaseRecord::stack_temp, -459.67}};
  for (const auto& c : cases) {
    CaseRecord w = base;
    w.*c.member = c.bad;
    // case_fault runs on this record with the combustion-air defaults applied, and its message is
    // the one the command line must print.
    const auto fault = case_fault(w, g, Run::heater);
    ASSERT_TRUE(fault) << c.option;
    Files f;
    f.put("GAS.HTR", stored_gas_case(1));
    for (const char* format : {"csv", "json"}) {
      const CliRun r = f.run({"sweep", "GAS.HTR", c.option, c.range, "--format", format});
      EXPECT_EQ(r.status, 1) << c.option;
      // The sweep's message is the option and its range followed by case_fault's own message.
      EXPECT_EQ(r.err, std::string("korva: ") + c.option + " " + c.range + ": " + fault->message + "\n");
      EXPECT_EQ(r.out, "") << c.option;
    }
    // The same value stored in the case: refused by calc and sweep alike.
    CaseRecord stored = stored_gas_case(1);
    stored.*c.member = c.bad;
    f.put("BAD.HTR", stored);
    // The stored-value message names the field by its quantity's section and key.
    const Quantity& q = quantity(fault->field);
    const std::string message = std::string("korva: BAD.HTR (case \"H-101\"): ") + q.section + "." +
                                q.key + ": " + fault->message + "\n";
    const CliRun calc = f.run({"calc", "--format", "csv", "BAD.HTR"});
    EXPECT_EQ(calc.status, 1);
    EXPECT_EQ(calc.err, message);
    EXPECT_EQ(lines_of(calc.out).size(), 1u);  // the header alone
    const CliRun sweep = f.run({"sweep", "BAD.HTR"});
    EXPECT_EQ(sweep.status, 1);
    EXPECT_EQ(sweep.err, message);
    EXPECT_EQ(sweep.out, "");
  }
}

// The generated completion offers every subcommand and every option that
// `--help` lists, and the values of --format.
TEST(CommandLineScripting, BashCompletionKnowsEveryOption) {
  TempDir dir;
  write_file(dir.path + "/korva.bash", bash_completion_script());
  const auto complete = [&](const std::string& words, int cword) {
    // Sources the script, sets the words typed and the index of the word being completed, calls
    // _korva and prints COMPREPLY on one line.
    const std::string command = "bash -c 'source \"" + dir.path + "/korva.bash\"; COMP_WORDS=(" +
                                words + "); COMP_CWORD=" + std::to_string(cword) +
                                "; _korva; echo \"${COMPREPLY[*]}\"' 2>&1";
    return first_line(shell_output(command).out);
  };
  // Completing the first word after korva offers the six subcommands and the two global options;
  // completing after --format offers its four values, and the prefix j narrows them to two.
  EXPECT_EQ(complete("korva \"\"", 1), "calc sweep new convert gases completion --help --version");
  EXPECT_EQ(complete("korva calc --format \"\"", 3), "text json jsonl csv");
  EXPECT_EQ(complete("korva sweep X.HTR --format j", 4), "json jsonl");
  for (const char* sub : {"calc", "sweep", "new", "convert", "gases", "completion"}) {
    // The spaces around the offered words let " --format " match only a whole option name.
    const std::string offered = " " + complete(std::string("korva ") + sub + " -", 2) + " ";
    const CliRun help = korva_cli({sub, "--help"}, dir.path);
    std::istringstream lines(help.out);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
      const auto dash = line.find_first_not_of(' ');
      // Only help lines whose first nonblank character is a dash list options.
      if (dash == std::string::npos || line.compare(dash, 1, "-") != 0) continue;
      // "  -v,--verbose  ..." and "  --format TEXT ...": each name before the help text.
      std::istringstream names(line.substr(dash, line.find(' ', dash) - dash));
      for (std::string name; std::getline(names, name, ',');) {
        EXPECT_NE(offered.find(" " + name + " "), std::string::npos) << sub << " " << name;
        ++options;
      }
    }
    // Each subcommand must yield at least one option, so a help text this parser cannot read
    // fails.
    EXPECT_GT(options, 0) << sub;
  }
}

// The real program in a pipeline: a reader that stops early ends it at
// once, quietly (or, where SIGPIPE is ignored, with the write refused); a
// full disk is an error, for calc and sweep alike.
TEST(CommandLineBinary, ClosedPipeAndFullDisk) {
  ExampleDir d;
  std::string many;
  // 300 copies of one case, and a sweep of 100001 by 601 points, give far more output than the 100
  // bytes head takes.
  for (int i = 0; i < 300; ++i) many += " H101.HTR";
  struct Ran {
    std::string out, err;
    int status;
  };
  const auto run = [&](const std::string& command) {
    // The braces send korva's streams to files and its status to status.txt, so the script itself
    // ends with status 0.
    write_file(d.path("run.sh"), "cd '" + d.dir.path + "'\n{ " + command +
                                     "; } >out.txt 2>err.txt\necho $? >status.txt\n");
    // bash itself must succeed; korva's status is read from status.txt.
    EXPECT_EQ(std::system(("bash '" + d.path("run.sh") + "'").c_str()), 0);
    return Ran{read_file(d.path("out.txt")), read_file(d.path("err.txt")),
               std::atoi(read_file(d.path("status.txt")).c_str())};
  };
  const std::string korva = "'" KORVA_BINARY "'";
  const std::string big_sweep = " sweep H101.HTR --excess-air 0:100:0.001 --stack-temp 300:900:1";
  for (const std::string& args : {" calc" + many, " calc --format csv" + many, big_sweep,
                                   big_sweep + " --format json"}) {
    // The status of korva, not of head.
    const Ran quiet = run("set -o pipefail; " + korva + args + " | head -c 100");
    EXPECT_EQ(quiet.out.size(), 100u) << args;
    EXPECT_EQ(quiet.status, 128 + SIGPIPE) << args;
    EXPECT_EQ(quiet.err, "") << args;
    // With SIGPIPE ignored, the write fails instead, which is reported as status 1 with a message.
    const Ran ignored = run("trap '' PIPE; set -o pipefail; " + korva + args + " | head -c 100");
    EXPECT_EQ(ignored.status, 1) << args;
    EXPECT_EQ(ignored.err, "korva: cannot write the output\n") << args;
    // /dev/full, where it exists, refuses every write as a full disk.
    if (!std::filesystem::exists("/dev/full")) continue;
    const Ran full = run(korva + args + " >/dev/full");
    EXPECT_EQ(full.status, 1) << args;
    EXPECT_EQ(full.err, "korva: cannot write the output\n") << args;
  }
}

}  // namespace
}  // namespace korva
