#include "files/case_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

#include "../support/cases.h"
#include "base/errors.h"
#include "files/report_pages.h"

namespace korva {
namespace {

using testing::gas_table_with;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CaseNumberText, ShortestTextOfAtMost16Digits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2, "-2"},
      {100, "100"},
      {32767, "32767"},
      {83.19, "83.19"},
      {0.1, "0.1"},
      {-0.25, "-0.25"},
      {1e-5, "0.00001"},
      {1.5e-6, "1.5E-06"},
      {1e15, "1000000000000000"},
      {1234567890123456, "1234567890123456"},
      {1e16, "1E+16"},
      {12345678901234567.0, "1.234567890123457E+16"},
      {0.1 + 0.2, "0.3"},  // needs 17 digits: rounded to 16
      {1.0 / 3, "0.3333333333333333"},
      {1e300, "1E+300"},
      {-1.5e-300, "-1.5E-300"},
      {5e-324, "5E-324"},
      {DBL_MAX, "1.797693134862315E+308"},  // cut, not rounded past the largest double
  };
  for (const auto& c : cases) EXPECT_EQ(case_number_text(c.value), c.text) << c.value;
  EXPECT_THROW(case_number_text(NAN), ProgramError);
  EXPECT_THROW(case_number_text(-INFINITY), ProgramError);
}

// A case with the results a file holds beside it.
struct CaseAndResults {
  CaseRecord c;
  CaseResults r;
};
using NumberSlot = double& (*)(CaseAndResults&);

// Every number the file stores, listed here independently of the writer: the
// entries, then the results of the last run it keeps.
const std::vector<NumberSlot> kStoredNumbers = {
    [](CaseAndResults& x) -> double& { return x.c.wt_carbon; },
    [](CaseAndResults& x) -> double& { return x.c.wt_hydrogen; },
    [](CaseAndResults& x) -> double& { return x.c.wt_oxygen; },
    [](CaseAndResults& x) -> double& { return x.c.wt_nitrogen; },
    [](CaseAndResults& x) -> double& { return x.c.wt_sulfur; },
    [](CaseAndResults& x) -> double& { return x.c.wt_water; },
    [](CaseAndResults& x) -> double& { return x.c.wt_ash; },
    [](CaseAndResults& x) -> double& { return x.c.fuel_hhv; },
    [](CaseAndResults& x) -> double& { return x.c.fly_ash_pct; },
    [](CaseAndResults& x) -> double& { return x.c.fuel_temp; },
    [](CaseAndResults& x) -> double& { return x.c.fuel_cp; },
    [](CaseAndResults& x) -> double& { return x.c.heat_liberated; },
    [](CaseAndResults& x) -> double& { return x.c.heat_absorbed; },
    [](CaseAndResults& x) -> double& { return x.c.stack_temp; },
    [](CaseAndResults& x) -> double& { return x.c.air_flow; },
    [](CaseAndResults& x) -> double& { return x.c.fuel_flow; },
    [](CaseAndResults& x) -> double& { return x.c.excess_air; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_total; },
    [](CaseAndResults& x) -> double& { return x.r.heater.prev_loss_sum; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_dry_gas; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_air_h2o; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_fuel_h2o_sens; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_fuel_h2o; },
    [](CaseAndResults& x) -> double& { return x.r.flue.h2o_air_mol; },
    [](CaseAndResults& x) -> double& { return x.r.flue.h2o_fuel_mol; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_pct_lhv; },
    [](CaseAndResults& x) -> double& { return x.r.heater.loss_pct_hhv; },
    [](CaseAndResults& x) -> double& { return x.r.heater.efficiency_lhv; },
    [](CaseAndResults& x) -> double& { return x.c.heater_efficiency; },
    [](CaseAndResults& x) -> double& { return x.c.flue_o2_pct; },
};
// The stored texts with the widths of their fields, to which loading cuts them.
const std::vector<std::pair<std::string CaseRecord::*, std::size_t>> kStoredTexts = {
    {&CaseRecord::company, 25},       {&CaseRecord::engineer, 25},
    {&CaseRecord::project_title, 25}, {&CaseRecord::heater_title, 25},
    {&CaseRecord::fuel_title, 25},    {&CaseRecord::case_date, 10},
};

