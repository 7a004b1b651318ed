#include "screens/gas_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../test_support.h"
#include "files/gas_file.h"

namespace korva {
namespace {

using namespace korva::testing;

// The core gases and user gases G22, G23, ... up to `count`.
GasTable table_of(int count) {
  GasTable t = builtin_gas_table();
  for (int i = kCoreGases + 1; i <= count; ++i) {
    t.gas_name[i] = "G" + std::to_string(i);
    t.gas_formula[i] = "F" + std::to_string(i);
    t.prop[i][1] = i;
  }
  t.gas_count = count;
  return t;
}

// A program whose table and data file both hold `count` gases.
struct GasProgram : TestProgram {
  explicit GasProgram(int count) {
    p.gases = table_of(count);
    save_gas_database(p.gases, data_file());
    p.ui.leave_help(HelpTopic::main_menu);
    p.case_data.fuel_type = 1;
  }
  std::string data_file() const { return file(kGasFileName); }
  GasTable table_on_disk() const {
    GasTable t;
    load_gas_database(t, data_file());
    return t;
  }
  // True when the screen shows text anywhere.
  bool shows(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (row(r).find(text) != std::string::npos) return true;
    return false;
  }
};

// Keys that add a gas: name, Down, formula, Esc; then the first two
// properties and Esc.
void type_new_gas(ScriptedConsole& console, const std::string& name, const std::string& formula) {
  console.type(name);
  console.push(down());
  console.type(formula);
  console.push(kEscKey);
  console.type("26.04");
  console.push(down());
  console.type("1");
  console.push(kEscKey);
}

TEST(AddGas, AppendsUpToThirtyGases) {
  const struct {
    int count_before;
    bool added;
  } cases[] = {{21, true}, {29, true}, {30, false}};
  for (auto c : cases) {
    GasProgram t(c.count_before);
    bool full_message = false;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(12, 20, 36) == "Maximum Number of Gases in Database.") {
        full_message = true;
        EXPECT_EQ(t.row(13, 20, 36), "You must first delete an unused gas.");
        EXPECT_EQ(t.attr(12, 20), color_attr(7, 1));
      }
    };
    if (c.added)
      type_new_gas(t.console, "new gas", "x");
    else
      t.console.push('k');
    add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
    EXPECT_EQ(full_message, !c.added) << c.count_before;
    EXPECT_EQ(t.p.gases.gas_count, c.count_before + (c.added ? 1 : 0));
    EXPECT_EQ(t.table_on_disk(), t.p.gases);
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.console.pending(), 0u);
  }
}

TEST(AddGas, StoresCapitalsKeepsFuelTypeAndStartsTheGasAtZeroPercent) {
  GasProgram t(21);
  t.p.case_data.fuel_vol_pct[22] = 7;  // left over from an earlier, deleted gas
  bool titles_seen = false, properties_seen = false;
  t.console.on_wait = [&](const Grid&) {
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::gases);
    if (t.p.ui.window_count() == 2) {
      titles_seen = true;
      EXPECT_EQ(t.row(10).find(" INPUT NEW GAS TITLES "), 23u);  // centred
      EXPECT_EQ(t.row(12, 15, 11), "Name of Gas");
      EXPECT_EQ(t.row(13, 15, 13), "Chem. Formula");
      EXPECT_EQ(t.attr(12, 15), color_attr(7, 1));
      EXPECT_EQ(t.attr(10, 10), color_attr(7, 4));  // border
    } else if (t.p.ui.window_count() == 1) {
      properties_seen = true;
      EXPECT_EQ(t.row(7, 6, 16), "Molecular Weight");
      EXPECT_EQ(t.row(23, 6, 22), "lb N2 / lb in flue gas");
      EXPECT_EQ(t.attr(7, 6), color_attr(7, 1));
    }
  };
  type_new_gas(t.console, "acetylene", "c2h2");
  add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
  EXPECT_TRUE(titles_seen);
  EXPECT_TRUE(properties_seen);
  EXPECT_EQ(t.p.gases.gas_count, 22);
  EXPECT_EQ(t.p.gases.gas_name[22], "ACETYLENE");
  EXPECT_EQ(t.p.gases.gas_formula[22], "C2H2");
  EXPECT_DOUBLE_EQ(t.p.gases.prop[22][1], 26.04);
  EXPECT_DOUBLE_EQ(t.p.gases.prop[22][2], 1);
  EXPECT_EQ(t.table_on_disk(), t.p.gases);
  EXPECT_NE(read_file(t.data_file()).find("\"ACETYLENE\"\r\n\"C2H2\"\r\n"), std::string::npos);
  EXPECT_EQ(t.p.case_data.fuel_vol_pct[22], 0);
  EXPECT_EQ(t.p.case_data.fuel_type, 1);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
}

