#include "screens/gas_screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "../screen_snapshot.h"
#include "../test_support.h"
#include "files/gas_change.h"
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
    p.case_data.fuel_kind = FuelKind::gas;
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
  EXPECT_EQ(t.p.case_data.fuel_kind, FuelKind::gas);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
}

// A double quote, and letters outside ASCII (as typed, in code page 437),
// which the data file and the reports would not show as typed.
TEST(AddGas, DoubleQuoteAndNonAsciiAreRefusedWithABeep) {
  GasProgram t(21);
  t.console.type("A\"B caf\x82");
  t.console.push(down());
  t.console.type("C\"\xe1");
  t.console.push(kEscKey);
  t.console.type("26.04");
  t.console.push(kEscKey);
  add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
  EXPECT_EQ(t.console.beeps(), 4);
  EXPECT_EQ(t.p.gases.gas_name[22], "AB CAF");
  EXPECT_EQ(t.p.gases.gas_formula[22], "C");
  EXPECT_EQ(t.table_on_disk(), t.p.gases);
}

// Properties the calculations cannot use are refused with a message that
// names the property, and the entry goes on in its field; an inert gas (a
// molecular weight alone) and a burning one with all it needs are taken.
TEST(AddGas, PropertiesTheCalculationsCannotUseAreRefusedAtTheirField) {
  using Props = std::map<int, const char*>;  // property number: typed value
  const Props methane = {{1, "16.04"}, {5, "909.4"}, {6, "1"}, {7, "4"}, {8, "2"}, {9, "9.52"}};
  auto without = [](Props p, int k) {
    p.erase(k);
    return p;
  };
  auto with = [](Props p, int k, const char* v) {
    p[k] = v;
    return p;
  };
  const struct {
    const char* what;
    Props typed;
    const char* message;  // empty: taken at once
    int field;
    const char* mend;
  } cases[] = {
      {"a name alone", {}, "Enter the Molecular Weight of the gas", 1, "39.95"},
      {"methane without its weight", without(methane, 1), "Enter the Molecular Weight", 1, "16.04"},
      {"atoms heavier than the molecule", with(methane, 1, "15.9"),
       "The carbon and hydrogen atoms (12 and 1 each) weigh more than", 6, ""},
      {"burns without oxygen", without(methane, 8),
       "A gas with a heating value burns: enter its mole O2 / mole req'd.", 8, "2"},
      {"burns without air", without(methane, 9),
       "A gas with a heating value burns: enter its mole Air / mole req'd.", 9, "9.52"},
      {"argon", {{1, "39.95"}}, "", 0, ""},
      {"methane", methane, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GasProgram t(21);
    ShotRecorder rec(t);
    t.console.type("new");
    t.console.push(kEscKey);
    // Each property in turn, Enter to the next, round to the first and Esc.
    for (int k = 1; k <= kGasProps; ++k) {
      if (c.typed.count(k)) t.console.type(c.typed.at(k));
      t.console.push(kEnterKey);
    }
    t.console.push(kEscKey);
    const bool refused = *c.message != '\0';
    if (refused) {
      t.console.push('k');
      // Back at the field: the atoms are mended by clearing the hydrogen.
      if (c.field == 6) t.console.push_keys({kEnterKey, kBackspaceKey});
      t.console.type(c.mend);
      t.console.push(kEscKey);
    }
    add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName));
    std::size_t message_shot = 0;
    while (message_shot < rec.shots.size() &&
           rec.shots[message_shot].text(8, 1, 80).find(" INPUT GAS PROPERTIES ") == std::string::npos)
      ++message_shot;
    ASSERT_EQ(message_shot < rec.shots.size(), refused);
    if (refused) {
      const Shot& m = rec.shots[message_shot];
      std::string words;
      for (int r = 10; r <= 13; ++r) words += m.text(r, 21, 40) + " ";
      words = std::regex_replace(words, std::regex(" +"), " ");
      EXPECT_NE(words.find(c.message), std::string::npos) << words;
      // The first edit after the message is in the property refused.
      EXPECT_EQ(rec.shots.at(message_shot + 1).cursor_row, 6 + c.field);
    }
    EXPECT_EQ(t.p.gases.gas_count, 22);
    EXPECT_GT(t.p.gases.prop[22][prop::mol_weight], 0);
    EXPECT_LE(12 * t.p.gases.prop[22][prop::carbon_atoms] + t.p.gases.prop[22][prop::hydrogen_atoms],
              t.p.gases.prop[22][prop::mol_weight]);
    EXPECT_EQ(t.table_on_disk(), t.p.gases);
    EXPECT_EQ(t.console.pending(), 0u);
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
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
  EXPECT_EQ(t.p.case_data.fuel_kind, FuelKind::gas);
  EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
  EXPECT_EQ(t.p.ui.window_count(), 0);
}