TEST(CaseFile, RoundTripsEveryStoredFieldExactly) {
  const std::vector<double> values = {
      -273.15, 1e-300, 5e-324, 1e300, 123456789, 0.1, 1.0 / 3, -2.5e-7, 1234567890123456,
      99.99999999999999, 14.7, 6.02214076e23, -1e16, 0, 2.2250738585072e-308};  // all exact in 16 digits
  const std::vector<std::string> texts = {
      "", "ABCDEFGHIJKLMNOPQRSTUVWXY", "A, B", "  leading", "trailing  ", "\xB0" "F 100%",
      "'single'", "1.5"};
  const FlowUnit air_units[] = {FlowUnit::unset, FlowUnit::scfm, FlowUnit::acfm, FlowUnit::lb_hr};
  const FlowUnit fuel_units[] = {FlowUnit::unset, FlowUnit::scfm, FlowUnit::lb_hr};
  const FuelKind kinds[] = {FuelKind::unset, FuelKind::gas, FuelKind::solid};
  const O2Basis bases[] = {O2Basis::unset, O2Basis::dry, O2Basis::wet};
  const HeaterMode modes[] = {HeaterMode::none,     HeaterMode::efficiency, HeaterMode::excess_air,
                              HeaterMode::fuel_flow, HeaterMode::air_flow,   HeaterMode::flue_o2};
  for (std::size_t turn = 0; turn < values.size(); ++turn) {
    CaseAndResults x;
    CaseRecord& c = x.c;
    std::size_t k = turn;
    auto next_value = [&] { return values[k++ % values.size()]; };
    for (int i = 1; i <= kMaxGases; ++i) c.fuel_vol_pct[i] = next_value();
    for (auto slot : kStoredNumbers) slot(x) = next_value();
    for (std::size_t t = 0; t < kStoredTexts.size(); ++t) {
      const auto [member, width] = kStoredTexts[t];
      c.*member = texts[(t + turn) % texts.size()].substr(0, width);
    }
    c.fuel_kind = kinds[turn % 3];
    c.flue_o2_basis = bases[turn % 3];
    c.air_flow_unit = air_units[turn % 4];
    x.r.heater.fuel_flow_unit = fuel_units[(turn + 1) % 3];
    c.heater_mode = modes[turn % 6];
    c.loss_method = turn % 2 ? LossMethod::enthalpy : LossMethod::classic;
    for (int i = 1; i <= 4; ++i) c.air_vol_pct[i] = next_value();
    c.air_temp = next_value();
    c.air_rel_humidity = next_value();
    c.air_pressure = next_value();

    const int gas_count = turn % 2 ? kMaxGases : 21;
    const GasTable table = gas_table_with(gas_count);
    const std::string text = case_file_text(c, x.r, table);
    const StoredCase stored = parse_case_file(text, "T.HTR");
    EXPECT_EQ(stored.gas_count, gas_count);

    // Loaded over a case with other values in every field.
    CaseAndResults back;
    back.c.air_temp = 77;
    back.c.heater_mode = HeaterMode::fuel_flow;
    back.r.flue.mol[2] = 5;
    back.c.company = "old";
    for (auto& v : back.c.fuel_vol_pct) v = 42;
    apply_stored_case(stored, back.c, back.r, gas_count);
    for (int i = 1; i <= gas_count; ++i)
      EXPECT_TRUE(same_bits(back.c.fuel_vol_pct[i], c.fuel_vol_pct[i])) << "gas " << i;
    for (std::size_t m = 0; m < kStoredNumbers.size(); ++m)
      EXPECT_TRUE(same_bits(kStoredNumbers[m](back), kStoredNumbers[m](x)))
          << "number field " << m << " turn " << turn;
    for (auto [member, width] : kStoredTexts) EXPECT_EQ(back.c.*member, c.*member);
    EXPECT_EQ(back.c.fuel_kind, c.fuel_kind);
    EXPECT_EQ(back.c.flue_o2_basis, c.flue_o2_basis);
    EXPECT_EQ(back.c.air_flow_unit, c.air_flow_unit);
    EXPECT_EQ(back.r.heater.fuel_flow_unit, x.r.heater.fuel_flow_unit);
    EXPECT_EQ(back.c.loss_method, c.loss_method);
    // The heater mode and the air are left to the screens; the rest the file
    // does not hold is left alone.
    EXPECT_EQ(back.c.air_temp, 77);
    EXPECT_EQ(back.c.heater_mode, HeaterMode::fuel_flow);
    EXPECT_EQ(back.r.flue.mol[2], 5);
    // With them, read back and written the same.
    apply_stored_run_inputs(stored, back.c);
    EXPECT_EQ(back.c.heater_mode, c.heater_mode);
    EXPECT_TRUE(same_bits(back.c.air_pressure, c.air_pressure));
    EXPECT_EQ(case_file_text(back.c, back.r, table), text);
  }
}

