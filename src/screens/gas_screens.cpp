#include "screens/gas_screens.h"

#include <functional>
#include <optional>
#include <utility>

#include "base/text.h"
#include "files/gas_change.h"
#include "screens/entry_screen.h"
#include "screens/message_windows.h"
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

using GasProps = std::array<double, kGasProps + 1>;

// The properties that have a unit, which their labels end with in brackets.
struct PropUnit {
  int prop;
  Dim dim;
  const char* words;  // the label without its unit
};
constexpr PropUnit kPropUnits[] = {{prop::crit_press, Dim::pressure, "Critical Press"},
                                   {prop::crit_temp, Dim::abs_temperature, "Critical Temp"},
                                   {prop::lhv_scf, Dim::hv_volume, "Lower Het Value"}};

// The property fields at their rows, with their labels; those with a unit
// shown in the units of the context.
std::vector<EntryField> property_fields(GasProps& props, const UnitContext& ctx) {
  std::vector<EntryField> fields;
  for (int k = 1; k <= kGasProps; ++k)
    fields.push_back({&props[k], 6 + k, 40, 7, "", {k + 1, 5, kPropLabels[k - 1]}});
  if (ctx.system == UnitSystem::us) return fields;
  for (const PropUnit& u : kPropUnits) {
    EntryField& f = fields[u.prop - 1];
    f.label.text = std::string(u.words) + " " + bracketed(u.dim, ctx);
    f = shown_in(f, u.dim, ctx, {});
  }
  return fields;
}

// The words of a refused property per line of the message window.
constexpr std::size_t kMessageWidth = 38;

// Properties of a new gas that the calculations could not use, in words, at
// the property (field) where they are mended; none when the gas can be used.
// A gas fuel's weight and density are its gases' molecular weights, which
// its weight percentages and heating value per pound divide by; its carbon
// and hydrogen by weight count 12 and 1 per atom of the molecule; and a gas
// with a heating value burns, taking the oxygen and air that the flows are
// worked out from.
std::optional<Refusal> refuse_properties(const GasProps& p) {
  const char* const title = " INPUT GAS PROPERTIES ";
  if (!(p[prop::mol_weight] > 0))
    return Refusal{title,
                   "Enter the Molecular Weight of the gas: the weight and density of a fuel "
                   "are worked out from it.",
                   prop::mol_weight};
  if (12 * p[prop::carbon_atoms] + p[prop::hydrogen_atoms] > p[prop::mol_weight])
    return Refusal{title,
                   "The carbon and hydrogen atoms (12 and 1 each) weigh more than the Molecular "
                   "Weight.",
                   prop::carbon_atoms};
  for (const int k : {prop::o2_mol, prop::air_mol})
    if (p[prop::lhv_scf] > 0 && !(p[k] > 0))
      return Refusal{title,
                     std::string("A gas with a heating value burns: enter its ") +
                         kPropLabels[k - 1] + ".",
                     k};
  return std::nullopt;
}

// A message about the gas database, waiting for a key.
void gas_message(Ui& ui, const std::string& title, const Texts& lines) {
  auto w = ui.open_window(frames::gas_message, style::message, title, footer::any_key);
  print_texts(ui, lines);
  ui.wait_key();
}

void full_table_message(Ui& ui) {
  gas_message(ui, " INPUT NEW GAS ",
              {{2, 5, "Maximum Number of Gases in Database."},
               {3, 5, "You must first delete an unused gas."}});
}

// Names of the user gases of `a` that `b` does not hold, as a list.
std::string missing_from(const GasTable& a, const GasTable& b) {
  std::string names;
  for (int i = kCoreGases + 1; i <= a.gas_count; ++i)
    if (find_gas(b, a.gas_name[i]) == 0) names += (names.empty() ? "" : ", ") + a.gas_name[i];
  return names;
}

// Takes the table the data file holds into memory. The fuel's percentages
// follow their gases by name; a gas that is not there any more takes its
// percentage with it, and a new one starts at 0. Returns true when a
// percentage went.
bool take_table(GasTable& gases, CaseRecord& c, const GasTable& next) {
  std::array<double, kMaxGases + 1> pct{};
  std::array<bool, kMaxGases + 1> moved{};
  bool lost = false;
  for (int i = 1; i <= gases.gas_count; ++i) {
    int j = 1;
    while (j <= next.gas_count && (moved[j] || next.gas_name[j] != gases.gas_name[i])) ++j;
    if (j <= next.gas_count) {
      pct[j] = c.fuel_vol_pct[i];
      moved[j] = true;
    } else if (c.fuel_vol_pct[i] != 0) {
      lost = true;
    }
  }
  for (int i = 1; i <= kMaxGases; ++i) c.fuel_vol_pct[i] = pct[i];
  gases = next;
  return lost;
}

