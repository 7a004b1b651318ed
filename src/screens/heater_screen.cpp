#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "calc/flue_o2.h"
#include "calc/validate.h"
#include "model/quantities.h"
#include "model/defaults.h"
#include "model/quantities.h"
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
// A choice of "123" (or another set) standing for a kind of the case; an
// erased choice is `erased`.
template <typename Kind>
EntryField choice_field(Kind& value, const std::vector<std::pair<char, Kind>>& choices, int row,
                        Text label, Texts help, Kind erased = Kind::unset) {
  std::string chars;
  for (const auto& [ch, kind] : choices) chars += ch;
  KindChoice kind{[&value, choices] {
                    for (const auto& [ch, k] : choices)
                      if (k == value) return std::string(1, ch);
                    return std::string();
                  },
                  [&value, choices, erased](const std::string& typed) {
                    // An erased choice is no choice: the defaults fill it in.
                    if (typed.empty()) value = erased;
                    for (const auto& [ch, k] : choices)
                      if (typed == std::string(1, ch)) value = k;
                  }};
  return {kind, row, 35, 1, "", std::move(label), std::move(help), chars};
}

// The air flow units as the screen offers them, and the O2 bases.
const std::vector<std::pair<char, FlowUnit>> kAirFlowUnits = {
    {'1', FlowUnit::scfm}, {'2', FlowUnit::acfm}, {'3', FlowUnit::lb_hr}};
const std::vector<std::pair<char, O2Basis>> kO2Bases = {{'1', O2Basis::dry}, {'2', O2Basis::wet}};
const std::vector<std::pair<char, MeasuredGas>> kMeasuredGases = {{'1', MeasuredGas::o2},
                                                                  {'2', MeasuredGas::co2}};
// Shown in capitals, taken in either case.
const std::vector<std::pair<char, LossMethod>> kLossMethods = {{'C', LossMethod::classic},
                                                               {'E', LossMethod::enthalpy},
                                                               {'c', LossMethod::classic},
                                                               {'e', LossMethod::enthalpy}};

// What the fields of a heater screen are shown in: the case's unit context
// in the screens' unit system, and where typed numbers are kept.
struct Units {
  UnitContext ctx;
  EntryUnits entry;

  bool si() const { return ctx.system == UnitSystem::si; }
  // "[unit]" of a dimension, and a default of a help text in it.
  std::string unit(Dim dim) const { return bracketed(dim, ctx); }
  std::string number(double v, Dim dim) const { return help_number(v, dim, ctx); }
  EntryField shown(EntryField f, Dim dim) const { return shown_in(std::move(f), dim, ctx, entry); }
};

Units units_of(const CaseRecord& c, const EntryUnits& entry) { return {entry.context(c), entry}; }

const Texts kEfficiencyHelp = {{10, 2, "Enter the efficiency of"},
                               {11, 2, "the heater based on the"},
                               {12, 2, "HHV of the fuel."}};

const Text kAirFlowLabel{3, 3, "Air (Combustion Gas) Flow"};
const Text kUnitsLabel{4, 3, "Air Flow Units"};
const Text kEfficiencyLabel{11, 5, "Heater Efficiency [%]"};

// "[SCFM]" for a gas fuel, otherwise "[lb/hr]" (or their SI units).
std::string fuel_flow_label(const Units& u) { return u.unit(Dim::fuel_flow); }