// The run line holds the heater mode and the combustion air. A retrieve
// takes them from a file that holds them, the air only when one was
// entered; files written before the line existed leave them as they were.
TEST(CaseFile, RunLineKeepsHeaterModeAndAirAndMayBeMissing) {
  CaseRecord c;
  c.fuel_kind = FuelKind::gas;
  c.heater_mode = HeaterMode::fuel_flow;
  c.air_vol_pct = {0, 75.5, 13.6, 3.1, 7.8};
  c.air_temp = 212.5;
  c.air_rel_humidity = 0;
  c.air_pressure = 14.2;
  const std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string last = "3,75.5,13.6,3.1,7.8,212.5,0,14.2\r\n\"C\"\r\n\"\"\r\n1,0,0,0,0\r\n";
  ASSERT_EQ(text.substr(text.size() - last.size()), last);

  CaseRecord back;
  apply_stored_run_inputs(parse_case_file(text, "T.HTR"), back);
  EXPECT_EQ(back.heater_mode, HeaterMode::fuel_flow);
  EXPECT_EQ(back.air_vol_pct, c.air_vol_pct);
  EXPECT_EQ(back.air_temp, 212.5);
  EXPECT_EQ(back.air_pressure, 14.2);

  // Stored before any air was entered: the mode is taken, the air kept.
  const std::string old = text.substr(0, text.size() - last.size());
  CaseRecord kept;
  kept.air_temp = 99;
  apply_stored_run_inputs(parse_case_file(old + "4,0,0,0,0,0,0,0\r\n", "T.HTR"), kept);
  EXPECT_EQ(kept.heater_mode, HeaterMode::air_flow);
  EXPECT_EQ(kept.air_temp, 99);

  for (const std::string& ending : {std::string(), std::string("\r\n"), std::string("  \r\n\r\n")}) {
    CaseRecord from_old;
    from_old.heater_mode = HeaterMode::excess_air;
    from_old.air_temp = 99;
    const StoredCase s = parse_case_file(old + ending, "OLD.HTR");
    EXPECT_FALSE(s.holds(AddedLine::run));
    apply_stored_run_inputs(s, from_old);
    EXPECT_EQ(from_old.heater_mode, HeaterMode::excess_air);
    EXPECT_EQ(from_old.air_temp, 99);
  }

  const struct {
    const char* line;
    const char* message;
  } bad[] = {{"7,79,21,0,0,80,0,14.7", "OLD.HTR line 43: heater mode 7 is not between 0 and 5"},
             {"1,79,21,0,0,hot,0,14.7", "OLD.HTR line 43: \"hot\" is not a number (air temperature)"},
             {"1,79,21", "OLD.HTR ends early (line 44) (air carbon dioxide volume %)"}};
  for (const auto& b : bad) {
    std::string message;
    try {
      parse_case_file(old + b.line + "\r\n", "OLD.HTR");
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, b.message) << b.line;
  }
}

