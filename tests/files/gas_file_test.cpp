/*
 * Tests loading and saving the gas database file KORVA3.DTA against the shipped copy and the
 * built-in table. The fixture makes a fresh temporary directory for each test and removes its
 * entries afterwards. Helpers either swap one CRLF-ended line of the shipped text or cut that text
 * after n lines. The tests cover a byte-for-byte round trip and loose but readable input. They
 * check that damaged or oversized files are refused with the path, the line and an error number
 * while the target table stays as it was. They also check that long names are cut and control
 * bytes blanked, that a failed save leaves the old file, and that ensure_gas_database writes only
 * a missing file.
 */
#include "files/gas_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../test_support.h"
#include "base/errors.h"

namespace korva {
namespace {

using korva::testing::read_file;
using korva::testing::write_file;

const std::string kShipped = std::string(KORVA_DATA_DIR) + "/KORVA3.DTA";

// Gives every name in the directory except "." and ".."; a directory that cannot be opened gives
// an empty list.
std::vector<std::string> dir_entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}

std::string first_lines(const std::string& text, int n) {
  std::size_t end = 0;
  for (int i = 0; i < n; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

class GasFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so tmpl then holds the name of the directory it made.
    char tmpl[] = "/tmp/korva-gasdb-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/KORVA3.DTA";
  }
  void TearDown() override {
    // Only files are unlinked before rmdir, so the directory is removed only when the test left no
    // subdirectory in it.
    for (const auto& n : dir_entries(dir_)) unlink((dir_ + "/" + n).c_str());
    rmdir(dir_.c_str());
  }

  // The shipped file with line `line` (1-based) replaced by `text`.
  std::string shipped_with_line(int line, const std::string& text) {
    std::string s = read_file(kShipped);
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = s.find("\r\n", start) + 2;
    const std::size_t end = s.find("\r\n", start);
    // The CRLF that ended the line is kept, so the replacement stays a whole line.
    return s.substr(0, start) + text + s.substr(end);
  }

  std::string dir_, path_;
};

TEST_F(GasFile, ShippedFileIsTheBuiltInTableAndSavesBackByteForByte) {
  GasTable t;
  load_gas_database(t, kShipped);
  EXPECT_TRUE(t == builtin_gas_table());
  EXPECT_EQ(t.gas_name[1], "METHANE");
  EXPECT_EQ(t.gas_formula[21], "NH3");
  EXPECT_EQ(t.gas_name[22], "");
  EXPECT_EQ(t.gas_prop(22, 1), 0);

  save_gas_database(t, path_);
  const std::string text = read_file(path_);
  EXPECT_EQ(text, read_file(kShipped));
  std::size_t crlf = 0;
  for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
    ++crlf;
  // This is one line for the count and 19 for each of the 21 gases.
  EXPECT_EQ(crlf, 1u + 19 * 21);
  // The count of '\n' equals the count of "\r\n" only when every LF follows a CR.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 19 * 21);
  // The file holds the count, then the quoted name, the quoted formula and the first property of
  // gas 1.
  EXPECT_EQ(text.substr(0, 30), "21\r\n\"METHANE\"\r\n\"CH4\"\r\n16.043\r\n");
}

TEST_F(GasFile, FullTableWithAwkwardValuesRoundTrips) {
  GasTable t = builtin_gas_table();
  // These values need every digit written to come back equal: 0.1 + 0.2 is not 0.3, 5e-324 is
  // subnormal, and -0.0 must keep its sign.
  const double awkward[] = {0.1 + 0.2, 1e-300, -1234567.891, 1e22,
                            2.0 / 3,   -0.0,   5e-324,       123456789012345678.0};
  for (int i = 22; i <= kMaxGases; ++i) {
    t.gas_name[i] = "USER GAS " + std::to_string(i);
    t.gas_formula[i] = "X\"Y";  // a quote inside stays where it was
    // (i + k) % 8 spreads the eight values over the positions, and multiplying by k varies their
    // size.
    for (int k = 1; k <= kGasProps; ++k) t.prop[i][k] = awkward[(i + k) % 8] * k;
  }
  t.gas_count = kMaxGases;
  save_gas_database(t, path_);
  GasTable back;
  load_gas_database(back, path_);
  EXPECT_TRUE(back == t);
  // No number is written with a leading blank.
  const std::string text = read_file(path_);
  EXPECT_EQ(text.find("\n "), std::string::npos);
}

TEST_F(GasFile, ReaderTakesLooseButReadableText) {
  // LF endings, blanks around numbers, a fractional count, a name in quotes.
  std::string s = shipped_with_line(1, " 21.4 ");
  // The 9 is the length of "\"METHANE\"" with its quotes.
  s = s.substr(0, s.find("\"METHANE\"")) + "\"NEW GAS\"" + s.substr(s.find("\"METHANE\"") + 9);
  std::string lf;
  for (char ch : s)
    if (ch != '\r') lf += ch;
  write_file(path_, lf);
  GasTable t;
  load_gas_database(t, path_);
  EXPECT_EQ(t.gas_count, 21);
  EXPECT_EQ(t.gas_name[1], "NEW GAS");
  EXPECT_EQ(t.gas_prop(1, 1), 16.043);

  // A core gas is known by its name in any case, blanks around it aside.
  write_file(path_, shipped_with_line(230, "\" Carbon Dioxide \""));
  GasTable core;
  load_gas_database(core, path_);
  EXPECT_EQ(core.gas_prop(13, 1), builtin_gas_table().gas_prop(13, 1));
}

TEST_F(GasFile, DamagedFilesNameTheFileAndLineAndLeaveTheTable) {
  struct Case {
    const char* what;
    std::string text;
    ErrorNumber number;
    std::string message;
  };
  const std::string shipped = read_file(kShipped);
  const std::string p = path_;
  const Case cases[] = {
      {"not a number", shipped_with_line(23, "16.O43"), ErrorNumber::type_mismatch,
       p + " line 23: not a number"},
      {"empty number", shipped_with_line(4, ""), ErrorNumber::type_mismatch, p + " line 4: not a number"},
      {"nan", shipped_with_line(5, "nan"), ErrorNumber::type_mismatch, p + " line 5: not a number"},
      {"infinity", shipped_with_line(5, "-inf"), ErrorNumber::type_mismatch, p + " line 5: not a number"},
      {"out of range", shipped_with_line(6, "1e999"), ErrorNumber::overflow,
       p + " line 6: number out of range"},
      {"count above 30", shipped_with_line(1, "31"), ErrorNumber::bad_file_data,
       p + " line 1: gas count 31 is not between 21 and 30"},
      {"count below 21", shipped_with_line(1, "20"), ErrorNumber::bad_file_data,
       p + " line 1: gas count 20 is not between 21 and 30"},
      {"count 22 on 21 gases", shipped_with_line(1, "22"), ErrorNumber::input_past_end,
       p + " line 401: file ends early"},
      {"cut short", first_lines(shipped, 200), ErrorNumber::input_past_end,
       p + " line 201: file ends early"},
      {"empty", "", ErrorNumber::input_past_end, p + " line 1: file ends early"},
      {"junk after the last gas", shipped + "\r\n  \r\n\"PROPANE\"\r\n", ErrorNumber::bad_file_data,
       p + " line 403: text after the last of 21 gases"},
      // The calculations take the core positions for particular gases.
      {"another gas where carbon dioxide belongs", shipped_with_line(230, "\"FLUE GAS\""),
       ErrorNumber::bad_file_data, p + " line 230: gas 13 is \"FLUE GAS\", where CARBON DIOXIDE belongs"},
      {"another gas where ammonia belongs", shipped_with_line(382, "\"UREA\""), ErrorNumber::bad_file_data,
       p + " line 382: gas 21 is \"UREA\", where AMMONIA belongs"},
  };
  for (const auto& c : cases) {
    write_file(path_, c.text);
    GasTable t = builtin_gas_table();
    // The marker name shows that a refused load leaves every entry of the table as it was, not
    // only the defaults.
    t.gas_name[5] = "UNTOUCHED";
    const GasTable before = t;
    try {
      load_gas_database(t, path_);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), c.number) << c.what;
      if (!c.message.empty()) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      }
      // Every refusal must name the path and a line, whatever the case.
      EXPECT_NE(std::string(e.what()).find(path_ + " line "), std::string::npos) << c.what;
    }
    EXPECT_TRUE(t == before) << c.what;
  }

  GasTable t;
  try {
    load_gas_database(t, dir_ + "/MISSING.DTA");
    ADD_FAILURE() << "missing file loaded";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::file_not_found);
    EXPECT_NE(std::string(e.what()).find("MISSING.DTA"), std::string::npos);
  }
}