Texts operator+(Texts a, const Texts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stack temperature help, the same in every mode.
Texts stack_help(int row, const Units& u) {
  const std::string unit = u.unit(Dim::temperature);
  return {{row, 2, "Enter stack flue gas exit"},
          {row + 1, 2, "temperature in " + unit + ".  This"},
          {row + 2, 2, "value is used to determine"},
          {row + 3, 2, "stack losses and heater"},
          {row + 4, 2, "efficiency."},
          {row + 6, 2, "Default = " + u.number(kDefaultStackTemp, Dim::temperature) + " " + unit}};
}

// The stack temperature, which may lie below 0 F.
EntryField stack_field(CaseRecord& c, int row, int help_row, const Units& u, Text label) {
  return u.shown(
      temperature_field(number_field(c.stack_temp, row, std::move(label), stack_help(help_row, u))),
      Dim::temperature);
}
EntryField stack_field(CaseRecord& c, int row, int help_row, const Units& u, int label_row,
                       int label_col) {
  return stack_field(c, row, help_row, u,
                     {label_row, label_col, "Stack Temperature " + u.unit(Dim::temperature)});
}

Texts known_data_help(int row) {
  return {{row, 2, "Enter known data and"},
          {row + 1, 2, "let KORVA calculate the"},
          {row + 2, 2, "rest."}};
}

// The unit of an air flow given in the unit chosen on the screen; before a
// choice, the one the defaults will choose.
Unit chosen_air_flow_unit(const CaseRecord& c, const UnitContext& ctx) {
  CaseRecord defaulted = c;
  apply_heater_defaults(defaulted);
  UnitContext air = ctx;
  air.air_flow = defaulted.air_flow_unit;
  return unit_of(Dim::air_flow, air);
}

Texts units_help(const std::string& default_word, const Units& u) {
  if (!u.si())
    return {{3, 2, "Air Flow Units"},
            {4, 4, "1 = SCFM"},
            {5, 4, "2 = ACFM"},
            {6, 4, "3 = lb/hr"},
            {8, 2, default_word + " = 1 [SCFM]"}};
  UnitContext ctx = u.ctx;
  const auto unit = [&ctx](FlowUnit f) {
    ctx.air_flow = f;
    return unit_of(Dim::air_flow, ctx).text;
  };
  return {{3, 2, "Air Flow Units"},
          {4, 4, "1 = " + unit(FlowUnit::scfm) + " (standard)"},
          {5, 4, "2 = " + unit(FlowUnit::acfm) + " (actual)"},
          {6, 4, "3 = " + unit(FlowUnit::lb_hr)},
          {8, 2, default_word + " = 1 [" + unit(FlowUnit::scfm) + "]"}};
}

// In SI the default is given in the unit it will have.
Texts air_flow_help(const CaseRecord& c, const Units& u) {
  std::string default_text = "default = 2000 [SCFM]";
  if (u.si()) {
    const Unit unit = chosen_air_flow_unit(c, u.ctx);
    default_text =
        "default = " + format_plain(in_unit(kDefaultAirFlow, unit), 1) + " [" + unit.text + "]";
  }
  return {{2, 2, "Enter the amount of air or"},
          {3, 2, "combustion gas flow."},
          {5, 2, default_text}};
}

// The air flow of modes 2 and 3, in the unit chosen in the field after it.
EntryField chosen_unit_air_flow(CaseRecord& c, const Units& u) {
  EntryField f = number_field(c.air_flow, 8, kAirFlowLabel, air_flow_help(c, u));
  const UnitContext ctx = u.ctx;
  return shown_in(std::move(f), [&c, ctx] { return chosen_air_flow_unit(c, ctx); }, u.entry);
}

// The air flow units of modes 2 and 3. Where the air flow is shown in a unit
// that converts, it keeps the number shown when the unit changes (what was
// typed is what is meant), as it keeps its number in the program's units.
EntryField air_flow_units_field(CaseRecord& c, const EntryField& air_flow, const Units& u,
                                const std::string& default_word) {
  EntryField f = choice_field(c.air_flow_unit, kAirFlowUnits, 9, kUnitsLabel,
                              units_help(default_word, u));
  if (!u.si()) return f;
  KindChoice& kind = std::get<KindChoice>(f.value);
  kind.choose = [choose = kind.choose, air_flow, &c](const std::string& typed) {
    const double shown = shown_number(air_flow);
    const FlowUnit before = c.air_flow_unit;
    choose(typed);
    if (c.air_flow_unit != before && c.air_flow != 0) set_shown_number(air_flow, shown);
  };
  return f;
}

std::vector<EntryField> operator+(std::vector<EntryField> a, std::vector<EntryField> b) {
  for (EntryField& f : b) a.push_back(std::move(f));
  return a;
}

// Modes 1 and 5: the quantities of which the first given sets the scale. The
// air flow is in the fuel's basis.
std::vector<EntryField> scale_fields(CaseRecord& c, const Units& u) {
  const std::string unit = fuel_flow_label(u);
  const std::string heat = u.unit(Dim::heat_rate);
  const std::string enter_flow = "Enter flow in " + unit;
  return {
      u.shown(number_field(c.heat_liberated, 15, {10, 5, "Heat Liberated " + heat},
                           known_data_help(3) + Texts{{10, 2, "Enter the amount of heat"},
                                                      {11, 2, "liberated in the heater"},
                                                      {12, 2, "in units of " + heat}}),
              Dim::heat_rate),
      u.shown(number_field(c.heat_absorbed, 16, {11, 5, "Heat Absorbed " + heat},
                           known_data_help(3) + Texts{{11, 2, "Enter the amount of heat"},
                                                      {12, 2, "absorbed by the process"},
                                                      {13, 2, "fluid in the heater."}}),
              Dim::heat_rate),
      u.shown(number_field(c.air_flow, 17, {12, 5, "Air Flow  " + unit},
                           known_data_help(3) + Texts{{12, 2, "Enter the amount of air or"},
                                                      {13, 2, "combustion gas flow, or"},
                                                      {14, 2, "allow KORVA to calculate"},
                                                      {15, 2, "flow basis fuel flow and"},
                                                      {16, 2, "excess O2."},
                                                      {18, 2, enter_flow}}),
              Dim::fuel_flow),
      u.shown(number_field(c.fuel_flow, 18, {13, 5, "Fuel Flow " + unit},
                           known_data_help(3) + Texts{{13, 2, "Enter the amount of fuel"},
                                                      {14, 2, "flow or allow KORVA to"},
                                                      {15, 2, "calculate fuel flow basis"},
                                                      {16, 2, "air flow and excess O2."},
                                                      {18, 2, enter_flow}}),
              Dim::fuel_flow),
  };
}

// Mode 1: heater efficiency from the stack temperature.
std::vector<EntryField> efficiency_fields(CaseRecord& c, const EntryUnits& units) {
  const Units u = units_of(c, units);
  return std::vector<EntryField>{
             stack_field(c, 8, 2, u, 3, 3),
             number_field(c.excess_air, 9, {4, 3, "Excess Air [%]"},
                          {{3, 2, "Enter the amount of excess"}, {4, 2, "air for this case."}}),
         } +
         scale_fields(c, u);
}

// The field (1-based) that edits an entry of the case; the first when the
// screen has none for it.
int field_of(const std::vector<EntryField>& fields, CaseRecord& c, Q entry) {
  const Quantity& q = quantity(entry);
  if (!q.slot) return 1;
  const double* place = &q.slot(c);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (const double* const* number = std::get_if<double*>(&fields[i].value))
      if (*number == place) return static_cast<int>(i) + 1;
  return 1;
}

// F1 on a field of the loss statement shows the statement's page.
EntryField with_statement_help(EntryField f) {
  f.help_topic = HelpTopic::loss_statement;
  return f;
}

// The CO an analyser reads, ppm of the dry gas: in mode 5 beside its O2 or
// CO2, in the others below the loss method.
EntryField co_field(CaseRecord& c, int row, int label_row) {
  return with_statement_help(number_field(c.flue_co_ppm, row, {label_row, 3, "Flue Gas CO [ppm dry]"},
                      {{2, 2, "Enter the CO the analyser"},
                       {3, 2, "reads, in ppm of the dry"},
                       {4, 2, "flue gas, or leave it 0."},
                       {6, 2, "That much of the fuel's"},
                       {7, 2, "carbon burns to CO: the"},
                       {8, 2, "heat it still holds is"},
                       {9, 2, "lost, 10,160 BTU per lb"},
                       {10, 2, "of its carbon."},
                       {12, 2, "Air-free CO (at 0 % O2) is"},
                       {13, 2, "CO x 20.9/(20.9 - O2 dry);"},
                       {14, 2, "a combustion gas not air"},
                       {15, 2, "takes its own dry O2."},
                       {17, 2, "Default = 0 [no CO]"}}));
}

// Mode 5: heater efficiency from the stack temperature at the excess air a
// measured flue gas O2 or CO2 (with its CO) gives.
std::vector<EntryField> flue_o2_fields(CaseRecord& c, const EntryUnits& units) {
  const Units u = units_of(c, units);
  return std::vector<EntryField>{
             stack_field(c, 8, 2, u, 3, 3),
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
                           {14, 2, "itself: about 21 % for air."},
                           {16, 2, "Measured Gas 2 takes the"},
                           {17, 2, "CO2 below instead."}}),
             choice_field(c.flue_o2_basis, kO2Bases, 10, {5, 3, "O2 Basis"},
                         {{4, 2, "O2 Basis"},
                          {5, 4, "1 = Dry"},
                          {6, 4, "2 = Wet"},
                          {8, 2, "Dry: the sample is dried"},
                          {9, 2, "before it is analysed"},
                          {10, 2, "(extractive analysers)."},
                          {11, 2, "Wet: measured in the stack"},
                          {12, 2, "(in-situ zirconia probes)."},
                          {14, 2, "The CO2 takes it too."},
                          {16, 2, "Default = 1 [Dry]"}}),
             choice_field(c.measured_gas, kMeasuredGases, 11, {6, 3, "Measured Gas"},
                          {{5, 2, "Measured Gas"},
                           {6, 4, "1 = O2"},
                           {7, 4, "2 = CO2"},
                           {9, 2, "The reading the excess air"},
                           {10, 2, "is found from: the O2 or"},
                           {11, 2, "the CO2 the analyser shows"},
                           {12, 2, "(an Orsat or a CO2 meter)."},
                           {14, 2, "Default = 1 [O2]"}},
                          MeasuredGas::o2),
             number_field(c.flue_co2_pct, 12, {7, 3, "Flue Gas CO2 [%]"},
                          {{6, 2, "Enter the CO2 of the flue"},
                           {7, 2, "gas as the analyser reads"},
                           {8, 2, "it, in volume percent [%]"},
                           {9, 2, "(Measured Gas 2)."},
                           {11, 2, "It must lie above the"},
                           {12, 2, "combustion gas's own CO2"},
                           {13, 2, "and at most CO2 max: the"},
                           {14, 2, "fuel burnt with no excess"},
                           {15, 2, "air (11.7 % for methane)."}}),
             co_field(c, 13, 8),
         } +
         scale_fields(c, u);
}