// The last line names the gases the composition uses, in position order;
// a line that does not name each of them, or anything after it, is refused
// naming the line.
TEST(CaseFile, LastLineNamesTheGasesUsed) {
  CaseRecord c;
  c.fuel_kind = FuelKind::gas;
  c.fuel_vol_pct[1] = 80;
  c.fuel_vol_pct[3] = 15;
  c.fuel_vol_pct[22] = 5;
  const std::string text = case_file_text(c, CaseResults{}, gas_table_with(22));
  const std::string last = "\"METHANE\",\"PROPANE\",\"USER GAS 22\"\r\n";
  const std::string analyser = "1,0,0,0,0\r\n";  // the line after it
  ASSERT_EQ(text.substr(text.size() - last.size() - analyser.size()), last + analyser);
  const StoredCase s = parse_case_file(text, "T.HTR");
  EXPECT_TRUE(s.holds(AddedLine::gas_names));
  for (int i = 1; i <= kMaxGases; ++i)
    EXPECT_EQ(s.gas_names[i], i == 1 ? "METHANE" : i == 3 ? "PROPANE" : i == 22 ? "USER GAS 22" : "")
        << i;

  const std::string head = text.substr(0, text.size() - last.size() - analyser.size());
  const struct {
    std::string tail;
    const char* message;  // empty: read
  } cases[] = {
      {"\"METHANE\",\"PROPANE\"\r\n",
       "T.HTR line 46: names 2 of the 3 gases of the composition"},
      {last + "\r\n  \r\n", ""},
      {"\"METHANE\",\"PROPANE\",\"USER GAS 22\",\"ETHANE\"\r\n",
       "T.HTR line 46: more gas names than the 3 gases of the composition"},
      {last + analyser + "0\r\n", "T.HTR line 48: text after the last line of a case file"},
      {last + analyser + "\r\n\r\nx", "T.HTR line 50: text after the last line of a case file"},
      // Names may be left empty: matched by position alone.
      {"\"\",\"propane \",\"\"\r\n", ""},
  };
  for (const auto& k : cases) {
    std::string message;
    try {
      parse_case_file(head + k.tail, "T.HTR");
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, k.message) << k.tail;
  }
  // A case of no gas holds one empty name.
  CaseRecord coal;
  coal.fuel_kind = FuelKind::solid;
  const std::string coal_text = case_file_text(coal, CaseResults{}, builtin_gas_table());
  const std::size_t names_end = coal_text.size() - analyser.size();
  EXPECT_EQ(coal_text.substr(names_end - 4, 4), "\"\"\r\n");
  std::string message;
  try {
    parse_case_file(coal_text.substr(0, names_end - 4) + "\"AIR\"\r\n", "C.HTR");
  } catch (const ProgramError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "C.HTR line 45: gas name \"AIR\" for a composition of no gas");
}