TEST_F(GasFile, HundredMegabytesOfJunkAfterAValidTableAreRefused) {
  write_file(path_, read_file(kShipped));
  // truncate extends the valid file with zero bytes up to 100 << 20 = 104857600 bytes.
  ASSERT_EQ(::truncate(path_.c_str(), 100 << 20), 0);
  GasTable t = builtin_gas_table();
  t.gas_name[5] = "UNTOUCHED";
  const GasTable before = t;
  try {
    load_gas_database(t, path_);
    ADD_FAILURE() << "loaded";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::bad_file_data);
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(t == before);
}

TEST_F(GasFile, BlankLinesAndAnEndMarkAfterTheLastGasAreFine) {
  // Blank lines and a trailing 0x1A end mark after the last gas are accepted.
  write_file(path_, read_file(kShipped) + "\r\n   \r\n\x1a");
  GasTable t;
  load_gas_database(t, path_);
  EXPECT_TRUE(t == builtin_gas_table());
}

TEST_F(GasFile, NamesAndFormulasAreCutToTheirFieldsAndControlBytesBlanked) {
  // A name of 100000 letters is cut down to kGasNameWidth.
  write_file(path_, shipped_with_line(2, "\"" + std::string(100000, 'M') + "\""));
  GasTable t;
  load_gas_database(t, path_);
  EXPECT_EQ(t.gas_name[1], std::string(kGasNameWidth, 'M'));

  // Escape sequences, a form feed, a bell and UTF-8 bytes become blanks.
  write_file(path_, shipped_with_line(2, "\"\x1b@\x1b" "E\fCAF\xc3\x89\a\""));
  // The file just written is read again and the formula of gas 1 is swapped inside it.
  write_file(path_, read_file(path_).replace(read_file(path_).find("\"CH4\""), 5, "\"C\tH4\x7f\""));
  load_gas_database(t, path_);
  // Each control byte and each byte above 0x7F becomes one blank: the two UTF-8 bytes of the
  // accented letter give two blanks, and the bell gives a third.
  EXPECT_EQ(t.gas_name[1], " @ E CAF   ");
  EXPECT_EQ(t.gas_formula[1], "C H4 ");
  for (int i = 1; i <= t.gas_count; ++i) {
    EXPECT_LE(t.gas_name[i].size(), static_cast<std::size_t>(kGasNameWidth));
    EXPECT_LE(t.gas_formula[i].size(), static_cast<std::size_t>(kGasFormulaWidth));
  }
}

