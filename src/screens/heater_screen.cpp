#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "calc/flue_o2.h"
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"
#include "screens/input_screens.h"

namespace korva {

namespace {

// Every number of the heater screen is a field of width 10 at screen column
// 35; the air flow units are a choice of "123" there.
EntryField number_field(double& value, int row, Text label, Texts help) {
  return {&value, row, 35, 10, "#######.##", std::move(label), std::move(help)};
}
EntryField units_field(std::string& value, int row, Text label, Texts help,
                       const char* choices = "123") {
  return {&value, row, 35, kUnitCodeWidth, "", std::move(label), std::move(help), choices};
}

Texts operator+(Texts a, const Texts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stack temperature help, the same in every mode.
Texts stack_help(int row) {
  return {{row, 2, "Enter stack flue gas exit"},
          {row + 1, 2, "temperature in [F].  This"},
          {row + 2, 2, "value is used to determine"},
          {row + 3, 2, "stack losses and heater"},
          {row + 4, 2, "efficiency."},
          {row + 6, 2, "Default = 600 [F]"}};
}

Texts known_data_help(int row) {
  return {{row, 2, "Enter known data and"},
          {row + 1, 2, "let KORVA calculate the"},
          {row + 2, 2, "rest."}};
}

Texts units_help(const std::string& default_word) {
  return {{3, 2, "Air Flow Units"},
          {4, 4, "1 = SCFM"},
          {5, 4, "2 = ACFM"},
          {6, 4, "3 = lb/hr"},
          {8, 2, default_word + " = 1 [SCFM]"}};
}

const Texts kAirFlowHelp = {{2, 2, "Enter the amount of air or"},
                            {3, 2, "combustion gas flow."},
                            {5, 2, "default = 2000 [SCFM]"}};

const Texts kEfficiencyHelp = {{10, 2, "Enter the efficiency of"},
                               {11, 2, "the heater based on the"},
                               {12, 2, "HHV of the fuel."}};

const Text kAirFlowLabel{3, 3, "Air (Combustion Gas) Flow"};
const Text kUnitsLabel{4, 3, "Air Flow Units"};
const Text kStackLabel{10, 5, "Stack Temperature [F]"};
const Text kEfficiencyLabel{11, 5, "Heater Efficiency [%]"};

std::vector<EntryField> operator+(std::vector<EntryField> a, std::vector<EntryField> b) {
  for (EntryField& f : b) a.push_back(std::move(f));
  return a;
}

// Modes 1 and 5: the quantities of which the first given sets the scale.
std::vector<EntryField> scale_fields(CaseRecord& c) {
  const std::string& unit = c.flow_unit_label;
  const std::string enter_flow = "Enter flow in " + flow_unit_label_for(c.fuel_type);
  return {
      number_field(c.heat_liberated, 15, {10, 5, "Heat Liberated [MMBTU/hr]"},
                   known_data_help(3) + Texts{{10, 2, "Enter the amount of heat"},
                                              {11, 2, "liberated in the heater"},
                                              {12, 2, "in units of [MMBTU/hr]"}}),
      number_field(c.heat_absorbed, 16, {11, 5, "Heat Absorbed [MMBTU/hr]"},
                   known_data_help(3) + Texts{{11, 2, "Enter the amount of heat"},
                                              {12, 2, "absorbed by the process"},
                                              {13, 2, "fluid in the heater."}}),
      number_field(c.air_flow, 17, {12, 5, "Air Flow  " + unit},
                   known_data_help(3) + Texts{{12, 2, "Enter the amount of air or"},
                                              {13, 2, "combustion gas flow, or"},
                                              {14, 2, "allow KORVA to calculate"},
                                              {15, 2, "flow basis fuel flow and"},
                                              {16, 2, "excess O2."},
                                              {18, 2, enter_flow}}),
      number_field(c.fuel_flow, 18, {13, 5, "Fuel Flow " + unit},
                   known_data_help(3) + Texts{{13, 2, "Enter the amount of fuel"},
                                              {14, 2, "flow or allow KORVA to"},
                                              {15, 2, "calculate fuel flow basis"},
                                              {16, 2, "air flow and excess O2."},
                                              {18, 2, enter_flow}}),
  };
}

// Mode 1: heater efficiency from the stack temperature.
std::vector<EntryField> efficiency_fields(CaseRecord& c) {
  return std::vector<EntryField>{
             number_field(c.stack_temp, 8, {3, 3, "Stack Temperature [F]"}, stack_help(2)),
             number_field(c.excess_air, 9, {4, 3, "Excess Air [%]"},
                          {{3, 2, "Enter the amount of excess"}, {4, 2, "air for this case."}}),
         } +
         scale_fields(c);
}

// The flue gas O2 field of mode 5, the one a refused O2 returns to.
constexpr int kFlueO2Field = 2;

// Mode 5: heater efficiency from the stack temperature at the excess air a
// measured flue gas O2 gives.
std::vector<EntryField> flue_o2_fields(CaseRecord& c) {
  return std::vector<EntryField>{
             number_field(c.stack_temp, 8, {3, 3, "Stack Temperature [F]"}, stack_help(2)),
             number_field(c.flue_o2_pct, 9, {4, 3, "Flue Gas O2 [%]"},
                          {{3, 2, "Enter the O2 of the flue"},
                           {4, 2, "gas as the analyser reads"},
                           {5, 2, "it, in volume percent [%]."},
                           {7, 2, "KORVA finds the excess air"},
                           {8, 2, "that gives this O2, then"},
                           {9, 2, "the losses and efficiency"},
                           {10, 2, "from the stack temperature."},
                           {12, 2, "It must lie below the O2"},
                           {13, 2, "of the combustion gas"},
                           {14, 2, "itself: about 21 % for air."}}),
             units_field(c.flue_o2_basis, 10, {5, 3, "O2 Basis"},
                         {{4, 2, "O2 Basis"},
                          {5, 4, "1 = Dry"},
                          {6, 4, "2 = Wet"},
                          {8, 2, "Dry: the sample is dried"},
                          {9, 2, "before it is analysed"},
                          {10, 2, "(extractive analysers)."},
                          {11, 2, "Wet: measured in the stack"},
                          {12, 2, "(in-situ zirconia probes)."},
                          {14, 2, "Default = 1 [Dry]"}},
                         "12"),
         } +
         scale_fields(c);
}

// Mode 2: excess O2 from the air and fuel flows.
std::vector<EntryField> excess_o2_fields(CaseRecord& c) {
  const std::string& unit = c.flow_unit_label;
  return {
      number_field(c.air_flow, 8, kAirFlowLabel, kAirFlowHelp),
      units_field(c.air_flow_units, 9, kUnitsLabel, units_help("default")),
      number_field(c.fuel_flow, 10, {5, 3, "Fuel Flow " + unit},
                   {{4, 2, "Enter the amount of fuel"},
                    {5, 2, "flow in " + unit + "."},
                    {7, 2, "Default = 100 " + unit}}),
      number_field(c.stack_temp, 15, kStackLabel, stack_help(10)),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, known_data_help(5) + kEfficiencyHelp),
  };
}

// Mode 3: fuel flow from the air flow and the excess air.
std::vector<EntryField> fuel_flow_fields(CaseRecord& c) {
  return {
      number_field(c.air_flow, 8, kAirFlowLabel, kAirFlowHelp),
      units_field(c.air_flow_units, 9, kUnitsLabel, units_help("Default")),
      number_field(c.excess_air, 10, {5, 3, "Excess Air [%]"},
                   {{4, 2, "Enter the amount of excess"},
                    {5, 2, "air desired in percent [%]."},
                    {7, 2, "Default = 0%"}}),
      number_field(c.stack_temp, 15, kStackLabel, stack_help(10)),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, kEfficiencyHelp),
  };
}

// Mode 4: air flow required from the fuel flow and the excess air.
std::vector<EntryField> air_flow_fields(CaseRecord& c) {
  const std::string& unit = c.flow_unit_label;
  return {
      number_field(c.fuel_flow, 8, {3, 3, "Fuel Flow " + unit},
                   {{3, 2, "Enter the amount of fuel"},
                    {4, 2, "flow in " + unit + "."},
                    {6, 2, "Default = 100 " + unit}}),
      number_field(
          c.excess_air, 9, {4, 3, "Excess Air [%]"},
          {{8, 2, "Enter the amount of excess"}, {9, 2, "air desired."}, {11, 2, "Default = 0%"}}),
      number_field(c.stack_temp, 15, kStackLabel, stack_help(10)),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, kEfficiencyHelp),
  };
}

