#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "calc/flue_o2.h"
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/input_screens.h"
#include "screens/message_windows.h"
#include "ui/field_editor.h"

namespace korva {

namespace {

struct Text {
  int row, col;
  std::string text;
};
using Lines = std::vector<Text>;

// A field of the heater screen: a number of width 10, or a one-character
// choice of `choices`. All stand at screen column 35.
struct HeaterField {
  double CaseRecord::*value;
  int row;
  Lines help;
  std::string CaseRecord::*choice = nullptr;
  const char* choices = "";
};

HeaterField choice_field(std::string CaseRecord::*choice, const char* choices, int row,
                         Lines help) {
  return {nullptr, row, std::move(help), choice, choices};
}

struct HeaterLayout {
  std::string heading;
  Lines labels;
  std::vector<HeaterField> fields;
};

constexpr int kFieldCol = 35;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stack temperature help, the same in every mode.
Lines stack_help(int row) {
  return {{row, 2, "Enter stack flue gas exit"},
          {row + 1, 2, "temperature in [F].  This"},
          {row + 2, 2, "value is used to determine"},
          {row + 3, 2, "stack losses and heater"},
          {row + 4, 2, "efficiency."},
          {row + 6, 2, "Default = 600 [F]"}};
}

Lines known_data_help(int row) {
  return {{row, 2, "Enter known data and"},
          {row + 1, 2, "let KORVA calculate the"},
          {row + 2, 2, "rest."}};
}

Lines units_help(const std::string& default_word) {
  return {{3, 2, "Air Flow Units"},
          {4, 4, "1 = SCFM"},
          {5, 4, "2 = ACFM"},
          {6, 4, "3 = lb/hr"},
          {8, 2, default_word + " = 1 [SCFM]"}};
}

const Lines kAirFlowHelp = {{2, 2, "Enter the amount of air or"},
                            {3, 2, "combustion gas flow."},
                            {5, 2, "default = 2000 [SCFM]"}};

const Lines kEfficiencyHelp = {{10, 2, "Enter the efficiency of"},
                               {11, 2, "the heater based on the"},
                               {12, 2, "HHV of the fuel."}};

const Lines kOtherInputLabels = {{9, 3, "Other Possible Input:"},
                                 {10, 5, "Stack Temperature [F]"},
                                 {11, 5, "Heater Efficiency [%]"}};

// Modes 1 and 5: the quantities of which the first given sets the scale.
Lines scale_labels(const std::string& unit) {
  return {{9, 3, "Other Possible Input:"},
          {10, 5, "Heat Liberated [MMBTU/hr]"},
          {11, 5, "Heat Absorbed [MMBTU/hr]"},
          {12, 5, "Air Flow  " + unit},
          {13, 5, "Fuel Flow " + unit}};
}

std::vector<HeaterField> scale_fields(const CaseRecord& c) {
  const std::string enter_flow = "Enter flow in " + flow_unit_label_for(c.fuel_type);
  return {{&CaseRecord::heat_liberated, 15,
           known_data_help(3) + Lines{{10, 2, "Enter the amount of heat"},
                                      {11, 2, "liberated in the heater"},
                                      {12, 2, "in units of [MMBTU/hr]"}}},
          {&CaseRecord::heat_absorbed, 16,
           known_data_help(3) + Lines{{11, 2, "Enter the amount of heat"},
                                      {12, 2, "absorbed by the process"},
                                      {13, 2, "fluid in the heater."}}},
          {&CaseRecord::air_flow, 17,
           known_data_help(3) + Lines{{12, 2, "Enter the amount of air or"},
                                      {13, 2, "combustion gas flow, or"},
                                      {14, 2, "allow KORVA to calculate"},
                                      {15, 2, "flow basis fuel flow and"},
                                      {16, 2, "excess O2."},
                                      {18, 2, enter_flow}}},
          {&CaseRecord::fuel_flow, 18,
           known_data_help(3) + Lines{{13, 2, "Enter the amount of fuel"},
                                      {14, 2, "flow or allow KORVA to"},
                                      {15, 2, "calculate fuel flow basis"},
                                      {16, 2, "air flow and excess O2."},
                                      {18, 2, enter_flow}}}};
}

std::vector<HeaterField> operator+(std::vector<HeaterField> a, const std::vector<HeaterField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The flue gas O2 field of mode 5, the one a refused O2 returns to.
constexpr int kFlueO2Field = 2;

HeaterLayout layout_for(const CaseRecord& c) {
  const std::string& unit = c.flow_unit_label;
  switch (c.heater_mode) {
    case 1:
      return {"Heater Efficiency Based on Stack Temperature",
              Lines{{3, 3, "Stack Temperature [F]"}, {4, 3, "Excess Air [%]"}} +
                  scale_labels(unit),
              std::vector<HeaterField>{
                  {&CaseRecord::stack_temp, 8, stack_help(2)},
                  {&CaseRecord::excess_air, 9,
                   {{3, 2, "Enter the amount of excess"}, {4, 2, "air for this case."}}}} +
                  scale_fields(c)};
    case 5:
      return {"Heater Efficiency Based on Flue Gas O2",
              Lines{{3, 3, "Stack Temperature [F]"},
                    {4, 3, "Flue Gas O2 [%]"},
                    {5, 3, "O2 Basis"}} +
                  scale_labels(unit),
              std::vector<HeaterField>{
                  {&CaseRecord::stack_temp, 8, stack_help(2)},
                  {&CaseRecord::flue_o2_pct, 9,
                   {{3, 2, "Enter the O2 of the flue"},
                    {4, 2, "gas as the analyser reads"},
                    {5, 2, "it, in volume percent [%]."},
                    {7, 2, "KORVA finds the excess air"},
                    {8, 2, "that gives this O2, then"},
                    {9, 2, "the losses and efficiency"},
                    {10, 2, "from the stack temperature."},
                    {12, 2, "It must lie below the O2"},
                    {13, 2, "of the combustion gas"},
                    {14, 2, "itself: about 21 % for air."}}},
                  choice_field(&CaseRecord::flue_o2_basis, "12", 10,
                               {{4, 2, "O2 Basis"},
                                {5, 4, "1 = Dry"},
                                {6, 4, "2 = Wet"},
                                {8, 2, "Dry: the sample is dried"},
                                {9, 2, "before it is analysed"},
                                {10, 2, "(extractive analysers)."},
                                {11, 2, "Wet: measured in the stack"},
                                {12, 2, "(in-situ zirconia probes)."},
                                {14, 2, "Default = 1 [Dry]"}})} +
                  scale_fields(c)};
    case 2:
      return {"Excess O2 Based on Air & Fuel Flow",
              Lines{{3, 3, "Air (Combustion Gas) Flow"},
                    {4, 3, "Air Flow Units"},
                    {5, 3, "Fuel Flow " + unit}} +
                  kOtherInputLabels,
              {{&CaseRecord::air_flow, 8, kAirFlowHelp},
               choice_field(&CaseRecord::air_flow_units, "123", 9, units_help("default")),
               {&CaseRecord::fuel_flow, 10,
                {{4, 2, "Enter the amount of fuel"},
                 {5, 2, "flow in " + unit + "."},
                 {7, 2, "Default = 100 " + unit}}},
               {&CaseRecord::stack_temp, 15, stack_help(10)},
               {&CaseRecord::heater_efficiency, 16, known_data_help(5) + kEfficiencyHelp}}};
    case 3:
      return {"Fuel Flow Based on Air Flow and Excess Air",
              Lines{{3, 3, "Air (Combustion Gas) Flow"},
                    {4, 3, "Air Flow Units"},
                    {5, 3, "Excess Air [%]"}} +
                  kOtherInputLabels,
              {{&CaseRecord::air_flow, 8, kAirFlowHelp},
               choice_field(&CaseRecord::air_flow_units, "123", 9, units_help("Default")),
               {&CaseRecord::excess_air, 10,
                {{4, 2, "Enter the amount of excess"},
                 {5, 2, "air desired in percent [%]."},
                 {7, 2, "Default = 0%"}}},
               {&CaseRecord::stack_temp, 15, stack_help(10)},
               {&CaseRecord::heater_efficiency, 16, kEfficiencyHelp}}};
    case 4:
      return {"Air Flow Req'd Based on Fuel Flow & Excess Air",
              Lines{{3, 3, "Fuel Flow " + unit}, {4, 3, "Excess Air [%]"}} + kOtherInputLabels,
              {{&CaseRecord::fuel_flow, 8,
                {{3, 2, "Enter the amount of fuel"},
                 {4, 2, "flow in " + unit + "."},
                 {6, 2, "Default = 100 " + unit}}},
               {&CaseRecord::excess_air, 9,
                {{8, 2, "Enter the amount of excess"},
                 {9, 2, "air desired."},
                 {11, 2, "Default = 0%"}}},
               {&CaseRecord::stack_temp, 15, stack_help(10)},
               {&CaseRecord::heater_efficiency, 16, kEfficiencyHelp}}};
    default:
      return {};
  }
}

}  // namespace

void heater_data_screen(Ui& ui, HelpTopic& topic, CaseRecord& c, const GasTable& g) {
  topic = c.heater_mode == 5 ? HelpTopic::flue_o2_data : HelpTopic::heater_data;
  if (c.heater_mode < 1 || c.heater_mode > 5) return;
  // Mode 3 names no flow unit of the fuel.
  if (c.heater_mode != 3) c.flow_unit_label = flow_unit_label_for(c.fuel_type);
  const HeaterLayout layout = layout_for(c);

  auto data = ui.open_window(5, 1, 20, 50, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " FIRED HEATER DATA ");
  ui.border_title(5, color_attr(31, 1), " Press [ESC] to Continue ");
  ui.print_centred(1, layout.heading);
  for (const Text& t : layout.labels) ui.print_at(t.row, t.col, t.text);
  for (const HeaterField& f : layout.fields)
    show_value(ui, f.row, kFieldCol, f.value ? format_number(c.*f.value, "#######.##") : c.*f.choice);

  auto help = ui.open_window(5, 51, 20, 30, color_attr(7, 1), color_attr(7, 2), 2, 0, 0, 0);
  ui.border_title(2, color_attr(15, 1), " Help Window ");

  const auto edit = [&](int n, std::string& key) {
    const HeaterField& f = layout.fields[n - 1];
    ui.clear_window();
    for (const Text& t : f.help) ui.print_at(t.row, t.col, t.text);
    if (f.value)
      edit_numeric_field(ui, screen_exit_keys(), 10, kFieldCol, f.row, c.*f.value, key);
    else
      edit_choice_field(ui, screen_exit_keys(), kFieldCol, f.row, c.*f.choice, key, f.choices);
  };
  FieldLoop loop;
  const int count = static_cast<int>(layout.fields.size());
  for (;;) {
    if (c.heater_mode == 3) {
      // A field left at 0 shows its default when it is entered again.
      run_field_loop(loop, count, edit, [&] { apply_heater_defaults(c); });
    } else {
      run_field_loop(loop, count, edit);
      apply_heater_defaults(c);
    }
    if (c.heater_mode != 5) break;
    // An O2 the combustion gas cannot give is said in words, back at its field.
    const std::string refused = flue_o2_refusal(c, g);
    if (refused.empty()) break;
    message_window(ui, " Flue Gas O2 ", wrap_words(refused, 38));
    loop.field = kFlueO2Field;
    loop.key.clear();
  }

  help.close();
  data.close();
}

}  // namespace korva