// Messages quote what a file holds as it holds it, with bytes that could
// steer a terminal escaped.
TEST(CaseFile, MessagesQuoteTheTextAsRead) {
  const std::string text = case_file_text(CaseRecord{}, CaseResults{}, builtin_gas_table());
  const struct {
    std::string count;
    const char* message;
  } cases[] = {{"ABCDEFGHIJ", "T.HTR line 7: \"ABCDEFGHIJ\" is not a number (gas count)"},
               {"1D400", "T.HTR line 7: \"1D400\" is out of range (gas count)"},
               {"\x1b]0;title\a", "T.HTR line 7: \"\\x1b]0;title\\x07\" is not a number (gas count)"},
               {"\x9b" "31m", "T.HTR line 7: \"\\x9b31m\" is not a number (gas count)"}};
  for (const auto& c : cases) {
    std::string damaged = text;
    damaged.replace(damaged.find("\r\n21\r\n") + 2, 2, c.count);
    std::string message;
    try {
      parse_case_file(damaged, "T.HTR");
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

// A unit or basis code the program does not know is refused, naming the line
// and the field, rather than loaded as a unit nothing can show.
TEST(CaseFile, UnknownUnitCodesAreRefused) {
  const std::string text = case_file_text(CaseRecord{}, CaseResults{}, builtin_gas_table());
  // The air flow unit, the fuel flow unit and the O2 basis are the empty
  // codes of lines 33, 34 and 42, in that order.
  const struct {
    int nth;
    const char* code;
    const char* message;
  } bad[] = {{0, "x", "T.HTR line 33: air flow unit \"x\" is not 1, 2 or 3"},
             {0, "4", "T.HTR line 33: air flow unit \"4\" is not 1, 2 or 3"},
             {1, "2", "T.HTR line 34: fuel flow unit \"2\" is not 1 or 3"},
             {2, "3", "T.HTR line 42: flue gas O2 basis \"3\" is not 1 or 2"}};
  for (const auto& b : bad) {
    std::string damaged = text;
    std::size_t at = damaged.find(",\"\"\r\n");
    for (int k = 0; k < b.nth; ++k) at = damaged.find(",\"\"\r\n", at + 1);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 3, std::string(",\"") + b.code + "\"");
    std::string message;
    try {
      parse_case_file(damaged, "T.HTR");
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, b.message) << b.code;
  }
}

// The loss method is the line before the gas names, "C" or "E"; a retrieve
// takes it, and a file written before it existed loads as classic.
TEST(CaseFile, LossMethodLineIsTakenAndOlderFilesAreClassic) {
  CaseRecord c;
  c.loss_method = LossMethod::enthalpy;
  const std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string last = "\r\n\"E\"\r\n\"\"\r\n1,0,0,0,0\r\n";
  ASSERT_EQ(text.substr(text.size() - last.size()), last);
  const std::string without = text.substr(0, text.size() - last.size() + 2);

  const struct {
    std::string text;
    LossMethod method;
  } files[] = {{text, LossMethod::enthalpy}, {without, LossMethod::classic},
               {without + "\r\n \r\n", LossMethod::classic}};
  for (const auto& f : files) {
    CaseRecord loaded;
    CaseResults results;
    loaded.loss_method = f.method == LossMethod::classic ? LossMethod::enthalpy : LossMethod::classic;
    apply_stored_case(parse_case_file(f.text, "T.HTR"), loaded, results, 21);
    EXPECT_EQ(loaded.loss_method, f.method);
  }

  for (const char* code : {"X", "e", "1", ""}) {
    std::string message;
    try {
      parse_case_file(without + "\"" + code + "\"\r\n", "T.HTR");
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, std::string("T.HTR line 44: loss method \"") + code + "\" is not C or E")
        << code;
  }
}

TEST(CaseFile, DoubleQuoteIsWrittenAsApostrophe) {
  CaseRecord c;
  c.company = "The \"Best\" Co";
  c.fuel_title = "two\r\nlines";
  const std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  EXPECT_EQ(text.substr(0, 17), "\"The 'Best' Co\"\r\n");
  const StoredCase s = parse_case_file(text, "T.HTR");
  EXPECT_EQ(s.values.company, "The 'Best' Co");
  EXPECT_EQ(s.values.fuel_title, "two  lines");
  EXPECT_EQ(s.values.case_date, "");  // the fields after it are still in place
}

TEST(CaseFile, FilesOfTheFirstReleaseLoadAsBefore) {
  // A mode-5 case; the first release wrote the same file without its last five lines.
  CaseRecord c;
  c.company = "ACME";
  c.fuel_kind = FuelKind::solid;
  c.stack_temp = 410;
  c.heater_efficiency = 87.25;
  c.flue_o2_pct = 3.5;
  c.flue_o2_basis = O2Basis::wet;
  const std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string added_lines = "3.5,\"2\"\r\n0,0,0,0,0,0,0,0\r\n\"C\"\r\n\"\"\r\n1,0,0,0,0\r\n";
  ASSERT_EQ(text.substr(text.size() - added_lines.size()), added_lines);
  const std::string first_release = text.substr(0, text.size() - added_lines.size());

  for (const std::string& old : {first_release, first_release + "\r\n  \r\n"}) {
    const StoredCase s = parse_case_file(old, "OLD.HTR");
    EXPECT_EQ(s.values.flue_o2_pct, 0);
    EXPECT_EQ(s.values.flue_o2_basis, O2Basis::unset);
    CaseRecord loaded;
    CaseResults loaded_results;
    loaded.flue_o2_pct = 9;  // from the case before: the file's defaults replace it
    loaded.flue_o2_basis = O2Basis::wet;
    apply_stored_case(s, loaded, loaded_results, 21);
    EXPECT_EQ(loaded.flue_o2_pct, 0);
    EXPECT_EQ(loaded.flue_o2_basis, O2Basis::unset);
    EXPECT_EQ(loaded.company, "ACME");
    EXPECT_EQ(loaded.stack_temp, 410);
    EXPECT_EQ(loaded.heater_efficiency, 87.25);
  }
  const StoredCase now = parse_case_file(text, "NEW.HTR");
  EXPECT_EQ(now.values.flue_o2_pct, 3.5);
  EXPECT_EQ(now.values.flue_o2_basis, O2Basis::wet);
}

// A hand-made file with over-long texts and printer control codes in them:
// every text is cut to its field and blanked where it held control bytes, so
// that the page header keeps its frame and sends no control code.
TEST(CaseFile, LoadedTextsFitTheirFieldsAndTheReportFrame) {
  CaseRecord c;
  std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string company(300, 'X');
  text.replace(0, 2, "\"" + company + "\"");
  text.replace(text.find("\"\"\r\n"), 2, "\"\x1b@\x1b" "E\fENGR\a\"");  // line 2
  text.replace(text.find("\"\"\r\n"), 2, "\"" + std::string(40, 'P') + "\"");
  text.replace(text.find("\"\"\r\n"), 2, "\"12345678901234\"");  // past the heater title
  const auto unit = text.find(",\"\"\r\n");
  text.replace(unit, 3, ",\"12\"");
  const StoredCase s = parse_case_file(text, "LONG.HTR");
  EXPECT_EQ(s.values.company, std::string(25, 'X'));
  EXPECT_EQ(s.values.engineer, " @ E ENGR ");
  EXPECT_EQ(s.values.project_title, std::string(25, 'P'));
  EXPECT_EQ(s.values.heater_title, "12345678901234");
  EXPECT_EQ(s.values.air_flow_unit, FlowUnit::scfm);  // "12" cut to "1"

  CaseRecord loaded;
  CaseResults loaded_results;
  apply_stored_case(s, loaded, loaded_results, 21);
  ReportState r;
  print_page_header(r, loaded);
  EXPECT_EQ(r.stream.find_first_of("\x1b\f\a"), std::string::npos);
  std::size_t start = 0;
  for (int line = 1; line <= 7; ++line) {
    const std::size_t end = r.stream.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string bytes = r.stream.substr(start, end - start);
    EXPECT_EQ(bytes.size(), 79u) << "header line " << line << ": " << bytes;
    start = end + 2;
  }
}

TEST(CaseFile, PercentagesOnlyForTheTablesPositions) {
  CaseRecord c;
  for (int i = 1; i <= kMaxGases; ++i) c.fuel_vol_pct[i] = i;
  const struct {
    int stored, table;
  } cases[] = {{25, 21}, {3, 21}, {21, 30}, {30, 30}};
  for (const auto& k : cases) {
    const StoredCase s = parse_case_file(case_file_text(c, CaseResults{}, gas_table_with(k.stored)), "T.HTR");
    CaseRecord back;
    CaseResults back_results;
    for (auto& v : back.fuel_vol_pct) v = -1;
    apply_stored_case(s, back, back_results, k.table);
    for (int i = 1; i <= kMaxGases; ++i)
      EXPECT_EQ(back.fuel_vol_pct[i], i <= std::min(k.stored, k.table) ? i : 0)
          << k.stored << "/" << k.table << " position " << i;
  }
}

TEST(CaseFile, CannotStoreWhatItCannotReadBack) {
  CaseRecord c;
  CaseResults r;
  for (int count : {0, 31}) {
    StoredCase s = stored_case(c, r, builtin_gas_table());
    s.gas_count = count;
    EXPECT_THROW(case_file_text(s), ProgramError) << count;
  }
  r.heater.loss_total = NAN;
  EXPECT_THROW(case_file_text(c, r, builtin_gas_table()), ProgramError);
}

// Damaged files never crash the reader: they parse to a checked case or
// raise a program error.
TEST(CaseFile, MutatedFilesParseOrFailCleanly) {
  CaseRecord c;
  c.company = "ACME";
  c.fuel_kind = FuelKind::gas;
  for (int i = 1; i <= 21; ++i) c.fuel_vol_pct[i] = i * 1.25;
  c.stack_temp = 650.5;
  const std::string good = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string alphabet = "0123456789.,-+E \"\r\nxD";
  std::mt19937 rng(12345);
  for (int n = 0; n < 3000; ++n) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + rng() % 8); break;
        case 2: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        default: text.resize(at); break;
      }
    }
    try {
      const StoredCase s = parse_case_file(text, "T.HTR");
      EXPECT_GE(s.gas_count, 1);
      EXPECT_LE(s.gas_count, kMaxGases);
      EXPECT_GE(static_cast<int>(s.values.fuel_kind), static_cast<int>(FuelKind::unset));
      EXPECT_LE(static_cast<int>(s.values.fuel_kind), static_cast<int>(FuelKind::solid));
    } catch (const ProgramError& e) {
      EXPECT_NE(std::string(e.what()).find("T.HTR"), std::string::npos) << e.what();
    }
  }
}