struct HeaterMode {
  const char* heading;
  std::vector<EntryField> (*fields)(CaseRecord&);
  bool names_fuel_flow_unit;    // its labels and help name the fuel's flow unit
  bool defaults_while_editing;  // a field left at 0 shows its default when entered again
  HelpTopic help_topic;
};

// Mode n is kModes[n - 1].
const HeaterMode kModes[] = {
    {"Heater Efficiency Based on Stack Temperature", efficiency_fields, true, false,
     HelpTopic::heater_data},
    {"Excess O2 Based on Air & Fuel Flow", excess_o2_fields, true, false, HelpTopic::heater_data},
    {"Fuel Flow Based on Air Flow and Excess Air", fuel_flow_fields, false, true,
     HelpTopic::heater_data},
    {"Air Flow Req'd Based on Fuel Flow & Excess Air", air_flow_fields, true, false,
     HelpTopic::heater_data},
    {"Heater Efficiency Based on Flue Gas O2", flue_o2_fields, true, false,
     HelpTopic::flue_o2_data},
};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

}  // namespace

void heater_data_screen(Ui& ui, CaseRecord& c, const GasTable& g) {
  const bool known_mode = c.heater_mode >= 1 && c.heater_mode <= kModeCount;
  ui.leave_help(known_mode ? kModes[c.heater_mode - 1].help_topic : HelpTopic::heater_data);
  if (!known_mode) return;
  const HeaterMode& mode = kModes[c.heater_mode - 1];
  if (mode.names_fuel_flow_unit) c.flow_unit_label = flow_unit_label_for(c.fuel_type);

  EntryScreen s;
  s.data = {frames::entry_data,
            " FIRED HEATER DATA ",
            {{1, kCentred, mode.heading}, {9, 3, "Other Possible Input:"}},
            style::data_entry,
            footer::esc};
  s.help = EntryWindow{frames::entry_help, " Help Window "};
  s.fields = mode.fields(c);
  if (mode.defaults_while_editing) s.after_move = [&c] { apply_heater_defaults(c); };
  if (c.heater_mode == 5) {
    // An O2 the combustion gas cannot give is said in words, back at its field.
    s.refuse = [&c, &g]() -> std::optional<Refusal> {
      apply_heater_defaults(c);
      const std::string why = flue_o2_refusal(c, g);
      if (why.empty()) return std::nullopt;
      return Refusal{" Flue Gas O2 ", why, kFlueO2Field};
    };
  }
  run_entry_screen(ui, s);
  if (!mode.defaults_while_editing) apply_heater_defaults(c);
}

}  // namespace korva
