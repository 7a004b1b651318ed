#include "screens/case_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "../support/cases.h"
#include "../support/privileges.h"
#include "../test_support.h"
#include "model/defaults.h"
#include "files/case_file.h"

namespace korva {
namespace {

using namespace korva::testing;

std::vector<std::string> dir_entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A case and the results of its last run.
struct Sample {
  CaseRecord c;
  CaseResults r;
};

// Every number, kind and text of a case and its results, to tell whether
// anything changed.
std::string snapshot(const CaseRecord& c, const CaseResults& r) {
  std::ostringstream s;
  s.precision(17);
  const auto put = [&](double v) { s << v << ' '; };
  for (double v : c.fuel_vol_pct) put(v);
  for (double v : c.air_vol_pct) put(v);
  for (double v : {c.wt_carbon, c.wt_hydrogen, c.wt_oxygen, c.wt_nitrogen, c.wt_sulfur,
                   c.wt_water, c.wt_ash, c.fuel_hhv, c.fly_ash_pct, c.fuel_temp, c.fuel_cp,
                   c.air_temp, c.air_rel_humidity, c.air_pressure, c.stack_temp, c.excess_air,
                   c.heat_liberated, c.heat_absorbed, c.air_flow, c.fuel_flow,
                   c.heater_efficiency, c.flue_o2_pct})
    put(v);
  for_each_fuel_number(r.fuel, put);
  for_each_air_number(r.air, put);
  for_each_flue_number(r.flue, put);
  for (double v : r.flue.wt_pct_wet) put(v);
  for_each_heater_number(r.heater, put);
  put(r.heater.required_air_flow);
  put(r.heater.air_fuel_ratio);
  for (auto kind : {static_cast<int>(c.fuel_kind), static_cast<int>(c.heater_mode),
                    static_cast<int>(c.air_flow_unit), static_cast<int>(c.flue_o2_basis),
                    static_cast<int>(r.fuel.kind), static_cast<int>(r.heater.mode),
                    static_cast<int>(r.heater.air_flow_unit),
                    static_cast<int>(r.heater.fuel_flow_unit),
                    static_cast<int>(r.heater.flue_o2_basis), static_cast<int>(c.loss_method),
                    static_cast<int>(r.heater.method)})
    s << kind << ' ';
  for (const auto* t : {&c.company, &c.engineer, &c.project_title, &c.heater_title, &c.fuel_title,
                        &c.case_date})
    s << '|' << *t;
  return s.str();
}
std::string snapshot(const Program& p) { return snapshot(p.case_data, p.results); }
std::string snapshot(const Sample& x) { return snapshot(x.c, x.r); }

Sample sample_case() {
  Sample x;
  CaseRecord& c = x.c;
  c.company = "ACME REFINING";
  c.project_title = "Crude heater";
  c.case_date = "03-04-2025";
  c.fuel_kind = FuelKind::gas;
  for (int i = 1; i <= 8; ++i) c.fuel_vol_pct[i] = kDefaultFuelGasPct[i];
  c.stack_temp = 650.25;
  c.air_flow = 2000;
  c.air_flow_unit = FlowUnit::scfm;
  x.r.heater.fuel_flow_unit = FlowUnit::scfm;
  x.r.heater.loss_total = 12345.678;
  c.heater_efficiency = 88.5;
  c.air_temp = 80;
  c.heater_mode = HeaterMode::excess_air;
  c.loss_method = LossMethod::enthalpy;
  return x;
}

// The program holds the sample case.
void hold_sample(Program& p) {
  const Sample x = sample_case();
  p.case_data = x.c;
  p.results = x.r;
}

std::string sample_file_text(int gas_count) {
  const Sample x = sample_case();
  return case_file_text(x.c, x.r, gas_table_with(gas_count));
}

void save(TestProgram& t) {
  save_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
}
void load(TestProgram& t) {
  load_case(t.p.ui, t.p.case_data, t.p.results, t.p.gases, t.p.dir());
}

std::vector<Key> keys_of(const std::string& typed, Key last) {
  std::vector<Key> keys(typed.begin(), typed.end());
  keys.push_back(last);
  return keys;
}

TEST(StoreDialog, WindowsAndTheListOfExistingFiles) {
  TestProgram t;
  for (int i = 10; i < 40; ++i) write_file(t.file("CASE" + std::to_string(i) + ".HTR"), "");
  bool checked = false;
  t.console.on_wait = [&](const Grid&) {
    if (checked) return;
    checked = true;
    EXPECT_EQ(t.row(5, 12, 19), " Save Data to File ");
    EXPECT_EQ(t.attr(5, 12), color_attr(15, 4));
    EXPECT_EQ(t.row(15, 5, 33), " Press [ESC] or [CR] to Continue ");
    EXPECT_EQ(t.row(7, 3, 24), "File Name to be Saved...");
    EXPECT_EQ(t.row(5, 49, 25), "[ FILE SAVE HELP WINDOW ]");
    EXPECT_EQ(t.attr(5, 49), color_attr(14, 1));
    EXPECT_EQ(t.row(11, 43, 27), "given the extension '*.HTR'");
    EXPECT_EQ(t.row(16, 30, 22), " Available Data Files ");
    EXPECT_EQ(t.attr(16, 30), color_attr(15, 1));
    // 23 names, four to a row from column 4, 20 columns apart.
    EXPECT_EQ(t.row(17, 4, 80 - 4), "CASE10.HTR          CASE11.HTR          CASE12.HTR          "
                                     "CASE13.HTR      ");
    EXPECT_EQ(t.attr(17, 4), color_attr(7, 1));
    EXPECT_EQ(t.row(22, 4, 76), "CASE30.HTR          CASE31.HTR          CASE32.HTR          "
                                "                ");
    EXPECT_EQ(t.row(23, 2, 78), std::string(78, ' '));
    // The name field, reversed, at row 7 column 28.
    EXPECT_EQ(t.attr(7, 28), color_attr(1, 7));
  };
  t.console.push_keys(keys_of("NEW", kEnterKey));
  save(t);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(std::filesystem::exists(t.file("NEW.HTR")));
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(StoreDialog, NameExitKeyAndFileWritten) {
  const struct {
    const char* typed;
    Key key;
    const char* existing;  // a file there before
    const char* file;      // the file written
  } cases[] = {
      {"", kEnterKey, nullptr, "ORVA.HTR"},
      {"abc", kEscKey, nullptr, "abc.HTR"},
      {"CASE7", kEnterKey, "CASE7.HTR", "CASE7.HTR"},
      {"Case7", kEnterKey, "CASE7.htr", "CASE7.htr"},  // no second file differing in case
      // Blanks at either end are dropped; blanks alone are no name.
      {"   ", kEnterKey, nullptr, "ORVA.HTR"},
      {" lead", kEnterKey, nullptr, "lead.HTR"},
      {"trail  ", kEnterKey, nullptr, "trail.HTR"},
      {"TWELVE CHARS", kEnterKey, nullptr, "TWELVE CHARS.HTR"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    if (c.existing) write_file(t.file(c.existing), "old");
    hold_sample(t.p);
    t.console.push_keys(keys_of(c.typed, c.key));
    save(t);
    EXPECT_EQ(read_file(t.file(c.file)), case_file_text(t.p.case_data, t.p.results, builtin_gas_table())) << c.typed;
    EXPECT_EQ(dir_entries(t.dir.path), std::vector<std::string>{c.file}) << c.typed;
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

// Esc with an empty name leaves the store dialog without storing, however
// the name came to be empty; Enter with it stores under the default name.
TEST(StoreDialog, EscWithNoNameStoresNothing) {
  const struct {
    const char* name;
    std::vector<Key> keys;
  } cases[] = {
      {"nothing typed", {kEscKey}},
      {"blanks only", {' ', ' ', kEscKey}},
      {"typed and cleared", {'C', 'A', kBackspaceKey, kBackspaceKey, kEscKey}},
      // A bad name is kept in the field after the error window.
      {"cleared after a bad name",
       {'a', '/', kEnterKey, 'k', kBackspaceKey, kBackspaceKey, kEscKey}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    hold_sample(t.p);
    t.console.push_keys(c.keys);
    save(t);
    EXPECT_EQ(dir_entries(t.dir.path), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(snapshot(t.p), snapshot(sample_case())) << c.name;
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.name;
    EXPECT_EQ(t.console.pending(), 0u) << c.name;
  }
}

// The 12-character name field keeps a blank column before the dialog's
// right border; the label before it stays where it was.
TEST(CaseDialogs, NameFieldKeepsABlankColumnBeforeTheBorder) {
  for (const bool store : {true, false}) {
    TestProgram t;
    write_file(t.file("TWELVE CHARS.HTR"), sample_file_text(21));
    bool checked = false;
    t.console.on_wait = [&](const Grid&) {
      // The dialog, its help window and the file list, the name typed in full.
      if (t.p.ui.window_count() != 3 || t.row(7, 28, 12) != "TWELVE CHARS") return;
      checked = true;
      EXPECT_EQ(t.row(7, 3, 25), store ? "File Name to be Saved... " : "File Name to be Loaded...");
      EXPECT_EQ(t.attr(7, 39), color_attr(1, 7));  // the field's last cell
      EXPECT_EQ(t.row(7, 40, 1), " ");
      EXPECT_EQ(t.attr(7, 40), color_attr(15, 1));
      EXPECT_EQ(static_cast<unsigned char>(t.row(7, 41, 1)[0]), 186);  // a border
    };
    t.console.push_keys(keys_of("TWELVE CHARS", kEnterKey));
    if (store)
      save(t);
    else
      load(t);
    EXPECT_TRUE(checked) << store;
  }
}

TEST(StoreDialog, CaseAfterStartUpIs46Lines) {
  TestProgram t;
  t.console.push_keys({'k', 'k', 'k'});  // help warning, database message, logo
  t.p.start_up();
  // The project screen left without typing fills in the date.
  std::tm today{};
  today.tm_mon = 0, today.tm_mday = 2, today.tm_year = 125;
  apply_case_date_default(t.p.case_data, today);
  t.console.push_keys(keys_of("START", kEnterKey));
  save(t);

  std::string want = R"(""
""
""
""
""
"01-02-2025"
21
)";
  for (int i = 0; i < 21; ++i) want += "0\n";
  want += "0\n0,0,0,0,0,0,0\n0,0,0,0\n0,0,0\n0,\"\"\n0,\"\"\n0\n";
  for (int i = 0; i < 6; ++i) want += "0,0\n";
  want += "0,\"\"\n";  // the flue gas O2 and its basis
  // The heater mode and the combustion air, the loss method; no gas, so no
  // gas names.
  want += "0,0,0,0,0,0,0,0\n";
  want += "\"C\"\n\"\"\n";
  want += "1,0,0,0,0\n";  // the analyser line: O2 measured, nothing else
  std::string crlf;
  for (char ch : want) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(read_file(t.file("START.HTR")), crlf);
  EXPECT_EQ(std::count(crlf.begin(), crlf.end(), '\n'), 46);
}

// Bad names and missing files show the error window and go back to the name
// entry with the name still in the field; the case is never touched.
TEST(CaseDialogs, BadNameOrMissingFileReturnsToTheNameEntry) {
  const struct {
    bool store;
    const char* typed;
    const char* shown;
  } cases[] = {
      {true, "a/b", "BAD FILE NAME"},   {true, "a\\b", "BAD FILE NAME"},
      {true, "..", "BAD FILE NAME"},    {true, "...", "BAD FILE NAME"},
      {true, "x*", "BAD FILE NAME"},    {false, "a/b", "BAD FILE NAME"},
      {false, ".", "BAD FILE NAME"},    {false, "..\\x", "BAD FILE NAME"},
      {false, "NOPE", "FILE NOT FOUND"},
      // "café" as typed, in code page 437: not a name the file system shows.
      {true, "caf\x82", "BAD FILE NAME"},  {false, "caf\x82", "BAD FILE NAME"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    hold_sample(t.p);
    const std::string before = snapshot(t.p);
    std::vector<std::string> field_after_error;
    bool error_up = false, error_seen = false;
    t.console.on_wait = [&](const Grid&) {
      if (error_up) field_after_error.push_back(t.row(7, 28, 8));
      error_up = t.row(7, 41, 38).find(c.shown) != std::string::npos;
      error_seen |= error_up;
    };
    // The name, Enter, a key for the error window, the name erased, then
    // OK stored, or an empty name leaving the retrieve dialog.
    t.console.push_keys(keys_of(c.typed, kEnterKey));
    t.console.push('k');
    for (std::size_t i = 0; i < std::strlen(c.typed); ++i) t.console.push(kBackspaceKey);
    t.console.push_keys(keys_of(c.store ? "OK" : "", kEnterKey));
    if (c.store)
      save(t);
    else
      load(t);

    EXPECT_TRUE(error_seen) << c.typed;
    ASSERT_FALSE(field_after_error.empty()) << c.typed;
    std::string padded = c.typed;
    padded.resize(8, ' ');
    EXPECT_EQ(field_after_error.front(), padded) << c.typed;
    EXPECT_EQ(snapshot(t.p), before) << c.typed;
    EXPECT_EQ(dir_entries(t.dir.path),
              c.store ? std::vector<std::string>{"OK.HTR"} : std::vector<std::string>{})
        << c.typed;
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.console.pending(), 0u);
  }
}

TEST(LoadDialog, WindowsAndAnyExitKeyLoadsTheFileWhateverItsCase) {
  const Key keys[] = {kEnterKey, kEscKey, up(), down()};
  for (const auto& key : keys) {
    TestProgram t;
    const Sample stored = sample_case();
    write_file(t.file("MiXeD.htr"), sample_file_text(21));
    // The file holds its own heater mode and air.
    t.p.case_data.air_temp = 95;
    t.p.case_data.heater_mode = HeaterMode::air_flow;
    t.p.case_data.company = "unsaved";
    bool checked = false;
    t.console.on_wait = [&](const Grid&) {
      if (checked) return;
      checked = true;
      EXPECT_EQ(t.row(5, 12, 19), "Load Data from File");
      EXPECT_EQ(t.row(7, 3, 25), "File Name to be Loaded...");
      EXPECT_EQ(t.row(5, 50, 23), " LOAD FILE HELP WINDOW ");
      EXPECT_EQ(t.row(8, 43, 33), "KORVA will load file with '*.HTR'");
      EXPECT_EQ(t.row(17, 4, 12), "MiXeD.htr   ");
    };
    t.console.push_keys(keys_of("mixed", key));
    load(t);

    // The file's heater mode and air, and in the fields it leaves at 0
    // what the air and heater screens would put there: standard air at
    // 14.7 psia and, in the excess air mode, a fuel flow of 100.
    Sample want = stored;
    want.c.air_vol_pct = {0, 79.01, 20.99, 0, 0};
    want.c.air_pressure = 14.7;
    want.c.fuel_flow = 100;
    EXPECT_EQ(snapshot(t.p), snapshot(want));
    EXPECT_EQ(t.p.gases.gas_count, 21);
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(LoadDialog, EmptyOrBlankNameLeavesTheCase) {
  for (const char* typed : {"", "   "}) {
    TestProgram t;
    write_file(t.file("A.HTR"), case_file_text(CaseRecord{}, CaseResults{}, builtin_gas_table()));
    write_file(t.file("   .HTR"), case_file_text(CaseRecord{}, CaseResults{}, builtin_gas_table()));
    hold_sample(t.p);
    t.console.push_keys(keys_of(typed, kEnterKey));
    load(t);
    EXPECT_EQ(snapshot(t.p), snapshot(sample_case())) << "'" << typed << "'";
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

// The list shows only names that can be typed into the name field: each one
// shown loads when typed as it stands; the others are left out.
TEST(LoadDialog, EveryListedNameCanBeRetrieved) {
  TestProgram t;
  const std::vector<std::string> files = {
      "averyveryverylongcasename.HTR", "TWELVE CHARS.HTR", "THIRTEENCHARS.HTR", " lead.HTR",
      "trail  .HTR", "caf\xc3\xa9.HTR", "tab\tin.HTR", "OK.htr", ".HTR", "sp ace.HTR"};
  for (const auto& f : files) {
    CaseRecord c;
    c.company = f.substr(0, 10);
    write_file(t.file(f), case_file_text(c, CaseResults{}, builtin_gas_table()));
  }
  std::vector<std::string> listed;
  t.console.on_wait = [&](const Grid&) {
    if (!listed.empty()) return;
    for (int row = 17; row <= 23; ++row)
      for (int col = 4; col <= 64; col += 20) {
        std::string name = t.row(row, col, 16);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty()) listed.push_back(name);
      }
  };
  t.console.push(kEnterKey);
  load(t);
  t.console.on_wait = nullptr;
  EXPECT_EQ(listed, (std::vector<std::string>{"OK.htr", "sp ace.HTR", "TWELVE CHARS.HTR"}));
  for (const auto& name : listed) {
    t.p.case_data.company.clear();
    t.console.push_keys(keys_of(name.substr(0, name.size() - 4), kEnterKey));
    load(t);
    EXPECT_EQ(t.p.case_data.company, name.substr(0, 10)) << name;
    EXPECT_EQ(t.console.pending(), 0u) << name;
  }
}

// Damaged files: the error names the line, the case stays as it was.
TEST(LoadDialog, DamagedFileLeavesTheCaseUntouched) {
  const std::string good = sample_file_text(21);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < good.size();) {
    const auto end = good.find("\r\n", at);
    lines.push_back(good.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 46u);
  auto first = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += lines[i] + "\r\n";
    return s;
  };
  auto with_line = [&](int line, const std::string& text) {
    std::string s;
    for (int i = 0; i < 46; ++i) s += (i + 1 == line ? text : lines[i]) + "\r\n";
    return s;
  };
  const struct {
    const char* what;
    std::string text;
    ErrorNumber error;
    const char* words;
  } cases[] = {
      {"empty", "", ErrorNumber::input_past_end, "line 1"},
      {"texts only", first(6), ErrorNumber::input_past_end, "line 7"},
      {"count only", first(7), ErrorNumber::input_past_end, "line 8"},
      {"in the percentages", first(20), ErrorNumber::input_past_end, "line 21"},
      {"heater efficiencies missing", first(40), ErrorNumber::input_past_end, "line 41"},
      {"cut inside a line", first(30) + "1,2", ErrorNumber::input_past_end, "line 31"},
      {"letter in a percentage", with_line(9, "8.4x8"), ErrorNumber::type_mismatch, "line 9"},
      {"text in a number field", with_line(33, "\"1\",\"1\""), ErrorNumber::type_mismatch, "line 33"},
      {"gas count 0", with_line(7, "0"), ErrorNumber::bad_file_data, "gas count 0"},
      {"gas count 31", with_line(7, "31"), ErrorNumber::bad_file_data, "gas count 31"},
      {"gas count a word", with_line(7, "many"), ErrorNumber::type_mismatch, "line 7"},
      {"fuel type 7", with_line(29, "7"), ErrorNumber::bad_file_data, "fuel type 7"},
      {"number too large", with_line(32, "1,2,1e999"), ErrorNumber::overflow, "line 32"},
      {"O2 a word", with_line(42, "high,\"1\""), ErrorNumber::type_mismatch, "line 42"},
      {"O2 basis 3", with_line(42, "4.5,\"3\""), ErrorNumber::bad_file_data, "line 42"},
      {"heater mode 9", with_line(43, "9,0,0,0,0,0,0,0"), ErrorNumber::bad_file_data, "heater mode 9"},
      {"loss method X", with_line(44, "\"X\""), ErrorNumber::bad_file_data, "loss method \"X\""},
      {"a gas name missing", with_line(45, "\"METHANE\""), ErrorNumber::bad_file_data, "line 45"},
      {"another gas at a position", with_line(45, std::string(lines[44]).replace(1, 7, "PROPANE")),
       ErrorNumber::bad_file_data, "gas 1 is \"PROPANE\" in the case but \"METHANE\""},
      {"measured gas 3", with_line(46, "3,0,0,0,0"), ErrorNumber::bad_file_data,
       "measured flue gas 3 is not 1 or 2"},
      {"CO a word", with_line(46, "1,0,high,0,0"), ErrorNumber::type_mismatch, "line 46"},
      {"text after the last line", with_line(46, lines[45]) + "9\r\n", ErrorNumber::bad_file_data,
       "line 47: text after the last line"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    write_file(t.file("BAD.HTR"), c.text);
    hold_sample(t.p);
    t.p.case_data.company = "unsaved work";
    const std::string before = snapshot(t.p);
    t.console.push_keys(keys_of("BAD", kEnterKey));
    try {
      load(t);
      ADD_FAILURE() << c.what;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.what << ": "
                                                                        << e.what();
      EXPECT_NE(std::string(e.what()).find("BAD.HTR"), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(t.p), before) << c.what;
    EXPECT_EQ(t.p.gases.gas_count, 21);
    EXPECT_EQ(t.p.ui.window_count(), 0) << c.what;
  }
}

TEST(LoadDialog, OtherGasCountKeepsTheTableAndSaysSo) {
  const struct {
    int stored;
    const char* line1;
  } cases[] = {{25, "Case stored with 25 gases;"}, {3, "Case stored with 3 gases;"}};
  for (const auto& c : cases) {
    TestProgram t;
    CaseRecord stored;
    // Positions the table has: a table of other gases beyond them does
    // not matter to the case.
    for (int i = 1; i <= std::min(c.stored, 21); ++i) stored.fuel_vol_pct[i] = i;
    write_file(t.file("G.HTR"), case_file_text(stored, CaseResults{}, gas_table_with(c.stored)));
    const GasTable table = t.p.gases;
    bool message = false;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(10).find(c.line1) != std::string::npos &&
          t.row(11).find("database holds 21") != std::string::npos)
        message = true;
    };
    t.console.push_keys(keys_of("G", kEnterKey));
    t.console.push('k');
    load(t);
    EXPECT_TRUE(message) << c.stored;
    EXPECT_TRUE(t.p.gases == table);
    for (int i = 1; i <= kMaxGases; ++i)
      EXPECT_EQ(t.p.case_data.fuel_vol_pct[i], i <= std::min(c.stored, 21) ? i : 0) << i;
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

// A gas fuel that uses a gas the table does not hold at its position is
// refused, naming the gas: computed, it would burn another gas or none.
TEST(LoadDialog, CaseOfOtherGasesIsRefused) {
  CaseRecord user_gas;
  user_gas.fuel_kind = FuelKind::gas;
  user_gas.fuel_vol_pct[1] = 50;
  user_gas.fuel_vol_pct[22] = 50;
  const std::string with_names = case_file_text(user_gas, CaseResults{}, gas_table_with(22));
  // The same case stored before the names were kept: positions alone.
  const std::string without_analyser =
      with_names.substr(0, with_names.rfind("\r\n", with_names.size() - 3) + 2);
  const std::string old =
      without_analyser.substr(0, without_analyser.rfind("\r\n", without_analyser.size() - 3) + 2);
  GasTable other = gas_table_with(22);
  other.gas_name[22] = "PROPYLENE OXIDE";
  const struct {
    const char* what;
    std::string file;
    GasTable table;
    const char* message;
  } cases[] = {
      {"beyond the table", with_names, builtin_gas_table(),
       "U.HTR: gas 22 \"USER GAS 22\" (50 volume %) is beyond the gas table, which holds 21 gases"},
      {"beyond the table, no names", old, builtin_gas_table(),
       "U.HTR: gas 22 (50 volume %) is beyond the gas table, which holds 21 gases"},
      {"another gas there", with_names, other,
       "U.HTR: gas 22 is \"USER GAS 22\" in the case but \"PROPYLENE OXIDE\" in the gas table"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.gases = c.table;
    write_file(t.file("U.HTR"), c.file);
    hold_sample(t.p);
    const std::string before = snapshot(t.p);
    t.console.push_keys(keys_of("U", kEnterKey));
    std::string message;
    try {
      load(t);
    } catch (const ProgramError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(snapshot(t.p), before) << c.what;
  }
  // Names compare without regard to case and blanks; a solid fuel uses no
  // gas positions.
  TestProgram t;
  t.p.gases = gas_table_with(22);
  t.p.gases.gas_name[22] = "  user gas 22";
  write_file(t.file("U.HTR"), with_names);
  CaseRecord coal = user_gas;
  coal.fuel_kind = FuelKind::solid;
  write_file(t.file("C.HTR"), case_file_text(coal, CaseResults{}, gas_table_with(22)));
  for (const char* name : {"U", "C"}) {
    t.console.push_keys(keys_of(name, kEnterKey));
    EXPECT_NO_THROW(load(t)) << name;
  }
  t.p.gases = builtin_gas_table();
  t.console.push_keys(keys_of("C", kEnterKey));
  t.console.push('k');  // the gas count message
  EXPECT_NO_THROW(load(t));
}

// A store that cannot be written reports the error and keeps the file that
// was there and the case in memory.
TEST(StoreDialog, FailedWriteKeepsTheOldFile) {
  TestProgram t;
  write_file(t.file("OLD.HTR"), "earlier case");
  // A directory where the temporary file would go makes the write fail
  // whoever runs the test.
  std::filesystem::create_directory(t.file("OLD.HTR." + std::to_string(::getpid()) + ".tmp"));
  hold_sample(t.p);
  t.console.push_keys(keys_of("OLD", kEnterKey));
  EXPECT_THROW(save(t), ProgramError);
  EXPECT_EQ(read_file(t.file("OLD.HTR")), "earlier case");
  EXPECT_EQ(snapshot(t.p), snapshot(sample_case()));
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// Root too: without its power to write through permission bits it meets
// the read-only directory as any user does.
TEST(StoreDialog, ReadOnlyDirectoryKeepsTheOldFile) {
  TestProgram t;
  write_file(t.file("OLD.HTR"), "earlier case");
  ::chmod(t.dir.path.c_str(), 0555);
  {
    const WithoutFileOverrides as_any_user;
    EXPECT_FALSE(std::ofstream(t.file("PROBE")).is_open()) << "the directory takes new files";
    t.console.push_keys(keys_of("OLD", kEnterKey));
    try {
      save(t);
      ADD_FAILURE() << "stored into a read-only directory";
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::permission_denied);
    }
  }
  ::chmod(t.dir.path.c_str(), 0755);
  EXPECT_EQ(read_file(t.file("OLD.HTR")), "earlier case");
  EXPECT_EQ(dir_entries(t.dir.path), std::vector<std::string>{"OLD.HTR"});
}

}  // namespace
}  // namespace korva