// Below the loss method, in every mode: the CO (mode 5 has it above), the
// setting loss and a gas fuel's temperature (a solid fuel's is on its own
// screen).
std::vector<EntryField> loss_statement_fields(CaseRecord& c, const Units& u) {
  std::vector<EntryField> fields;
  int row = 21;
  if (c.heater_mode != HeaterMode::flue_o2) fields.push_back(co_field(c, row++, 16));
  fields.push_back(with_statement_help(number_field(c.setting_loss_pct, row, {row - 5, 3, "Radiation and Casing [%]"},
                                {{2, 2, "Enter the heat lost from"},
                                 {3, 2, "the heater's casing by"},
                                 {4, 2, "radiation and convection"},
                                 {5, 2, "(the setting loss), in %"},
                                 {6, 2, "of the heat input (HHV)."},
                                 {8, 2, "Fired-heater practice takes"},
                                 {9, 2, "1.5 to 2.5 % of the heat"},
                                 {10, 2, "released."},
                                 {12, 2, "Default = 0 [none]"}})));
  ++row;
  if (c.fuel_kind == FuelKind::solid) return fields;
  const std::string unit = u.unit(Dim::temperature);
  fields.push_back(with_statement_help(u.shown(
      temperature_field(number_field(c.fuel_temp, row, {row - 5, 3, "Fuel Temperature " + unit},
                                     {{2, 2, "Enter the temperature of"},
                                      {3, 2, "the fuel gas at the"},
                                      {4, 2, "burners, or leave it 0."},
                                      {6, 2, "A fuel hotter than the"},
                                      {7, 2, "combustion gas brings in"},
                                      {8, 2, "heat: a credit at the"},
                                      {9, 2, "gas's Cp at 60 F, from"},
                                      {10, 2, "each gas's k = Cp/Cv:"},
                                      {11, 2, "Cp = 1.98588 k/(k-1) BTU/"},
                                      {12, 2, "lb-mole F. Preheated air"},
                                      {13, 2, "is in the stack losses"},
                                      {14, 2, "already: not counted again."},
                                      {16, 2, "Default = 0 [no credit]"}})),
      Dim::temperature)));
  return fields;
}

