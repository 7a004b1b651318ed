#include "gasdb/gas_screens.h"

#include <utility>

#include "gasdb/gas_file.h"
#include "shell/program.h"
#include "ui/field_editor.h"
#include "ui/keys.h"

namespace korva {

namespace {

constexpr int kGasHelpTopic = 14;

const int kText = color_attr(7, 1);
const int kTitle = color_attr(15, 1);
const int kFooter = color_attr(31, 1);
const std::string kEscKey(1, kEsc);

// A double quote would end the name early in the data file, whose strings
// are written between double quotes.
const std::string kRefusedInNames = "\"";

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

// Sets the help topic of the gas screens and gives the interrupted screen
// its own topic back when the gas screen ends, however it ends.
class HelpTopic {
 public:
  HelpTopic(Program& p, int topic) : p_(p), saved_(p.shell.help_topic) {
    p.shell.help_topic = topic;
  }
  ~HelpTopic() { p_.shell.help_topic = saved_; }
  HelpTopic(const HelpTopic&) = delete;
  HelpTopic& operator=(const HelpTopic&) = delete;

 private:
  Program& p_;
  int saved_;
};

std::string upper_case(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Without blanks at either end: a name of blanks alone is no name.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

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

void table_full_message(Program& p) {
  auto w = p.ui.open_window(10, 15, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " INPUT NEW GAS ");
  p.ui.border_title(5, kFooter, " Press Any Key to Continue ");
  p.ui.print_at(2, 5, "Maximum Number of Gases in Database.");
  p.ui.print_at(3, 5, "You must first delete an unused gas.");
  p.ui.wait_key();
}

void core_gas_message(Program& p) {
  auto w = p.ui.open_window(10, 15, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " HELP WINDOW ");
  p.ui.border_title(5, kFooter, " Press Any Key to Continue ");
  p.ui.print_at(2, 5, "You can't delete gases from the");
  p.ui.print_at(3, 5, "core database; the first 21 gases.");
  p.ui.wait_key();
}

// Writes the changed table to the data file and only then takes it into
// memory, so that a failed save leaves table and file as they were.
void save_and_take(Program& p, GasTable next) {
  save_gas_database(next, p.path(kGasFileName));
  p.gases = std::move(next);
}

}  // namespace

void add_gas_screen(Program& p) {
  HelpTopic topic(p, kGasHelpTopic);
  if (p.gases.gas_count >= kMaxGases) {
    table_full_message(p);
    return;
  }

  auto props_window = p.ui.open_window(5, 1, 20, 80, kText, color_attr(7, 2), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " INPUT GAS PROPERTIES ");
  p.ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  for (int k = 1; k <= kGasProps; ++k) p.ui.print_at(k + 1, 5, kPropLabels[k]);

  auto titles_window = p.ui.open_window(10, 10, 6, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " INPUT NEW GAS TITLES ");
  p.ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  p.ui.print_at(2, 5, "Name of Gas");
  p.ui.print_at(3, 5, "Chem. Formula");

  std::string name, formula;
  field_loop(2, [&](int n, std::string& key) {
    if (n == 1)
      edit_text_field(p.ui, screen_exit_keys(), 15, 35, 12, "#", name, key, 0, kRefusedInNames);
    else
      edit_text_field(p.ui, screen_exit_keys(), 8, 35, 13, "#", formula, key, 0, kRefusedInNames);
  });
  titles_window.close();
  name = trimmed(name);
  if (name.empty()) return;  // nothing added, the file is not touched

  std::array<double, kGasProps + 1> props{};
  field_loop(kGasProps, [&](int k, std::string& key) {
    edit_numeric_field(p.ui, screen_exit_keys(), 7, 40, 6 + k, props[k], key);
  });
  props_window.close();

  GasTable next = p.gases;
  const int pos = ++next.gas_count;
  next.gas_name[pos] = upper_case(name);
  next.gas_formula[pos] = upper_case(trimmed(formula));
  next.prop[pos] = props;
  save_and_take(p, std::move(next));
  // A new gas is not part of the fuel until its percentage is entered.
  p.case_data.fuel_vol_pct[pos] = 0;
}

void delete_gas_screen(Program& p) {
  HelpTopic topic(p, kGasHelpTopic);

  auto list_window = p.ui.open_window(5, 51, 20, 30, kText, color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " USER DEFINED GASES ");
  for (int i = kCoreGases + 1; i <= p.gases.gas_count; ++i)
    p.ui.print_at(i - 20, 3, p.gases.gas_name[i]);

  auto delete_window = p.ui.open_window(5, 1, 20, 50, kText, color_attr(7, 4), 2, 0, 0, 0);
  p.ui.border_title(2, kTitle, " DELETE GAS FROM DATABASE ");
  p.ui.border_title(5, kFooter, " Press [ESC] to Continue ");
  p.ui.print_at(2, 5, "Name of Gas to Delete");
  static const char* const kExplanation[] = {
      "Enter the name of the gas that you want",   "to have removed from the gas properties",
      "database.  The gas name must be included",  "in the help window to the right.  You",
      "are not allowed to delete any of the",      "gases in the 'Core' of the database, that",
      "is the first 21 gases.",
  };
  for (int r = 0; r < 7; ++r) p.ui.print_at(5 + r, 5, kExplanation[r]);

  // Enter only re-enters the field; Esc ends the entry.
  std::string name, key;
  const std::string exit_keys{kEsc, kEnter};
  do {
    edit_text_field(p.ui, exit_keys, 15, 34, 7, "#", name, key);
  } while (key != kEscKey);

  name = upper_case(trimmed(name));
  if (name.empty()) return;
  int pos = 0;
  for (int i = 1; i <= p.gases.gas_count && pos == 0; ++i)
    if (p.gases.gas_name[i] == name) pos = i;
  if (pos == 0) return;  // not in the table: nothing to do
  if (pos <= kCoreGases) {
    core_gas_message(p);
    return;
  }

  GasTable next = p.gases;
  const int last = next.gas_count--;
  for (int j = pos; j < last; ++j) {
    next.gas_name[j] = next.gas_name[j + 1];
    next.gas_formula[j] = next.gas_formula[j + 1];
    next.prop[j] = next.prop[j + 1];
  }
  next.gas_name[last].clear();
  next.gas_formula[last].clear();
  next.prop[last] = {};
  save_and_take(p, std::move(next));

  // The fuel composition moves up with its gases.
  auto& pct = p.case_data.fuel_vol_pct;
  for (int j = pos; j < last; ++j) pct[j] = pct[j + 1];
  pct[last] = 0;
}

}  // namespace korva