// A second KORVA started in the same directory, with the table the data
// file held at its start.
struct SecondProgram {
  ScriptedConsole console;
  Program p;
  explicit SecondProgram(const std::string& dir) : p(console, dir) {
    p.help.installed_dir.clear();
    load_gas_database(p.gases, p.path(kGasFileName));
  }
  std::string shown() const {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += p.ui.text_at(r, 1, 80) + "\n";
    return all;
  }
};

std::vector<std::string> user_gases(const GasTable& t) {
  return {t.gas_name.begin() + kCoreGases + 1, t.gas_name.begin() + t.gas_count + 1};
}

// Two KORVAs in one directory each change the gas file on the table the
// other left, and each is told of the other's change before it makes one.
TEST(GasScreens, TwoProgramsInOneDirectoryKeepEachOthersGases) {
  GasProgram a(21);
  SecondProgram b(a.dir.path);
  b.p.case_data.fuel_vol_pct[1] = 60;
  const std::string file = a.data_file();
  auto on_disk = [&] { return user_gases(a.table_on_disk()); };
  using Names = std::vector<std::string>;

  type_new_gas(a.console, "gas_a", "");
  add_gas_screen(a.p.ui, a.p.gases, a.p.case_data, file);
  EXPECT_EQ(on_disk(), Names{"GAS_A"});

  std::string told;
  b.console.on_wait = [&](const Grid&) {
    if (told.empty() && b.shown().find(" GAS DATABASE ") != std::string::npos) told = b.shown();
  };
  b.console.push('k');
  type_new_gas(b.console, "gas_b", "");
  add_gas_screen(b.p.ui, b.p.gases, b.p.case_data, file);
  EXPECT_NE(told.find("Another program has changed the gas"), std::string::npos) << told;
  EXPECT_NE(told.find("database: it now holds 22 gases."), std::string::npos) << told;
  EXPECT_NE(told.find("Added: GAS_A."), std::string::npos) << told;
  EXPECT_EQ(on_disk(), (Names{"GAS_A", "GAS_B"}));
  EXPECT_EQ(b.p.gases, a.table_on_disk());
  b.p.case_data.fuel_vol_pct[23] = 40;  // GAS_B in B's fuel

  // A's delete list shows the gases of the file, GAS_B among them.
  std::string list;
  a.console.on_wait = [&](const Grid&) { list = a.row(7, 54, 5) + " " + a.row(8, 54, 5); };
  a.console.push('k');
  a.console.type("gas_a");
  a.console.push(kEscKey);
  delete_gas_screen(a.p.ui, a.p.gases, a.p.case_data, file);
  EXPECT_EQ(list, "GAS_A GAS_B");
  EXPECT_EQ(on_disk(), Names{"GAS_B"});

  // B learns that GAS_A went; its fuel's GAS_B moves with it to 22.
  told.clear();
  b.console.push('k');
  b.console.push(kEscKey);
  delete_gas_screen(b.p.ui, b.p.gases, b.p.case_data, file);
  EXPECT_NE(told.find("Removed: GAS_A."), std::string::npos) << told;
  EXPECT_EQ(b.p.gases, a.table_on_disk());
  EXPECT_EQ(b.p.case_data.fuel_vol_pct[22], 40);
  EXPECT_EQ(b.p.case_data.fuel_vol_pct[23], 0);
  EXPECT_EQ(b.p.case_data.fuel_vol_pct[1], 60);
  EXPECT_EQ(a.console.pending() + b.console.pending(), 0u);
}

