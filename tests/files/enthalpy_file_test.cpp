/*
 * Tests the enthalpy polynomial file reader by altering the shipped copy in memory and parsing the
 * result under the name "T.CSV", so that messages can be compared in full. The helpers split the
 * shipped text into lines, replace or drop one line, or swap one comma-separated field, then join
 * the lines with a chosen ending. One test checks that CRLF endings, blank lines and blanks around
 * fields read the same as the shipped file. Another checks that each kind of damage is refused
 * with its error number and a message naming the line. A third checks that load_enthalpy_data
 * reports a missing or damaged file in its fault text and leaves its table empty.
 */
#include "files/enthalpy_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "../test_support.h"
#include "base/errors.h"

namespace korva {
namespace {

using namespace korva::testing;

const std::string kShippedPath = std::string(KORVA_DATA_DIR) + "/" + kEnthalpyFileName;

// Each '\n' ends a line and is dropped, while any other character, including a '\r', stays in the
// line; a final '\n' adds no empty line after it.
std::vector<std::string> shipped_lines() {
  const std::string text = read_file(kShippedPath);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const auto end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The ending goes after every line, the last one included, so the result always ends with it.
std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string s;
  for (const std::string& l : lines) s += l + end;
  return s;
}

// The shipped file with line n (1-based) replaced, or taken out when empty.
std::string with_line(int n, const std::string& text) {
  std::vector<std::string> lines = shipped_lines();
  if (text.empty())
    lines.erase(lines.begin() + n - 1);
  else
    lines[n - 1] = text;
  return joined(lines);
}

// Line n of the shipped file with field k (0-based) replaced.
std::string with_field(int n, int k, const std::string& value) {
  std::string line = shipped_lines()[n - 1];
  std::size_t from = 0;
  // Each step moves past the next comma: for k = 0 the field starts at 0, and for k = 2 it starts
  // just after the second comma.
  for (int i = 0; i < k; ++i) from = line.find(',', from) + 1;
  // For the last field there is no further comma, so find gives npos and the replacement runs to
  // the end of the line; with_field(7, 10, ...) swaps a6 this way.
  line.replace(from, line.find(',', from) - from, value);
  return with_line(n, line);
}

TEST(EnthalpyFile, CrLfBlankLinesAndBlanksAroundFieldsReadTheSame) {
  const EnthalpyTable shipped = read_enthalpy_file(kShippedPath, kEnthalpyFileName);
  std::vector<std::string> lines = shipped_lines();
  for (std::string& l : lines) {
    std::string spaced;
    // Every comma becomes " , ", so each field gets a blank on both sides.
    for (char ch : l) spaced += ch == ',' ? std::string(" , ") : std::string(1, ch);
    l = spaced;
  }
  lines.insert(lines.begin() + 3, "  ");
  // The extra "\r\n" leaves an empty final line after the CRLF-ended lines.
  const EnthalpyTable t = parse_enthalpy_file(joined(lines, "\r\n") + "\r\n", "T.CSV");
  for (Species s : kSpecies) {
    const SpeciesPolynomials &a = t.of(s), &b = shipped.of(s);
    EXPECT_EQ(a.t_mid, b.t_mid);
    EXPECT_EQ(a.low, b.low);
    EXPECT_EQ(a.high, b.high);
  }
  // These two values pin down the shipped data, so that two readings that both failed alike could
  // not pass the comparison above.
  EXPECT_EQ(shipped.of(Species::so2).t_high, 5000);
  EXPECT_EQ(shipped.of(Species::h2o).low[5], -30293.7267);
}

TEST(EnthalpyFile, DamagedFilesAreRefusedNamingTheLine) {
  // Lines: 1 the header, 2-3 N2, 4-5 O2, 6-7 CO2, 8-9 H2O, 10-11 SO2.
  const struct {
    const char* what;
    std::string text;
    ErrorNumber error;
    std::string message;
  } cases[] = {
      {"empty", "\n \n", ErrorNumber::input_past_end, "T.CSV: the file is empty"},
      {"other header", with_field(1, 5, "b1"), ErrorNumber::bad_file_data,
       "T.CSV line 1: the first line is not the header "
       "species,t_low_K,t_mid_K,t_high_K,range,a1,a2,a3,a4,a5,a6"},
      {"twelve fields", with_line(5, shipped_lines()[4] + ",0"), ErrorNumber::bad_file_data,
       "T.CSV line 5: 12 fields where 11 belong"},
      {"ten fields", with_line(5, "O2,200,1000,3500,high,3.28,1.48e-03,-7.58e-07,2.09e-10,-1088.5"),
       ErrorNumber::bad_file_data, "T.CSV line 5: 10 fields where 11 belong"},
      {"argon", with_field(4, 0, "AR"), ErrorNumber::bad_file_data,
       "T.CSV line 4: species \"AR\" is not N2, O2, CO2, H2O or SO2"},
      {"middle range", with_field(6, 4, "mid"), ErrorNumber::bad_file_data,
       "T.CSV line 6: range \"mid\" is not low or high"},
      {"not a number", with_field(7, 6, "4.4e-03x"), ErrorNumber::type_mismatch,
       "T.CSV line 7: \"4.4e-03x\" is not a number (a2)"},
      {"not finite", with_field(8, 2, "inf"), ErrorNumber::type_mismatch,
       "T.CSV line 8: \"inf\" is not a number (t_mid_K)"},
      {"twice", with_line(3, shipped_lines()[1]), ErrorNumber::bad_file_data,
       "T.CSV line 3: N2 low is given twice (line 2)"},
      {"missing", with_line(11, ""), ErrorNumber::bad_file_data,
       "T.CSV: SO2 high range is missing"},
      {"ranges apart", with_field(9, 1, "250"), ErrorNumber::bad_file_data,
       "T.CSV line 9: H2O: the temperatures differ from those of line 8"},
      {"ranges that do not meet", with_field(7, 10, "-48659.166"), ErrorNumber::bad_file_data,
       "T.CSV line 7: CO2: the two ranges differ by 831 J/mol at 1000 K, where they meet: a "
       "coefficient is damaged"},
      {"a damaged high range", with_field(9, 9, "1.68200992e-12"), ErrorNumber::bad_file_data,
       "T.CSV line 9: H2O: the two ranges differ by 2769 J/mol at 1000 K"},
  };
  // number stays none when nothing is thrown, so a case that parses without error fails the first
  // expectation.
  for (const auto& c : cases) {
    std::string message;
    ErrorNumber number = ErrorNumber::none;
    try {
      parse_enthalpy_file(c.text, "T.CSV");
    } catch (const ProgramError& e) {
      message = e.what();
      number = e.number();
    }
    EXPECT_EQ(number, c.error) << c.what << ": " << message;
    // Only the start of the message is compared; "a damaged high range", for example, checks its
    // opening words and lets the rest of the message vary.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what;
  }

  // Both rows of O2 reaching only 3000 K.
  const std::string short_reach = [] {
    std::vector<std::string> lines = shipped_lines();
    // Only the first "3500" on each O2 row changes, which is its t_high_K field.
    for (int n : {4, 5}) lines[n - 1].replace(lines[n - 1].find("3500"), 4, "3000");
    return joined(lines);
  }();
  try {
    parse_enthalpy_file(short_reach, "T.CSV");
    ADD_FAILURE() << "a reach of 3000 K";
  } catch (const ProgramError& e) {
    EXPECT_EQ(std::string(e.what()),
              "T.CSV line 4: O2 covers 200 to 1000 to 3000 K; the enthalpy method needs 300 to "
              "3500 K");
  }
  // CO2's a5 a hundred times too large, its a6 moved so that the ranges
  // still meet at 1000 K: a heat capacity no gas has.
  try {
    std::vector<std::string> lines = shipped_lines();
    lines[6] = "CO2,200,1000,3500,high,3.85746029,4.41437026e-03,-2.21481404e-06,5.23490188e-10,"
               "-4.72084164e-12,-47824.4394";
    parse_enthalpy_file(joined(lines), "T.CSV");
    ADD_FAILURE() << "a heat capacity no gas has";
  } catch (const ProgramError& e) {
    EXPECT_EQ(std::string(e.what()),
              "T.CSV line 7: CO2: a heat capacity of 15.46 J/(mol K) at 1000 K is no gas's: a "
              "coefficient is damaged");
  }
}

// Without the data file, or with a damaged one, the enthalpy method has no
// polynomials and says why.
TEST(EnthalpyFile, MissingOrDamagedFileIsSaidInWords) {
  TempDir dir;
  // An empty directory still gives a fault that names the file.
  const EnthalpyData nowhere = load_enthalpy_data("");
  EXPECT_FALSE(nowhere.table);
  EXPECT_EQ(nowhere.get(), nullptr);
  EXPECT_NE(nowhere.fault.find(kEnthalpyFileName), std::string::npos) << nowhere.fault;

  const EnthalpyData missing = load_enthalpy_data(dir.path);
  EXPECT_FALSE(missing.table);
  EXPECT_NE(missing.fault.find("ENTHALPY.CSV: cannot open"), std::string::npos) << missing.fault;

  write_file(dir.path + "/" + kEnthalpyFileName, with_field(3, 0, "NO"));
  const EnthalpyData damaged = load_enthalpy_data(dir.path);
  EXPECT_FALSE(damaged.table);
  EXPECT_NE(damaged.fault.find("ENTHALPY.CSV line 3: species \"NO\""), std::string::npos)
      << damaged.fault;

  write_file(dir.path + "/" + kEnthalpyFileName, read_file(kShippedPath));
  const EnthalpyData good = load_enthalpy_data(dir.path);
  ASSERT_TRUE(good.table);
  // get points into the loaded table itself.
  EXPECT_EQ(good.get(), &*good.table);
  EXPECT_EQ(good.fault, "");
  // The program finds the copy the build puts beside it.
  EXPECT_TRUE(load_installed_enthalpy_data().table);
}

}  // namespace
}  // namespace korva