// The fuel flow of modes 2 and 4, with its default in the help.
EntryField fuel_flow_field(CaseRecord& c, int row, int label_row, int help_row, const Units& u) {
  const std::string unit = fuel_flow_label(u);
  const std::string default_flow = u.si() ? u.number(kDefaultFuelFlow, Dim::fuel_flow) : "100";
  return u.shown(number_field(c.fuel_flow, row, {label_row, 3, "Fuel Flow " + unit},
                              {{help_row, 2, "Enter the amount of fuel"},
                               {help_row + 1, 2, "flow in " + unit + "."},
                               {help_row + 3, 2, "Default = " + default_flow + " " + unit}}),
                 Dim::fuel_flow);
}

// Mode 2: excess O2 from the air and fuel flows.
std::vector<EntryField> excess_o2_fields(CaseRecord& c, const EntryUnits& units) {
  const Units u = units_of(c, units);
  EntryField air_flow = chosen_unit_air_flow(c, u);
  EntryField air_units = air_flow_units_field(c, air_flow, u, "default");
  return {
      std::move(air_flow),
      std::move(air_units),
      fuel_flow_field(c, 10, 5, 4, u),
      stack_field(c, 15, 10, u, 10, 5),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, known_data_help(5) + kEfficiencyHelp),
  };
}