// Another program changes the file while the user types: at the save the
// user is told, and the change is looked at again on the new table.
TEST(GasScreens, AChangeByAnotherProgramWhileTheUserTypes) {
  using Names = std::vector<std::string>;
  auto other_adds = [](const char* name) {
    return [name](GasTable& t) {
      const int pos = ++t.gas_count;
      t.gas_name[pos] = name;
      t.prop[pos][prop::mol_weight] = 30;
    };
  };
  auto other_deletes_first_user_gas = [](GasTable& t) {
    for (int j = kCoreGases + 1; j < t.gas_count; ++j) {
      t.gas_name[j] = t.gas_name[j + 1];
      t.prop[j] = t.prop[j + 1];
    }
    t.gas_name[t.gas_count] = "";
    t.prop[t.gas_count] = {};
    --t.gas_count;
  };
  const struct {
    const char* what;
    const char* deleted;  // the name typed on the delete screen; none: add NEW
    std::function<void(GasTable&)> other;
    std::vector<const char*> keys_after;  // after the message
    Names file;
    const char* also_shown;
  } cases[] = {
      {"add, another gas added", nullptr, other_adds("OTHER"), {}, {"G22", "G23", "OTHER", "NEW"},
       ""},
      {"add, the same name added", nullptr, other_adds("NEW"), {"k"}, {"G22", "G23", "NEW"},
       "There is a gas named NEW."},
      {"delete, another gas added", "g22", other_adds("OTHER"), {}, {"G23", "OTHER"}, ""},
      {"delete, the gas deleted", "g22", other_deletes_first_user_gas, {}, {"G23"}, ""},
      {"delete, a gas before it deleted", "g23", other_deletes_first_user_gas, {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GasProgram t(23);
    ShotRecorder rec(t);
    bool changed = false;
    const auto record = t.console.on_wait;
    t.console.on_wait = [&](const Grid& g) {
      record(g);
      if (changed) return;
      changed = true;  // at the first key the user types
      change_gas_database(t.data_file(), t.p.gases, [&](GasTable& table) {
        c.other(table);
        return true;
      });
    };
    if (c.deleted) {
      t.console.type(c.deleted);
      t.console.push(kEscKey);
    } else {
      type_new_gas(t.console, "new", "");
    }
    t.console.push('k');  // told of the other program's change
    for (const char* k : c.keys_after) t.console.type(k);
    if (c.deleted)
      delete_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.data_file());
    else
      add_gas_screen(t.p.ui, t.p.gases, t.p.case_data, t.data_file());
    EXPECT_TRUE(rec.showed("Another program has changed the gas"));
    if (*c.also_shown) {
      EXPECT_TRUE(rec.showed(c.also_shown));
    }
    EXPECT_EQ(user_gases(t.table_on_disk()), c.file);
    EXPECT_EQ(t.p.gases, t.table_on_disk());
    EXPECT_EQ(t.console.pending(), 0u);
    EXPECT_EQ(t.p.ui.window_count(), 0);
  }
}

TEST(GasScreens, FailedSaveLeavesTableAndCaseAsTheFileHasThem) {
  const struct {
    const char* screen;
    void (*run)(Ui&, GasTable&, CaseRecord&, const std::string&);
    void (*keys)(ScriptedConsole&);
  } cases[] = {
      {"add",
       [](Ui& ui, GasTable& g, CaseRecord& c, const std::string& file) {
         add_gas_screen(ui, g, c, file);
       },
       [](ScriptedConsole& c) { type_new_gas(c, "x", "x"); }},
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
    // A directory where the temporary file should be: the write fails.
    const std::string temp = t.data_file() + "." + std::to_string(::getpid()) + ".tmp";
    std::filesystem::create_directory(temp);
    c.keys(t.console);
    EXPECT_THROW(c.run(t.p.ui, t.p.gases, t.p.case_data, t.p.path(kGasFileName)),
                 ProgramError) << c.screen;
    EXPECT_EQ(t.p.gases, table_of(23)) << c.screen;
    EXPECT_EQ(t.p.case_data.fuel_vol_pct, case_before.fuel_vol_pct) << c.screen;
    EXPECT_EQ(t.p.ui.window_count(), 0);
    EXPECT_EQ(t.p.ui.help_topic(), HelpTopic::main_menu);
    EXPECT_EQ(t.table_on_disk(), table_of(23)) << c.screen;
    EXPECT_EQ(t.console.pending(), 0u) << c.screen;
  }
}

}  // namespace
}  // namespace korva
