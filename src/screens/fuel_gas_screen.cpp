#include <algorithm>

#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/input_screens.h"
#include "ui/field_editor.h"
#include "base/format.h"

namespace korva {

namespace {

// Gases 1..15 stand in the left column, 16..30 in the right one.
int field_row(int i) { return i <= 15 ? i + 7 : i - 8; }
int field_col(int i) { return i <= 15 ? 29 : 67; }

// The list of gases with their percentages. A label is cut where its value
// begins, so a long gas name never runs into the number.
void show_gas_list(Ui& ui, const GasTable& g, const CaseRecord& c) {
  const int count = std::min(g.gas_count, kMaxGases);
  for (int i = 1; i <= count; ++i) {
    const int label_row = i <= 15 ? i + 2 : i - 13;
    const int label_col = i <= 15 ? 5 : 44;
    const std::size_t room = i <= 15 ? 23 : 22;
    ui.print_at(label_row, label_col, (g.gas_name[i] + ", " + g.gas_formula[i]).substr(0, room));
    show_value(ui, field_row(i), field_col(i), format_number(c.fuel_vol_pct[i], "###.##"));
  }
}

}  // namespace

void fuel_gas_screen(Ui& ui, HelpTopic& topic, CaseRecord& c, const GasTable& g) {
  const int count = std::min(g.gas_count, kMaxGases);
  topic = HelpTopic::fuel_gas;
  c.fuel_type = 1;

  auto w = ui.open_window(5, 1, 20, 80, color_attr(7, 1), color_attr(7, 2), 2, color_attr(8, 0), 0,
                          0);
  ui.border_title(2, color_attr(15, 1), " FUEL GAS VOLUMETRIC PERCENTAGE INPUT ");
  ui.border_title(5, color_attr(31, 1), " Press [ESC] to Continue ");
  ui.print_at(1, 1, "  GAS COMPONENT             VOL %        GAS COMPONENT            VOL %");
  show_gas_list(ui, g, c);

  FieldLoop loop;
  for (;;) {
    run_field_loop(loop, count, [&](int n, std::string& key) {
      edit_numeric_field(ui, screen_exit_keys(), 6, field_col(n), field_row(n), c.fuel_vol_pct[n],
                         key);
    });
    const double sum = fuel_vol_sum(c, count);
    if (sum == 0 || composition_sum_accepted(sum)) break;
    const bool edit = ask_edit_instead_of_normalise(
        ui, " Fuel Gas Data Input ",
        {{1, "The sum of the volume percentages does not"},
         {2, "equal 100%.  Do you want to edit your input"},
         {3, "or have KORVA normalize your input?"},
         {5, "Enter 'N' for Normalize, or"},
         {6, "Enter 'E' for Edit"}},
        5);
    if (!edit) {
      normalise_fuel_vol_pct(c, count, sum);
      show_gas_list(ui, g, c);
    }
    loop.key.clear();
  }
  apply_fuel_gas_defaults(c, count);
}

}  // namespace korva