TEST_F(GasFile, FailedSaveLeavesTheOldFileAndNoTemporary) {
  write_file(path_, "old contents\r\n");
  // A file size limit makes the write fail half way, as a full disk would.
  struct sigaction ignore {
  }, old_action{};
  // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead of
  // ending the test process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // A 1000-byte limit is well below the size of the whole table, so the save fails part way
  // through.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  ErrorNumber number = ErrorNumber::none;
  try {
    save_gas_database(builtin_gas_table(), path_);
  } catch (const ProgramError& e) {
    number = e.number();
  }
  // The limit and the signal action are restored before any check, so later tests run without
  // them.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);

  EXPECT_EQ(number, ErrorNumber::device_io);
  EXPECT_EQ(read_file(path_), "old contents\r\n");
  // Only the original file is left, so the temporary written during the save was removed.
  EXPECT_EQ(dir_entries(dir_), std::vector<std::string>{"KORVA3.DTA"});

  try {
    save_gas_database(builtin_gas_table(), dir_ + "/no-such-dir/KORVA3.DTA");
    ADD_FAILURE() << "saved into a missing directory";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::file_not_found);
  }
}

TEST_F(GasFile, TableTheLoaderWouldRefuseIsNotSaved) {
  write_file(path_, "old contents\r\n");
  GasTable t = builtin_gas_table();
  // A count of 20 is below the 21 that the loader requires.
  t.gas_count = 20;
  try {
    save_gas_database(t, path_);
    ADD_FAILURE() << "saved 20 gases";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::bad_file_data);
  }
  EXPECT_EQ(read_file(path_), "old contents\r\n");
}

TEST_F(GasFile, MissingFileIsWrittenFromTheBuiltInTable) {
  // ensure_gas_database returns true when it wrote the file, and false when a file was already
  // there, which it leaves unchanged.
  EXPECT_TRUE(ensure_gas_database(path_));
  EXPECT_EQ(read_file(path_), read_file(kShipped));
  write_file(path_, "user's own\r\n");
  EXPECT_FALSE(ensure_gas_database(path_));
  EXPECT_EQ(read_file(path_), "user's own\r\n");
}

}  // namespace
}  // namespace korva