// A double quote, and letters outside ASCII (as typed, in code page 437),
// which the data file and the reports would not show as typed.
TEST(AddGas, DoubleQuoteAndNonAsciiAreRefusedWithABeep) {
  GasProgram t(21);
  t.console.type("A\"B caf\x82");
  t.console.push(down());
  t.console.type("C\"\xe1");
  t.console.push_keys({kEscKey, kEscKey});
  add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
  EXPECT_EQ(t.console.beeps(), 4);
  EXPECT_EQ(t.p.gases.gas_name[22], "AB CAF");
  EXPECT_EQ(t.p.gases.gas_formula[22], "C");
  EXPECT_EQ(t.table_on_disk(), t.p.gases);
}

TEST(AddGas, ANameAlreadyInTheTableIsRefusedWithAMessage) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"methane", "METHANE"}, {" g22 ", "G22"}};
  for (const auto& c : cases) {
    GasProgram t(22);
    bool message = false;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(12, 20, 40).find("There is a gas named " + std::string(c.shown) + ".") == 0) {
        message = true;
        EXPECT_EQ(t.row(13, 20, 19), "Enter another name.");
      }
    };
    t.console.type(c.typed);
    t.console.push(down());
    t.console.type("x");
    t.console.push(kEscKey);
    t.console.push('k');  // the message; then back in the name field, which holds the name
    for (std::size_t i = 0; i < std::string(c.shown).size(); ++i) t.console.push(kBackspaceKey);
    type_new_gas(t.console, "other", "");
    add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
    EXPECT_TRUE(message) << c.typed;
    EXPECT_EQ(t.p.gases.gas_count, 23) << c.typed;
    EXPECT_EQ(t.p.gases.gas_name[23], "OTHER") << c.typed;
    EXPECT_EQ(find_gas(t.p.gases, c.shown), c.shown == std::string("G22") ? 22 : 1);
    EXPECT_EQ(t.table_on_disk(), t.p.gases);
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.console.pending(), 0u);
  }
}

TEST(AddGas, EmptyNameAddsNothingAndLeavesTheFileUntouched) {
  for (const char* name : {"", "   "}) {
    GasProgram t(21);
    const std::string file_before = read_file(t.data_file());
    std::filesystem::remove(t.data_file());
    t.console.type(name);
    t.console.push(down());
    t.console.type("co");  // a formula alone is not enough
    t.console.push(kEscKey);
    add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
    EXPECT_EQ(t.p.gases, table_of(21)) << '"' << name << '"';
    EXPECT_FALSE(std::filesystem::exists(t.data_file()));  // not written
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
  }
}

TEST(DeleteGas, NamesThatAreNotUserGasesDeleteNothing) {
  const struct {
    const char* typed;
    bool core_message;
  } cases[] = {{"methane", true}, {"AMMONIA", true}, {"", false}, {"no such gas", false}};
  for (auto c : cases) {
    GasProgram t(23);
    std::filesystem::remove(t.data_file());
    bool core_message = false;
    t.console.on_wait = [&](const Grid&) {
      if (t.row(12, 20, 31) == "You can't delete gases from the") {
        core_message = true;
        EXPECT_EQ(t.row(13, 20, 34), "core database; the first 21 gases.");
        EXPECT_NE(t.row(10).find(" HELP WINDOW "), std::string::npos);
      }
    };
    t.console.type(c.typed);
    t.console.push(kEscKey);
    if (c.core_message) t.console.push('k');
    delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
    EXPECT_EQ(core_message, c.core_message) << c.typed;
    EXPECT_EQ(t.p.gases, table_of(23)) << c.typed;
    EXPECT_FALSE(std::filesystem::exists(t.data_file())) << c.typed;
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.console.pending(), 0u);
  }
}

