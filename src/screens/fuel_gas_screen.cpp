#include <algorithm>

#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"
#include "screens/input_screens.h"

namespace korva {

namespace {

// One field per gas: gases 1..15 in the left column, 16..30 in the right one.
// A label is cut where its value begins, so a long gas name never runs into
// the number.
EntryField gas_field(CaseRecord& c, const GasTable& g, int i) {
  const bool left = i <= 15;
  const std::string label = g.gas_name[i] + ", " + g.gas_formula[i];
  return {&c.fuel_vol_pct[i], left ? i + 7 : i - 8, left ? 29 : 67, 6, "###.##",
          {left ? i + 2 : i - 13, left ? 5 : 44, label.substr(0, left ? 23 : 22)}};
}

EntryScreen fuel_gas_entry(CaseRecord& c, const GasTable& g, int count) {
  EntryScreen s;
  s.data = {frames::wide_entry_data,
            " FUEL GAS VOLUMETRIC PERCENTAGE INPUT ",
            {{1, 1, "  GAS COMPONENT             VOL %        GAS COMPONENT            VOL %"}},
            style::data_entry,
            footer::esc};
  for (int i = 1; i <= count; ++i) s.fields.push_back(gas_field(c, g, i));
  s.check = CompositionCheck{[&c, count] { return fuel_vol_sum(c, count); },
                             [&c, count](double sum) { normalise_fuel_vol_pct(c, count, sum); },
                             count,
                             " Fuel Gas Data Input ",
                             composition_question("volume", 1),
                             5};
  return s;
}

}  // namespace

void fuel_gas_screen(Ui& ui, CaseRecord& c, const GasTable& g) {
  const int count = std::min(g.gas_count, kMaxGases);
  ui.leave_help(HelpTopic::fuel_gas);
  c.fuel_kind = FuelKind::gas;
  run_entry_screen(ui, fuel_gas_entry(c, g, count));
  apply_fuel_gas_defaults(c, count);
}

}  // namespace korva