// Mode 3: fuel flow from the air flow and the excess air.
std::vector<EntryField> fuel_flow_fields(CaseRecord& c, const EntryUnits& units) {
  const Units u = units_of(c, units);
  EntryField air_flow = chosen_unit_air_flow(c, u);
  EntryField air_units = air_flow_units_field(c, air_flow, u, "Default");
  return {
      std::move(air_flow),
      std::move(air_units),
      number_field(c.excess_air, 10, {5, 3, "Excess Air [%]"},
                   {{4, 2, "Enter the amount of excess"},
                    {5, 2, "air desired in percent [%]."},
                    {7, 2, "Default = 0%"}}),
      stack_field(c, 15, 10, u, 10, 5),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, kEfficiencyHelp),
  };
}

// Mode 4: air flow required from the fuel flow and the excess air.
std::vector<EntryField> air_flow_fields(CaseRecord& c, const EntryUnits& units) {
  const Units u = units_of(c, units);
  return {
      fuel_flow_field(c, 8, 3, 3, u),
      number_field(
          c.excess_air, 9, {4, 3, "Excess Air [%]"},
          {{8, 2, "Enter the amount of excess"}, {9, 2, "air desired."}, {11, 2, "Default = 0%"}}),
      stack_field(c, 15, 10, u, 10, 5),
      number_field(c.heater_efficiency, 16, kEfficiencyLabel, kEfficiencyHelp),
  };
}

// The loss method, in every mode below the other fields (window row 15); F1
// there shows the page on the two methods.
EntryField method_field(CaseRecord& c) {
  EntryField f = choice_field(c.loss_method, kLossMethods, 20, {15, 3, "Stack Loss Method"},
                              {{2, 2, "Stack Loss Method"},
                               {3, 4, "C = Classic"},
                               {4, 4, "E = Enthalpy"},
                               {6, 2, "Classic: heat capacities"},
                               {7, 2, "at the stack temperature"},
                               {8, 2, "and a fixed latent heat."},
                               {10, 2, "Enthalpy: each flue gas's"},
                               {11, 2, "enthalpy from the air to"},
                               {12, 2, "the stack temperature: the"},
                               {13, 2, "exact balance. It matters"},
                               {14, 2, "at hot stacks, high excess"},
                               {15, 2, "air, hydrogen-rich fuels."},
                               {17, 2, "Default = C [Classic]"},
                               {18, 2, "F1: more on the methods"}},
                              LossMethod::classic);
  f.help_topic = HelpTopic::loss_method;
  return f;
}

// The field (1-based) that edits `value`, or 0.
int field_of(const std::vector<EntryField>& fields, const double* value) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    double* const* p = std::get_if<double*>(&fields[i].value);
    if (p && *p == value) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The enthalpy method without its data file, or with a stack beyond its