TEST(CaseFileName, BadNames) {
  const struct {
    const char* name;
    bool bad;
  } cases[] = {{"CASE1", false}, {"my case", false}, {"a.b", false}, {"", false},
               {"a/b", true},    {"a\\b", true},     {".", true},    {"..", true},
               {"...", true},    {"a*", true},       {"?", true},    {"a\tb", true},
               // typed in code page 437, or as UTF-8: the file system would
               // show either as something else
               {"caf\x82", true}, {"caf\xc3\xa9", true}};
  for (const auto& c : cases)
    EXPECT_EQ(!bad_case_name_reason(c.name).empty(), c.bad) << c.name;
}

// The analyser line, the last: the measured gas (1 O2, 2 CO2), its CO2, the
// CO ppm, the carbon in the fly ash and the setting loss. A retrieve takes
// them; a file written before the line existed blanks them.
TEST(CaseFile, AnalyserLineRoundTripsAndOlderFilesBlankIt) {
  CaseRecord c;
  c.fuel_kind = FuelKind::solid;
  c.heater_mode = HeaterMode::flue_o2;
  c.measured_gas = MeasuredGas::co2;
  c.flue_co2_pct = 13.25;
  c.flue_co_ppm = 150;
  c.carbon_in_ash_pct = 8.5;
  c.setting_loss_pct = 1.75;
  c.fuel_temp = 140;
  const std::string text = case_file_text(c, CaseResults{}, builtin_gas_table());
  const std::string last = "\"\"\r\n2,13.25,150,8.5,1.75\r\n";
  ASSERT_EQ(text.substr(text.size() - last.size()), last);
  const std::string older = text.substr(0, text.size() - last.size() + 4);

  const struct {
    const char* name;
    std::string text;
    CaseRecord want;
  } files[] = {{"with the line", text, c}, {"older", older, CaseRecord{}}};
  for (const auto& f : files) {
    CaseRecord loaded;
    CaseResults results;
    loaded.measured_gas = MeasuredGas::co2;  // from the case before
    loaded.flue_co2_pct = 9;
    loaded.flue_co_ppm = 9;
    loaded.carbon_in_ash_pct = 9;
    loaded.setting_loss_pct = 9;
    apply_stored_case(parse_case_file(f.text, "T.HTR"), loaded, results, 21);
    EXPECT_EQ(loaded.measured_gas, f.want.measured_gas) << f.name;
    EXPECT_EQ(loaded.flue_co2_pct, f.want.flue_co2_pct) << f.name;
    EXPECT_EQ(loaded.flue_co_ppm, f.want.flue_co_ppm) << f.name;
    EXPECT_EQ(loaded.carbon_in_ash_pct, f.want.carbon_in_ash_pct) << f.name;
    EXPECT_EQ(loaded.setting_loss_pct, f.want.setting_loss_pct) << f.name;
  }
  EXPECT_EQ(case_file_text(c, CaseResults{}, builtin_gas_table()),
            [&] {
              CaseRecord back;
              CaseResults r;
              apply_stored_case(parse_case_file(text, "T.HTR"), back, r, 21);
              back.fuel_kind = c.fuel_kind;
              back.heater_mode = c.heater_mode;
              return case_file_text(back, CaseResults{}, builtin_gas_table());
            }());
}

}  // namespace
}  // namespace korva