// Takes what another program (a second KORVA in this directory) has made
// of the data file since this one read it, and says so.
void take_others_change(Ui& ui, GasTable& gases, CaseRecord& c, const GasTable& now) {
  const std::string added = missing_from(now, gases), removed = missing_from(gases, now);
  const int count = now.gas_count;
  const bool lost = take_table(gases, c, now);
  std::vector<std::string> lines = wrap_words(
      "Another program has changed the gas database: it now holds " + std::to_string(count) +
          " gases.",
      kMessageWidth);
  auto add = [&lines](const std::string& text) {
    for (const std::string& line : wrap_words(text, kMessageWidth)) lines.push_back(line);
  };
  if (!added.empty()) add("Added: " + added + ".");
  if (!removed.empty()) add("Removed: " + removed + ".");
  if (added.empty() && removed.empty()) add("The properties of its gases have changed.");
  if (lost) add("The fuel's percentages of the removed gases are dropped.");
  message_window(ui, " GAS DATABASE ", lines);
}

// Brings the table in memory up to the data file before a screen shows it.
void catch_up(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file) {
  const GasTable now = reread_gas_database(gas_file, gases);
  if (now != gases) take_others_change(ui, gases, c, now);
}

// Makes one change to the data file, to the table it holds, under its lock,
// provided that table is the one in memory, which the user has seen. When
// another program has changed the file meanwhile, nothing is written: its
// table is taken and told, and false returned, so that the caller can look
// at its change again. A failed write leaves file, table and case as they were.
bool change_seen_table(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file,
                       const std::function<void(GasTable&)>& change) {
  const GasTable seen = gases;
  bool changed = false;
  const GasTable now = change_gas_database(gas_file, seen, [&](GasTable& t) {
    if (t != seen) return false;
    change(t);
    return changed = true;
  });
  if (changed) {
    take_table(gases, c, now);
    return true;
  }
  take_others_change(ui, gases, c, now);
  return false;
}

}  // namespace

void add_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file,
                    UnitSystem units) {
  auto help = ui.push_help(HelpTopic::gases, ErrorHelp::outer);
  catch_up(ui, gases, c, gas_file);
  if (gases.gas_count >= kMaxGases) {
    full_table_message(ui);
    return;
  }

  // The properties window, with its labels, stands behind the titles window.
  GasProps props{};
  UnitContext ctx;
  ctx.system = units;
  const std::vector<EntryField> prop_fields = property_fields(props, ctx);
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

  // Left only with properties the calculations can use, or, refused twice
  // unchanged, with nothing added.
  std::optional<GasProps> refused_props;
  for (FieldLoop loop;; loop.key = Key()) {
    run_field_loop(ui, prop_fields, loop);
    const std::optional<Refusal> refusal = refuse_properties(props);
    if (!refusal) break;
    if (refused_props == props) return;  // the file is not touched
    std::vector<std::string> lines = wrap_words(refusal->message, kMessageWidth);
    lines.push_back("");
    lines.push_back("Esc again, unchanged, adds nothing.");
    message_window(ui, refusal->title, lines);
    refused_props = props;
    loop.field = refusal->field;
  }
  props_window.close();

  formula = upper_ascii(trim_blanks(formula));
  // Added to the table as the user has seen it; when another program has
  // changed it meanwhile, the addition is looked at again on the new table.
  const auto append = [&](GasTable& t) {
    const int pos = ++t.gas_count;
    t.gas_name[pos] = name;
    t.gas_formula[pos] = formula;
    t.prop[pos] = props;
  };
  while (!change_seen_table(ui, gases, c, gas_file, append)) {
    if (gases.gas_count >= kMaxGases) {
      full_table_message(ui);
      return;
    }
    if (find_gas(gases, name) != 0) {
      gas_message(ui, " INPUT NEW GAS ",
                  {{2, 5, "There is a gas named " + name + "."}, {3, 5, "Nothing was added."}});
      return;
    }
  }
}

void delete_gas_screen(Ui& ui, GasTable& gases, CaseRecord& c, const std::string& gas_file) {
  auto help = ui.push_help(HelpTopic::gases, ErrorHelp::outer);
  catch_up(ui, gases, c, gas_file);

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
  // Deleted from the table as the user has seen it; when another program
  // has changed it meanwhile, the name is looked for again in the new table.
  for (;;) {
    const int pos = find_gas(gases, name);
    if (pos == 0) return;  // not in the table: nothing to do
    if (pos <= kCoreGases) {
      gas_message(ui, " HELP WINDOW ",
                  {{2, 5, "You can't delete gases from the"},
                   {3, 5, "core database; the first 21 gases."}});
      return;
    }
    const auto remove = [pos](GasTable& t) {
      const int last = t.gas_count--;
      for (int j = pos; j < last; ++j) {
        t.gas_name[j] = t.gas_name[j + 1];
        t.gas_formula[j] = t.gas_formula[j + 1];
        t.prop[j] = t.prop[j + 1];
      }
      t.gas_name[last].clear();
      t.gas_formula[last].clear();
      t.prop[last] = {};
    };
    if (change_seen_table(ui, gases, c, gas_file, remove)) return;
  }
}

}  // namespace korva
