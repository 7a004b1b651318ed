#include "files/case_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

#include "base/errors.h"
#include "files/report_pages.h"

namespace korva {
namespace {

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

// Every field the file stores, listed here independently of the writer.
const std::vector<double CaseRecord::*> kStoredNumbers = {
    &CaseRecord::wt_carbon,      &CaseRecord::wt_hydrogen,        &CaseRecord::wt_oxygen,
    &CaseRecord::wt_nitrogen,    &CaseRecord::wt_sulfur,          &CaseRecord::wt_water,
    &CaseRecord::wt_ash,         &CaseRecord::fuel_hhv,           &CaseRecord::fly_ash_pct,
    &CaseRecord::fuel_temp,      &CaseRecord::fuel_cp,            &CaseRecord::heat_liberated,
    &CaseRecord::heat_absorbed,  &CaseRecord::stack_temp,         &CaseRecord::air_flow,
    &CaseRecord::fuel_flow,      &CaseRecord::excess_air,         &CaseRecord::loss_total,
    &CaseRecord::prev_loss_sum,  &CaseRecord::loss_dry_gas,       &CaseRecord::loss_air_h2o,
    &CaseRecord::loss_fuel_h2o_sens, &CaseRecord::loss_fuel_h2o,  &CaseRecord::h2o_air_mol,
    &CaseRecord::h2o_fuel_mol,   &CaseRecord::loss_pct_lhv,       &CaseRecord::loss_pct_hhv,
    &CaseRecord::efficiency_lhv, &CaseRecord::heater_efficiency, &CaseRecord::flue_o2_pct,
};
// The stored texts with the widths of their fields, to which loading cuts them.
const std::vector<std::pair<std::string CaseRecord::*, std::size_t>> kStoredTexts = {
    {&CaseRecord::company, 25},       {&CaseRecord::engineer, 25},
    {&CaseRecord::project_title, 25}, {&CaseRecord::heater_title, 25},
    {&CaseRecord::fuel_title, 25},    {&CaseRecord::case_date, 10},
    {&CaseRecord::air_flow_units, 1}, {&CaseRecord::fuel_flow_units, 1},
};

TEST(CaseFile, RoundTripsEveryStoredFieldExactly) {
  const std::vector<double> values = {
      -273.15, 1e-300, 5e-324, 1e300, 123456789, 0.1, 1.0 / 3, -2.5e-7, 1234567890123456,
      99.99999999999999, 14.7, 6.02214076e23, -1e16, 0, 2.2250738585072e-308};  // all exact in 16 digits
  const std::vector<std::string> texts = {
      "", "ABCDEFGHIJKLMNOPQRSTUVWXY", "A, B", "  leading", "trailing  ", "\xB0" "F 100%",
      "'single'", "1.5"};
  for (std::size_t turn = 0; turn < values.size(); ++turn) {
    CaseRecord c;
    std::size_t k = turn;
    auto next_value = [&] { return values[k++ % values.size()]; };
    for (int i = 1; i <= kMaxGases; ++i) c.fuel_vol_pct[i] = next_value();
    for (auto m : kStoredNumbers) c.*m = next_value();
    for (std::size_t t = 0; t < kStoredTexts.size(); ++t) {
      const auto [member, width] = kStoredTexts[t];
      c.*member = texts[(t + turn) % texts.size()].substr(0, width);
    }
    c.fuel_type = static_cast<int>(turn % 3);
    c.flue_o2_basis = turn % 3 == 0 ? "" : turn % 3 == 1 ? "1" : "2";
    c.heater_mode = static_cast<int>(turn % (kLastHeaterMode + 1));
    for (int i = 1; i <= 4; ++i) c.air_vol_pct[i] = next_value();
    c.air_temp = next_value();
    c.air_rel_humidity = next_value();
    c.air_pressure = next_value();

    const int gas_count = turn % 2 ? kMaxGases : 21;
    const std::string text = case_file_text(c, gas_count);
    const StoredCase stored = parse_case_file(text, "T.HTR");
    EXPECT_EQ(stored.gas_count, gas_count);

    // Loaded over a case with other values in every field.
    CaseRecord back;
    back.air_temp = 77;
    back.heater_mode = 3;
    back.flue_mol[2] = 5;
    back.company = "old";
    for (auto& v : back.fuel_vol_pct) v = 42;
    apply_stored_case(stored, back, gas_count);
    for (int i = 1; i <= gas_count; ++i)
      EXPECT_TRUE(same_bits(back.fuel_vol_pct[i], c.fuel_vol_pct[i])) << "gas " << i;
    for (std::size_t m = 0; m < kStoredNumbers.size(); ++m)
      EXPECT_TRUE(same_bits(back.*kStoredNumbers[m], c.*kStoredNumbers[m]))
          << "number field " << m << " turn " << turn;
    for (auto [member, width] : kStoredTexts) EXPECT_EQ(back.*member, c.*member);
    EXPECT_EQ(back.fuel_type, c.fuel_type);
    EXPECT_EQ(back.flue_o2_basis, c.flue_o2_basis);
    // The heater mode and the air are left to the screens; the rest the file
    // does not hold is left alone.
    EXPECT_EQ(back.air_temp, 77);
    EXPECT_EQ(back.heater_mode, 3);
    EXPECT_EQ(back.flue_mol[2], 5);
    // With them, read back and written the same.
    apply_stored_run_inputs(stored, back);
    EXPECT_EQ(back.heater_mode, c.heater_mode);
    EXPECT_TRUE(same_bits(back.air_pressure, c.air_pressure));
    EXPECT_EQ(case_file_text(back, gas_count), text);
  }
}

// The last line holds the heater mode and the combustion air for the command
// line; the program's own retrieve leaves them alone (checked above), and
// files written before the line existed read as before.
TEST(CaseFile, LastLineKeepsHeaterModeAndAirAndMayBeMissing) {
  CaseRecord c;
  c.fuel_type = 1;
  c.heater_mode = 3;
  c.air_vol_pct = {0, 75.5, 13.6, 3.1, 7.8};
  c.air_temp = 212.5;
  c.air_rel_humidity = 0;
  c.air_pressure = 14.2;
  const std::string text = case_file_text(c, 21);
  const std::string last = "3,75.5,13.6,3.1,7.8,212.5,0,14.2\r\n";
  ASSERT_EQ(text.substr(text.size() - last.size()), last);

  CaseRecord back;
  apply_stored_run_inputs(parse_case_file(text, "T.HTR"), back);
  EXPECT_EQ(back.heater_mode, 3);
  EXPECT_EQ(back.air_vol_pct, c.air_vol_pct);
  EXPECT_EQ(back.air_temp, 212.5);
  EXPECT_EQ(back.air_pressure, 14.2);

  const std::string old = text.substr(0, text.size() - last.size());
  for (const std::string& ending : {std::string(), std::string("\r\n"), std::string("  \r\n\r\n")}) {
    CaseRecord from_old;
    from_old.heater_mode = 2;
    from_old.air_temp = 99;
    apply_stored_run_inputs(parse_case_file(old + ending, "OLD.HTR"), from_old);
    EXPECT_EQ(from_old.heater_mode, 0);
    EXPECT_EQ(from_old.air_temp, 0);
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

TEST(CaseFile, DoubleQuoteIsWrittenAsApostrophe) {
  CaseRecord c;
  c.company = "The \"Best\" Co";
  c.fuel_title = "two\r\nlines";
  const std::string text = case_file_text(c, 21);
  EXPECT_EQ(text.substr(0, 17), "\"The 'Best' Co\"\r\n");
  const StoredCase s = parse_case_file(text, "T.HTR");
  EXPECT_EQ(s.values.company, "The 'Best' Co");
  EXPECT_EQ(s.values.fuel_title, "two  lines");
  EXPECT_EQ(s.values.case_date, "");  // the fields after it are still in place
}

TEST(CaseFile, FilesOfTheFirstReleaseLoadAsBefore) {
  // A mode-5 case; the first release wrote the same file without its last line.
  CaseRecord c;
  c.company = "ACME";
  c.fuel_type = 2;
  c.stack_temp = 410;
  c.heater_efficiency = 87.25;
  c.flue_o2_pct = 3.5;
  c.flue_o2_basis = "2";
  const std::string text = case_file_text(c, 21);
  const std::string added_lines = "3.5,\"2\"\r\n0,0,0,0,0,0,0,0\r\n";
  ASSERT_EQ(text.substr(text.size() - added_lines.size()), added_lines);
  const std::string first_release = text.substr(0, text.size() - added_lines.size());

  for (const std::string& old : {first_release, first_release + "\r\n  \r\n"}) {
    const StoredCase s = parse_case_file(old, "OLD.HTR");
    EXPECT_EQ(s.values.flue_o2_pct, 0);
    EXPECT_EQ(s.values.flue_o2_basis, "");
    CaseRecord loaded;
    loaded.flue_o2_pct = 9;  // from the case before: the file's defaults replace it
    loaded.flue_o2_basis = "2";
    apply_stored_case(s, loaded, 21);
    EXPECT_EQ(loaded.flue_o2_pct, 0);
    EXPECT_EQ(loaded.flue_o2_basis, "");
    EXPECT_EQ(loaded.company, "ACME");
    EXPECT_EQ(loaded.stack_temp, 410);
    EXPECT_EQ(loaded.heater_efficiency, 87.25);
  }
  const StoredCase now = parse_case_file(text, "NEW.HTR");
  EXPECT_EQ(now.values.flue_o2_pct, 3.5);
  EXPECT_EQ(now.values.flue_o2_basis, "2");
}

// A hand-made file with over-long texts and printer control codes in them:
// every text is cut to its field and blanked where it held control bytes, so
// that the page header keeps its frame and sends no control code.
TEST(CaseFile, LoadedTextsFitTheirFieldsAndTheReportFrame) {
  CaseRecord c;
  std::string text = case_file_text(c, 21);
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
  EXPECT_EQ(s.values.air_flow_units, "1");

  CaseRecord loaded;
  apply_stored_case(s, loaded, 21);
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
    const StoredCase s = parse_case_file(case_file_text(c, k.stored), "T.HTR");
    CaseRecord back;
    for (auto& v : back.fuel_vol_pct) v = -1;
    apply_stored_case(s, back, k.table);
    for (int i = 1; i <= kMaxGases; ++i)
      EXPECT_EQ(back.fuel_vol_pct[i], i <= std::min(k.stored, k.table) ? i : 0)
          << k.stored << "/" << k.table << " position " << i;
  }
}

TEST(CaseFile, CannotStoreWhatItCannotReadBack) {
  CaseRecord c;
  EXPECT_THROW(case_file_text(c, 0), ProgramError);
  EXPECT_THROW(case_file_text(c, 31), ProgramError);
  c.loss_total = NAN;
  EXPECT_THROW(case_file_text(c, 21), ProgramError);
}

// Damaged files never crash the reader: they parse to a checked case or
// raise a program error.
TEST(CaseFile, MutatedFilesParseOrFailCleanly) {
  CaseRecord c;
  c.company = "ACME";
  c.fuel_type = 1;
  for (int i = 1; i <= 21; ++i) c.fuel_vol_pct[i] = i * 1.25;
  c.stack_temp = 650.5;
  const std::string good = case_file_text(c, 21);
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
      EXPECT_GE(s.values.fuel_type, 0);
      EXPECT_LE(s.values.fuel_type, 2);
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

}  // namespace
}  // namespace korva
