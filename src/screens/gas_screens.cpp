#include "screens/gas_screens.h"

#include <utility>

#include "files/gas_file.h"
#include "base/text.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"

namespace korva {

namespace {

// Names and formulas are ASCII, so that they read the same on the screen, in
// the data file and in the reports; and a double quote would end the name
// early in the data file, whose strings are written between double quotes.
std::string refused_in_names() {
  std::string refused = "\"";
  for (int c = 128; c < 256; ++c) refused += static_cast<char>(c);
  return refused;
}

const char* const kPropLabels[kGasProps] = {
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

// A message about the gas database, waiting for a key.
void gas_message(Ui& ui, const std::string& title, const Texts& lines) {
  auto w = ui.open_window(frames::gas_message, style::message, title, footer::any_key);
  print_texts(ui, lines);
  ui.wait_key();
}

// Writes the changed table to the data file and only then takes it into
// memory, so that a failed save leaves table and file as they were.
void save_and_take(GasTable& gases, GasTable next, const std::string& gas_file) {
  save_gas_database(next, gas_file);
  gases = std::move(next);
}

}  // namespace

void add_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file) {
  auto help = ui.push_help(HelpTopic::gases, ErrorHelp::outer);
  if (gases.gas_count >= kMaxGases) {
    gas_message(ui, " INPUT NEW GAS ",
                {{2, 5, "Maximum Number of Gases in Database."},
                 {3, 5, "You must first delete an unused gas."}});
    return;
  }

  // The properties window, with its labels, stands behind the titles window.
  std::array<double, kGasProps + 1> props{};
  std::vector<EntryField> prop_fields;
  for (int k = 1; k <= kGasProps; ++k)
    prop_fields.push_back({&props[k], 6 + k, 40, 7, "", {k + 1, 5, kPropLabels[k - 1]}});
  auto props_window = ui.open_window(frames::gas_properties, style::data_entry, " INPUT GAS PROPERTIES ",
                                     footer::esc);
  print_labels(ui, prop_fields);

  const std::string refused = refused_in_names();
  std::string name, formula;
  {
    auto titles = open_entry_window(ui, {frames::gas_titles,
                                         " INPUT NEW GAS TITLES ",
                                         {{2, 5, "Name of Gas"}, {3, 5, "Chem. Formula"}},
                                         style::message,
                                         footer::esc});
    const std::vector<EntryField> fields = {
        {&name, 12, 35, kGasNameWidth, "", {}, {}, "", refused},
        {&formula, 13, 35, kGasFormulaWidth, "", {}, {}, "", refused}};
    for (;;) {
      FieldLoop loop;
      run_field_loop(ui, fields, loop);
      name = upper_ascii(trim_blanks(name));
      // A second gas of a name already there could never be told apart from it.
      if (name.empty() || find_gas(gases, name) == 0) break;
      gas_message(ui, " INPUT NEW GAS ",
                  {{2, 5, "There is a gas named " + name + "."}, {3, 5, "Enter another name."}});
    }
  }
  if (name.empty()) return;  // nothing added, the file is not touched

  FieldLoop loop;
  run_field_loop(ui, prop_fields, loop);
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

void delete_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file) {
  auto help = ui.push_help(HelpTopic::gases, ErrorHelp::outer);

  auto list_window = ui.open_window(frames::user_gas_list, style::message, " USER DEFINED GASES ");
  for (int i = kCoreGases + 1; i <= gases.gas_count; ++i)
    ui.print_at(i - 20, 3, gases.gas_name[i]);

  auto delete_window = open_entry_window(
      ui, {frames::delete_gas,
           " DELETE GAS FROM DATABASE ",
           {{2, 5, "Name of Gas to Delete"},
            {5, 5, "Enter the name of the gas that you want"},
            {6, 5, "to have removed from the gas properties"},
            {7, 5, "database.  The gas name must be included"},
            {8, 5, "in the help window to the right.  You"},
            {9, 5, "are not allowed to delete any of the"},
            {10, 5, "gases in the 'Core' of the database, that"},
            {11, 5, "is the first 21 gases."}},
           style::message,
           footer::esc});

  // Enter only re-enters the field; Esc ends the entry.
  std::string name;
  FieldLoop loop;
  run_field_loop(ui, {{&name, 7, 34, kGasNameWidth}}, loop, false, nullptr,
                 KeySet{Key::esc, Key::enter});

  name = trim_blanks(name);
  if (name.empty()) return;
  const int pos = find_gas(gases, name);
  if (pos == 0) return;  // not in the table: nothing to do
  if (pos <= kCoreGases) {
    gas_message(ui, " HELP WINDOW ",
                {{2, 5, "You can't delete gases from the"},
                 {3, 5, "core database; the first 21 gases."}});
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
