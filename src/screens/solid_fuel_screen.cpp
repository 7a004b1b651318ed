#include <array>

#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/input_screens.h"
#include "ui/field_editor.h"
#include "base/format.h"

namespace korva {

namespace {

struct SolidField {
  double CaseRecord::*value;
  int width, row, col;
  const char* shown_as;
  int label_row;
  const char* label;
};

const std::array<SolidField, 11> kFields = {{
    {&CaseRecord::wt_carbon, 6, 9, 29, "###.##", 4, "Carbon"},
    {&CaseRecord::wt_hydrogen, 6, 10, 29, "###.##", 5, "Hydrogen"},
    {&CaseRecord::wt_oxygen, 6, 11, 29, "###.##", 6, "Oxygen"},
    {&CaseRecord::wt_nitrogen, 6, 12, 29, "###.##", 7, "Nitrogen"},
    {&CaseRecord::wt_sulfur, 6, 13, 29, "###.##", 8, "Sulfur"},
    {&CaseRecord::wt_water, 6, 14, 29, "###.##", 9, "Water"},
    {&CaseRecord::wt_ash, 6, 15, 29, "###.##", 10, "Ash"},
    {&CaseRecord::fuel_hhv, 8, 17, 38, "#####.##", 12, "High Heating Value [BTU/lb]"},
    {&CaseRecord::fly_ash_pct, 6, 18, 40, "###.##", 13, "% Ash that is Fly Ash [%]"},
    {&CaseRecord::fuel_temp, 6, 19, 40, "###.##", 14, "Temp of Fuel [F]"},
    {&CaseRecord::fuel_cp, 6, 20, 40, "###.##", 15, "Fuel Specific Heat [BTU/lb*F]"},
}};
constexpr int kWeightFields = 7;

void show_values(Ui& ui, const CaseRecord& c, int count) {
  for (int i = 0; i < count; ++i) {
    const SolidField& f = kFields[i];
    show_value(ui, f.row, f.col, format_number(c.*f.value, f.shown_as));
  }
}

}  // namespace

void solid_fuel_screen(Ui& ui, HelpTopic& topic, CaseRecord& c) {
  topic = HelpTopic::solid_fuel;
  c.fuel_type = 2;

  auto help = ui.open_window(5, 51, 20, 30, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " Help Window ");
  print_lines(ui, 2,
              {{1, "      Typical Inputs"},
               {2, "Pitts   No. 2     No. 6"},
               {3, "Coal   Fuel Oil  Fuel Oil"},
               {4, "75.0     87.1      88.2"},
               {5, " 5.0     12.8      10.8"},
               {6, " 6.7      0.0       0.0"},
               {7, " 1.5      0.1       0.0"},
               {8, " 2.3      0.5       1.4"},
               {9, " 2.5      0.1       1.0"},
               {10, " 7.0      0.1       0.3"},
               {12, "15500    19500     18250"},
               {15, " 0.3                0.53"}});

  auto data = ui.open_window(5, 1, 20, 50, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " FUEL WEIGHT PERCENTAGE INPUT ");
  ui.border_title(5, color_attr(31, 1), " Press [ESC] to Continue ");
  ui.print_at(2, 5, "COMPONENT              Weight %");
  for (const SolidField& f : kFields) ui.print_at(f.label_row, 7, f.label);
  ui.print_centred(18, "KORVA will default to a Typical Coal");
  show_values(ui, c, static_cast<int>(kFields.size()));

  FieldLoop loop;
  for (;;) {
    run_field_loop(loop, static_cast<int>(kFields.size()), [&](int n, std::string& key) {
      const SolidField& f = kFields[n - 1];
      edit_numeric_field(ui, screen_exit_keys(), f.width, f.col, f.row, c.*f.value, key);
    });
    const double sum = wt_sum(c);
    if (sum == 0 || composition_sum_accepted(sum)) break;
    const bool edit = ask_edit_instead_of_normalise(
        ui, " Solid/Liquid Fuel Weight Data Input ",
        {{2, "The sum of the weight percentages does not"},
         {3, "equal 100%.  Do you want to edit your input"},
         {4, "or have KORVA normalize your input?"},
         {5, "Enter 'N' for Normalize, or"},
         {6, "Enter 'E' for Edit"}},
        6);
    if (!edit) {
      normalise_wt_pct(c, sum);
      show_values(ui, c, kWeightFields);
    }
    loop.key.clear();
  }
  apply_solid_fuel_defaults(c);

  data.close();
  help.close();
}

}  // namespace korva
