#include <array>

#include "base/format.h"
#include "base/text.h"
#include "calc/air.h"
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/input_screens.h"
#include "screens/message_windows.h"
#include "ui/field_editor.h"

namespace korva {

namespace {

struct AirField {
  double& (*value)(CaseRecord&);
  int width, row, col;
  const char* shown_as;
};

const std::array<AirField, 7> kFields = {{
    {[](CaseRecord& c) -> double& { return c.air_vol_pct[air::n2]; }, 6, 8, 32, "###.#"},
    {[](CaseRecord& c) -> double& { return c.air_vol_pct[air::o2]; }, 6, 9, 32, "###.#"},
    {[](CaseRecord& c) -> double& { return c.air_vol_pct[air::co2]; }, 6, 10, 32, "###.#"},
    {[](CaseRecord& c) -> double& { return c.air_vol_pct[air::h2o]; }, 6, 11, 32, "###.#"},
    {[](CaseRecord& c) -> double& { return c.air_temp; }, 7, 13, 35, "####.##"},
    {[](CaseRecord& c) -> double& { return c.air_rel_humidity; }, 6, 14, 36, "###.##"},
    {[](CaseRecord& c) -> double& { return c.air_pressure; }, 6, 15, 36, "###.##"},
}};
constexpr int kCompositionFields = 4;

// The field (1-based) where an entry the air check refuses is mended.
int field_to_mend(AirFault fault) {
  switch (fault) {
    case AirFault::too_little_oxygen: return 2;
    case AirFault::below_absolute_zero: return 5;
    case AirFault::no_pressure: return 7;
    default: return 6;  // the relative humidity
  }
}

void show_values(Ui& ui, CaseRecord& c, int count) {
  for (int i = 0; i < count; ++i) {
    const AirField& f = kFields[i];
    // Padded to the field, so that no digit of an earlier, longer form stays.
    std::string text = format_number(f.value(c), f.shown_as);
    if (static_cast<int>(text.size()) < f.width) text.resize(f.width, ' ');
    show_value(ui, f.row, f.col, text);
  }
}

}  // namespace

void comb_air_screen(Ui& ui, HelpTopic& topic, CaseRecord& c) {
  topic = HelpTopic::comb_air;

  auto help = ui.open_window(5, 51, 20, 30, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " Help Window ");
  // Rows 3 to 10 stand beside the fields they describe.
  print_lines(ui, 2,
              {{1, "Standard     Typical"},
               {2, "Comb Air    GT Exhaust"},
               {3, "  79.01        72.9"},
               {4, "  20.99        13.5"},
               {5, "   0            3.0"},
               {6, "   0            9.7"},
               {8, "  80           1023"},
               {9, "  60"},
               {10, " 14.7"},
               {12, "Standard ABMA Combustion"},
               {13, "Air has a dry bulb temp of"},
               {14, "80 F and relative humidity"},
               {15, "of 60% (0.013 #H2O/#Air)"}});

  auto data = ui.open_window(5, 1, 20, 50, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " COMBUSTION GAS (AIR) DATA ");
  ui.border_title(5, color_attr(31, 1), " Press [ESC] to Continue ");
  print_lines(ui, 5,
              {{2, "Composition               Volume %"},
               {3, "  Nitrogen, N2              "},
               {4, "  Oxygen, O2                "},
               {5, "  Carbon Dioxide, CO2       "},
               {6, "  Water Vapor, H2O          "},
               {8, "Temp of Comb Gas (Air) [F]"},
               {9, "Relative Humidity [%]"},
               {10, "Absolute Pressure [psia]"}});

  // Stays open below the fields while they are edited.
  auto extra = ui.open_window(17, 5, 5, 40, color_attr(7, 1), color_attr(7, 5), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " Additional Help Window ");
  ui.print_centred(1, "Enter Dry Basis Vol % with Relative");
  ui.print_centred(2, "Humidity, or Wet Basis Vol% (Vol %");
  ui.print_centred(3, "H2O not = 0).");

  show_values(ui, c, static_cast<int>(kFields.size()));

  FieldLoop loop;
  for (;;) {
    run_field_loop(loop, static_cast<int>(kFields.size()), [&](int n, std::string& key) {
      const AirField& f = kFields[n - 1];
      edit_numeric_field(ui, screen_exit_keys(), f.width, f.col, f.row, f.value(c), key);
    });
    loop.key.clear();
    const double sum = air_vol_sum(c);
    if (sum != 0 && !composition_sum_accepted(sum)) {
      const bool edit = ask_edit_instead_of_normalise(
          ui, " Air Data Input ",
          {{1, "The sum of the volume percentages does not"},
           {2, "equal 100%.  Do you want to edit your input"},
           {3, "or have KORVA normalize your input?"},
           {5, "Enter 'N' for Normalize, or"},
           {6, "Enter 'E' for Edit"}},
          5);
      if (!edit) {
        normalise_air_vol_pct(c, sum);
        show_values(ui, c, kCompositionFields);
      }
      continue;
    }
    apply_comb_air_defaults(c);
    // An impossible gas is said in words, back at the field to mend.
    const AirCheck check = check_air_entry(c);
    if (check.fault == AirFault::none) break;
    message_window(ui, " Air Data Input ", wrap_words(check.message, 38));
    show_values(ui, c, static_cast<int>(kFields.size()));
    loop.field = field_to_mend(check.fault);
  }

  extra.close();
  data.close();
  help.close();
}

}  // namespace korva