// A user gas whose name in the data file is 100,000 characters with an
// escape sequence in it: loaded, it stays inside the list window.
TEST(DeleteGas, ALongNameFromTheDataFileStaysInsideTheList) {
  GasProgram t(22);
  std::string text = read_file(t.data_file());
  text.replace(text.find("\"G22\""), 5, "\"\x1b[2J" + std::string(100000, 'N') + "\"");
  write_file(t.data_file(), text);
  load_gas_database(t.p.gases, t.data_file());
  std::string row;
  t.console.on_wait = [&](const Grid&) { row = t.row(7, 51, 30); };
  t.console.push(kEscKey);
  delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
  EXPECT_EQ(row.substr(3), " [2JNNNNNNNNNNNN          \xBA");
}

TEST(DeleteGas, Position23Of25MovesTheLaterGasesAndTheirPercentagesUp) {
  GasProgram t(25);
  for (int i = 22; i <= 25; ++i) t.p.case_data.fuel_vol_pct[i] = i - 21;  // 1, 2, 3, 4
  bool list_seen = false;
  t.console.on_wait = [&](const Grid&) {
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::gases);
    // The user gases are listed in the window on the right, 22 on row 7.
    list_seen = true;
    EXPECT_EQ(t.row(7, 54, 3), "G22");
    EXPECT_EQ(t.row(10, 54, 3), "G25");
    EXPECT_EQ(t.attr(7, 54), color_attr(7, 1));
    EXPECT_EQ(t.row(7, 6, 21), "Name of Gas to Delete");
  };
  // Lower case finds the gas; Enter only re-enters the field.
  t.console.type("g23");
  t.console.push_keys({kEnterKey, kEscKey});
  delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
  EXPECT_TRUE(list_seen);

  EXPECT_EQ(t.p.gases.gas_count, 24);
  EXPECT_EQ(t.p.gases.gas_name[23], "G24");
  EXPECT_EQ(t.p.gases.gas_formula[24], "F25");
  EXPECT_EQ(t.p.gases.prop[24][1], 25);
  EXPECT_EQ(t.p.gases.gas_name[25], "");
  EXPECT_EQ(t.table_on_disk(), t.p.gases);
  const auto& pct = t.p.case_data.fuel_vol_pct;
  EXPECT_EQ(pct[22], 1);
  EXPECT_EQ(pct[23], 3);
  EXPECT_EQ(pct[24], 4);
  EXPECT_EQ(pct[25], 0);
  EXPECT_EQ(t.p.case_data.fuel_type, 1);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

TEST(GasScreens, FailedSaveLeavesTableAndCaseAsTheFileHasThem) {
  const struct {
    const char* screen;
    void (*run)(Ui&, GasTable&, CaseRecord&, const std::string&);
    void (*keys)(ScriptedConsole&);
  } cases[] = {
      {"add", add_gas_screen, [](ScriptedConsole& c) { type_new_gas(c, "x", "x"); }},
      {"delete", delete_gas_screen,
       [](ScriptedConsole& c) {
         c.type("G22");
         c.push(kEscKey);
       }},
  };
  for (auto c : cases) {
    GasProgram t(23);
    t.p.case_data.fuel_vol_pct[22] = 10;
    t.p.case_data.fuel_vol_pct[23] = 90;
    const CaseRecord case_before = t.p.case_data;
    // A directory where the data file should be: the rename into place fails.
    std::filesystem::remove(t.data_file());
    std::filesystem::create_directory(t.data_file());
    c.keys(t.console);
    EXPECT_THROW(c.run(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName)),
                 ProgramError) << c.screen;
    EXPECT_EQ(t.p.gases, table_of(23)) << c.screen;
    EXPECT_EQ(t.p.case_data.fuel_vol_pct, case_before.fuel_vol_pct) << c.screen;
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
    EXPECT_TRUE(std::filesystem::is_directory(t.data_file()));
  }
}

}  // namespace
}  // namespace korva
