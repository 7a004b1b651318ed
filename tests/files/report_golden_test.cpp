// Whole printer streams of two reports, compared byte for byte with reviewed
// files. Set KORVA_UPDATE_GOLDEN=1 to rewrite the files after a deliberate
// change, then review the difference line by line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../support/cases.h"
#include "calc/chain.h"
#include "model/defaults.h"
#include "files/printer_files.h"
#include "files/report_pages.h"

namespace korva {
namespace {

std::string golden_path(const std::string& name) {
  return std::string(KORVA_TEST_DIR) + "/files/golden/" + name;
}

std::vector<std::string> split(const std::string& s, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(end, from)) != std::string::npos; from = at + end.size())
    lines.push_back(s.substr(from, at - from));
  if (from < s.size()) lines.push_back(s.substr(from));
  return lines;
}

void expect_golden(const std::string& name, const std::string& bytes) {
  const std::string path = golden_path(name);
  if (std::getenv("KORVA_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << bytes;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string expected{std::istreambuf_iterator<char>(in), {}};
  if (bytes == expected) return;
  const auto got = split(bytes, "\r\n"), want = split(expected, "\r\n");
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::string g = i < got.size() ? got[i] : "<none>";
    const std::string w = i < want.size() ? want[i] : "<none>";
    if (g != w) {
      ADD_FAILURE() << name << " line " << i + 1 << "\n  got:  [" << g << "]\n  want: [" << w << "]";
      return;
    }
  }
  ADD_FAILURE() << name << ": line ends differ";
}

// The default natural gas in standard air, heater efficiency from the stack
// temperature for a heater of 85 MMBTU/hr.
testing::RunCase natural_gas_heater(const GasTable& g) {
  CaseRecord c;
  c.company = "Northfield Refining Co.";
  c.engineer = "J. Marsh";
  c.project_title = "Crude Unit Revamp";
  c.heater_title = "H-101 Crude Charge";
  c.fuel_title = "Pipeline Natural Gas";
  c.case_date = "03-14-2024";
  c.fuel_kind = FuelKind::gas;
  apply_fuel_gas_defaults(c, g.gas_count);
  apply_comb_air_defaults(c);
  c.air_rel_humidity = 60;
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = 15;
  c.heat_liberated = 85;
  apply_heater_defaults(c);
  return testing::run_whole(c, g);
}

// The typical coal in a large boiler: its heat liberation needs more digits
// than "####.###" has, so the input data show it in the "%" form.
testing::RunCase coal_boiler(const GasTable& g) {
  CaseRecord c;
  c.engineer = "R. Okafor";
  c.project_title = "Unit 2 Boiler Test";
  c.heater_title = "Boiler B-2";
  c.fuel_title = "Typical Bituminous Coal";
  c.case_date = "11/02/23";
  c.fuel_kind = FuelKind::solid;
  apply_solid_fuel_defaults(c);
  apply_comb_air_defaults(c);
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = 25;
  c.stack_temp = 350;
  c.heat_liberated = 10250.5;
  apply_heater_defaults(c);
  return testing::run_whole(c, g);
}

// The typical coal in a heater whose efficiency comes from a flue gas O2 of
// 4 % dry, its stack close above the acid dew point.
testing::RunCase coal_heater_by_flue_o2(const GasTable& g) {
  CaseRecord c;
  c.company = "Northfield Refining Co.";
  c.heater_title = "H-7 Coal Fired";
  c.fuel_title = "Typical Bituminous Coal";
  c.case_date = "05-02-2024";
  c.fuel_kind = FuelKind::solid;
  apply_solid_fuel_defaults(c);
  apply_comb_air_defaults(c);
  c.heater_mode = HeaterMode::flue_o2;
  c.flue_o2_pct = 4;
  c.stack_temp = 310;
  c.heat_liberated = 40;
  apply_heater_defaults(c);
  return testing::run_whole(c, g);
}

std::string input_data(const testing::RunCase& run, const GasTable& g) {
  return build_report([&](ReportState& r) {
    print_page_header(r, run.c);
    print_input_data(r, run.c, run.r, g);
  });
}

std::string all_results(const testing::RunCase& run, const GasTable& g) {
  return all_results_report(run.c, run.r, g);
}

struct Golden {
  const char* file;
  std::string bytes;
};

std::vector<Golden> goldens() {
  const GasTable g = builtin_gas_table();
  return {{"natural_gas_all_results.prn", all_results(natural_gas_heater(g), g)},
          {"coal_input_data.prn", input_data(coal_boiler(g), g)},
          {"coal_flue_o2_all_results.prn", all_results(coal_heater_by_flue_o2(g), g)}};
}

TEST(ReportGolden, WholeStreamsMatchTheReviewedFiles) {
  for (const auto& gold : goldens()) expect_golden(gold.file, gold.bytes);
}

// Every line is a printer command, a form feed, or 79 columns with the box
// edges at columns 10 and 79 and nothing before column 10.
TEST(ReportGolden, EveryLineIsFramedAtColumns10And79) {
  const std::string edges_left = "\xDA\xB3\xC0", edges_right = "\xBF\xB3\xD9";
  for (const auto& gold : goldens()) {
    const auto lines = split(gold.bytes, "\r\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\x1b@");
    EXPECT_EQ(lines[1], std::string("\x1bt\x01", 3));
    EXPECT_EQ(lines.back(), "\f") << gold.file;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (l == "\f") continue;
      ASSERT_EQ(l.size(), 79u) << gold.file << " line " << i + 1 << ": [" << l << "]";
      EXPECT_EQ(l.substr(0, 9), std::string(9, ' ')) << gold.file << " line " << i + 1;
      EXPECT_NE(edges_left.find(l[9]), std::string::npos) << gold.file << " line " << i + 1;
      EXPECT_NE(edges_right.find(l[78]), std::string::npos) << gold.file << " line " << i + 1;
    }
  }
}

// The text copy holds the same lines: without the printer commands, with the
// box characters in Unicode and LF line ends.
TEST(ReportGolden, TextCopyHasTheSameLines) {
  const struct {
    const char* utf8;
    char cp437;
  } boxes[] = {{"\u250C", '\xDA'}, {"\u2510", '\xBF'}, {"\u2514", '\xC0'},
               {"\u2518", '\xD9'}, {"\u2500", '\xC4'}, {"\u2502", '\xB3'}};
  for (const auto& gold : goldens()) {
    const auto raw = split(gold.bytes, "\r\n");
    const std::string text = printer_text_utf8(gold.bytes);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    const auto lines = split(text, "\n");
    // The two printer set-up lines are left out; the report's lines follow.
    ASSERT_EQ(raw[0], "\x1b@") << gold.file;
    ASSERT_EQ(raw[1], "\x1bt\x01") << gold.file;
    ASSERT_EQ(lines.size(), raw.size() - 2) << gold.file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string back = lines[i];
      for (const auto& b : boxes)
        for (std::size_t at; (at = back.find(b.utf8)) != std::string::npos;)
          back.replace(at, std::string(b.utf8).size(), 1, b.cp437);
      EXPECT_EQ(back, raw[i + 2]) << gold.file << " line " << i + 3;
    }
  }
}

}  // namespace
}  // namespace korva
