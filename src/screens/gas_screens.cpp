#include "screens/gas_screens.h"

#include <utility>

#include "files/gas_file.h"
#include "base/text.h"
#include "ui/field_editor.h"
#include "ui/keys.h"

namespace korva {

namespace {

const int kText = color_attr(7, 1);
const int kTitle = color_attr(15, 1);
const int kFooter = color_attr(31, 1);
const std::string kEscKey(1, kEsc);

// Names and formulas are ASCII, so that they read the same on the screen, in
// the data file and in the reports; and a double quote would end the name
// early in the data file, whose strings are written between double quotes.
std::string refused_in_names() {
  std::string refused = "\"";
  for (int c = 128; c < 256; ++c) refused += static_cast<char>(c);
  return refused;
}

const char* const kPropLabels[kGasProps + 1] = {
    "",
    "Molecular Weight",
    "Critical Press [psia]",
    "Critical Temp [R]",
    "Specific Heat Ratio, k",
    "Lower Het Value [BTU/SCF]",
    "Carbon Atoms/ Molecule",
    "Hydrogen Atoms/ Molecule",
    "mole O2 / mole req'd",
    "mole Air / mole req'd",
    "mole CO2 / mole in flue gas",
    "mole H2O / mole in flue gas",
    "mole N2 / mole in flue gas",
    "lb O2 / lb req'd",
    "lb Air / lb req'd",
    "lb CO2 / lb in flue gas",
    "lb H2O / lb in flue gas",
    "lb N2 / lb in flue gas",
};

// Edits fields 1..count in turn until one is left with Esc: Up goes to the
// previous field (from the first to the last), Down and Enter to the next
// (from the last to the first). edit(n, key) edits field n and sets key.
template <typename Edit>
void field_loop(int count, Edit edit) {
  int n = 1;
  std::string key;
  for (;;) {
    edit(n, key);
    if (key == kEscKey) return;
    if (key.size() == 1 && key[0] == scan::up)
      n = n == 1 ? count : n - 1;
    else
      n = n == count ? 1 : n + 1;
  }
}

void table_full_message(Ui& ui) {
  auto w = ui.open_window(10, 15, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " INPUT NEW GAS ");
  ui.border_title(5, kFooter, " Press Any Key to Continue ");
  ui.print_at(2, 5, "Maximum Number of Gases in Database.");
  ui.print_at(3, 5, "You must first delete an unused gas.");
  ui.wait_key();
}

void name_taken_message(Ui& ui, const std::string& name) {
  auto w = ui.open_window(10, 15, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " INPUT NEW GAS ");
  ui.border_title(5, kFooter, " Press Any Key to Continue ");
  ui.print_at(2, 5, "There is a gas named " + name + ".");
  ui.print_at(3, 5, "Enter another name.");
  ui.wait_key();
}

void core_gas_message(Ui& ui) {
  auto w = ui.open_window(10, 15, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " HELP WINDOW ");
  ui.border_title(5, kFooter, " Press Any Key to Continue ");
  ui.print_at(2, 5, "You can't delete gases from the");
  ui.print_at(3, 5, "core database; the first 21 gases.");
  ui.wait_key();
}

// Writes the changed table to the data file and only then takes it into
// memory, so that a failed save leaves table and file as they were.
void save_and_take(GasTable& gases, GasTable next, const std::string& gas_file) {
  save_gas_database(next, gas_file);
  gases = std::move(next);
}

}  // namespace

void add_gas_screen(Ui& ui, HelpTopic& topic, GasTable& gases, CaseRecord& c,
                    const std::string& gas_file) {
  ScopedHelpTopic scoped(topic, HelpTopic::gases);
  if (gases.gas_count >= kMaxGases) {
    table_full_message(ui);
    return;
  }

  auto props_window = ui.open_window(5, 1, 20, 80, kText, color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " INPUT GAS PROPERTIES ");
  ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  for (int k = 1; k <= kGasProps; ++k) ui.print_at(k + 1, 5, kPropLabels[k]);

  auto titles_window = ui.open_window(10, 10, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " INPUT NEW GAS TITLES ");
  ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  ui.print_at(2, 5, "Name of Gas");
  ui.print_at(3, 5, "Chem. Formula");

  const std::string refused = refused_in_names();
  std::string name, formula;
  for (;;) {
    field_loop(2, [&](int n, std::string& key) {
      if (n == 1)
        edit_text_field(ui, screen_exit_keys(), kGasNameWidth, 35, 12, "#", name, key, 0, refused);
      else
        edit_text_field(ui, screen_exit_keys(), kGasFormulaWidth, 35, 13, "#", formula, key, 0,
                        refused);
    });
    name = upper_ascii(trim_blanks(name));
    // A second gas of a name already there could never be told apart from it.
    if (name.empty() || find_gas(gases, name) == 0) break;
    name_taken_message(ui, name);
  }
  titles_window.close();
  if (name.empty()) return;  // nothing added, the file is not touched

  std::array<double, kGasProps + 1> props{};
  field_loop(kGasProps, [&](int k, std::string& key) {
    edit_numeric_field(ui, screen_exit_keys(), 7, 40, 6 + k, props[k], key);
  });
  props_window.close();

  GasTable next = gases;
  const int pos = ++next.gas_count;
  next.gas_name[pos] = name;
  next.gas_formula[pos] = upper_ascii(trim_blanks(formula));
  next.prop[pos] = props;
  save_and_take(gases, std::move(next), gas_file);
  // A new gas is not part of the fuel until its percentage is entered.
  c.fuel_vol_pct[pos] = 0;
}

void delete_gas_screen(Ui& ui, HelpTopic& topic, GasTable& gases, CaseRecord& c,
                       const std::string& gas_file) {
  ScopedHelpTopic scoped(topic, HelpTopic::gases);

  auto list_window = ui.open_window(5, 51, 20, 30, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " USER DEFINED GASES ");
  for (int i = kCoreGases + 1; i <= gases.gas_count; ++i)
    ui.print_at(i - 20, 3, gases.gas_name[i]);

  auto delete_window = ui.open_window(5, 1, 20, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  ui.border_title(2, kTitle, " DELETE GAS FROM DATABASE ");
  ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  ui.print_at(2, 5, "Name of Gas to Delete");
  static const char* const kExplanation[] = {
      "Enter the name of the gas that you want",   "to have removed from the gas properties",
      "database.  The gas name must be included",  "in the help window to the right.  You",
      "are not allowed to delete any of the",      "gases in the 'Core' of the database, that",
      "is the first 21 gases.",
  };
  for (int r = 0; r < 7; ++r) ui.print_at(5 + r, 5, kExplanation[r]);

  // Enter only re-enters the field; Esc ends the entry.
  std::string name, key;
  const std::string exit_keys{kEsc, kEnter};
  do {
    edit_text_field(ui, exit_keys, kGasNameWidth, 34, 7, "#", name, key);
  } while (key != kEscKey);

  name = trim_blanks(name);
  if (name.empty()) return;
  const int pos = find_gas(gases, name);
  if (pos == 0) return;  // not in the table: nothing to do
  if (pos <= kCoreGases) {
    core_gas_message(ui);
    return;
  }

  GasTable next = gases;
  const int last = next.gas_count--;
  for (int j = pos; j < last; ++j) {
    next.gas_name[j] = next.gas_name[j + 1];
    next.gas_formula[j] = next.gas_formula[j + 1];
    next.prop[j] = next.prop[j + 1];
  }
  next.gas_name[last].clear();
  next.gas_formula[last].clear();
  next.prop[last] = {};
  save_and_take(gases, std::move(next), gas_file);

  // The fuel composition moves up with its gases.
  auto& pct = c.fuel_vol_pct;
  for (int j = pos; j < last; ++j) pct[j] = pct[j + 1];
  pct[last] = 0;
}

}  // namespace korva