// polynomials, is refused back at the field to mend.
std::optional<Refusal> loss_method_refusal(const CaseRecord& c,
                                           const std::vector<EntryField>& fields, int method,
                                           const std::string& no_enthalpy) {
  if (c.loss_method != LossMethod::enthalpy) return std::nullopt;
  if (!no_enthalpy.empty())
    return Refusal{" Enthalpy Method ", no_enthalpy + " Choose C, the classic method.", method};
  const auto fault = loss_method_fault(c, Run::heater);
  if (!fault) return std::nullopt;
  const int stack = field_of(fields, &c.stack_temp);
  return Refusal{" Enthalpy Method ", fault->message,
                 fault->field == Q::stack_temp_entered && stack ? stack : method};
}

struct HeaterScreen {
  HeaterMode mode;
  const char* heading;
  std::vector<EntryField> (*fields)(CaseRecord&, const EntryUnits&);
  bool defaults_while_editing;  // a field left at 0 shows its default when entered again
  HelpTopic help_topic;
};

const HeaterScreen kScreens[] = {
    {HeaterMode::efficiency, "Heater Efficiency Based on Stack Temperature", efficiency_fields,
     false, HelpTopic::heater_data},
    {HeaterMode::excess_air, "Excess O2 Based on Air & Fuel Flow", excess_o2_fields, false,
     HelpTopic::heater_data},
    {HeaterMode::fuel_flow, "Fuel Flow Based on Air Flow and Excess Air", fuel_flow_fields, true,
     HelpTopic::heater_data},
    {HeaterMode::air_flow, "Air Flow Req'd Based on Fuel Flow & Excess Air", air_flow_fields,
     false, HelpTopic::heater_data},
    {HeaterMode::flue_o2, "Heater Efficiency Based on Measured Flue Gas", flue_o2_fields, false,
     HelpTopic::flue_o2_data},
};

const HeaterScreen* screen_of(HeaterMode m) {
  for (const HeaterScreen& s : kScreens)
    if (s.mode == m) return &s;
  return nullptr;
}

}  // namespace

void heater_data_screen(Ui& ui, CaseRecord& c, const GasTable& g, const EntryUnits& units,
                        const std::string& no_enthalpy, const EnthalpyTable* enthalpy) {
  const HeaterScreen* mode = screen_of(c.heater_mode);
  ui.leave_help(mode ? mode->help_topic : HelpTopic::heater_data);
  if (!mode) return;

  EntryScreen s;
  s.data = {frames::entry_data,
            " FIRED HEATER DATA ",
            {{1, kCentred, mode->heading}, {9, 3, "Other Possible Input:"}},
            style::data_entry,
            footer::esc};
  s.help = EntryWindow{frames::entry_help, " Help Window "};
  s.fields = mode->fields(c, units);
  s.fields.push_back(method_field(c));
  const int method = static_cast<int>(s.fields.size());
  s.fields = s.fields + loss_statement_fields(c, units_of(c, units));
  if (mode->defaults_while_editing) s.after_move = [&c] { apply_heater_defaults(c); };
  // A case that cannot be computed is said in words, back at the field to mend
  // (where the cause lies in the fuel or the air, Esc again leaves).
  s.leave_when_refused_again = true;
  s.refuse = [&c, &g, &s, no_enthalpy, enthalpy, units, method]() -> std::optional<Refusal> {
    apply_heater_defaults(c);
    if (auto refusal = loss_method_refusal(c, s.fields, method, no_enthalpy)) return refusal;
    const std::optional<CaseFault> fault = heater_fault(c, g, {enthalpy, true, units.system});
    if (!fault) return std::nullopt;
    const char* title = fault->field == Q::flue_o2_entered    ? " Flue Gas O2 "
                        : fault->field == Q::flue_co2_entered ? " Flue Gas CO2 "
                        : fault->field == Q::flue_co_entered  ? " Flue Gas CO "
                                                              : " Fired Heater Data ";
    return Refusal{title, fault->message, field_of(s.fields, c, fault->field)};
  };
  run_entry_screen(ui, s);
  if (!mode->defaults_while_editing) apply_heater_defaults(c);
}

}  // namespace korva
