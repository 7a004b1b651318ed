/*
 * Builds the solid/liquid fuel weight-percent screen: seven composition fields followed by the
 * heating value, fly ash share, fuel temperature, specific heat and carbon in ash. Fields with
 * units are wrapped by shown_in, so they display and accept the chosen units while the case keeps
 * its own. After the screen, a composition check compares the seven weights' sum and can rescale
 * them. solid_fuel_screen marks the fuel solid, runs the screen and then applies the solid fuel
 * defaults.
 */
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"
#include "screens/input_screens.h"

namespace korva {

namespace {

// Typical values; rows 4 to 10, 12 and 15 stand beside the fields they
// describe. The heating values and specific heats in the units shown (SI:
// kJ/kg and kJ/kg K).
Texts typical_inputs(UnitSystem units) {
  Texts t = {{1, 2, "      Typical Inputs"},
             {2, 2, "Pitts   No. 2     No. 6"},
             {3, 2, "Coal   Fuel Oil  Fuel Oil"},
             {4, 2, "75.0     87.1      88.2"},
             {5, 2, " 5.0     12.8      10.8"},
             {6, 2, " 6.7      0.0       0.0"},
             {7, 2, " 1.5      0.1       0.0"},
             {8, 2, " 2.3      0.5       1.4"},
             {9, 2, " 2.5      0.1       1.0"},
             {10, 2, " 7.0      0.1       0.3"}};
  // Any system other than us gets the SI heating values and specific heats.
  const bool us = units == UnitSystem::us;
  // This row sits beside the High Heating Value field at help row 12.
  t.push_back({12, 2, us ? "15500    19500     18250" : "36053    45357     42450"});
  t.push_back({15, 2, us ? " 0.3                0.53" : " 1.26               2.22"});
  // The carbon left in the fly ash, lost at 14,500 BTU per lb.
  t.push_back({17, 2, "Carbon in Ash: % of the fly"});
  t.push_back({18, 2, "ash that is unburnt carbon."});
  return t;
}

EntryScreen solid_fuel_entry(CaseRecord& c, const EntryUnits& units) {
  // ctx is taken from the case, and the unit labels and every shown_in conversion use it.
  const UnitContext ctx = units.context(c);
  EntryScreen s;
  s.data = {frames::entry_data,
            " FUEL WEIGHT PERCENTAGE INPUT ",
            {{2, 5, "COMPONENT              Weight %"},
             {18, kCentred, "KORVA will default to a Typical Coal"}},
            style::data_entry,
            footer::esc};
  s.help = EntryWindow{frames::entry_help, " Help Window ",
                       typical_inputs(ctx.system)};
  s.fields = {
      // value, screen row, column, width, shown as, label
      {&c.wt_carbon, 9, 29, 6, "###.##", {4, 7, "Carbon"}},
      {&c.wt_hydrogen, 10, 29, 6, "###.##", {5, 7, "Hydrogen"}},
      {&c.wt_oxygen, 11, 29, 6, "###.##", {6, 7, "Oxygen"}},
      {&c.wt_nitrogen, 12, 29, 6, "###.##", {7, 7, "Nitrogen"}},
      {&c.wt_sulfur, 13, 29, 6, "###.##", {8, 7, "Sulfur"}},
      {&c.wt_water, 14, 29, 6, "###.##", {9, 7, "Water"}},
      {&c.wt_ash, 15, 29, 6, "###.##", {10, 7, "Ash"}},
      shown_in({&c.fuel_hhv, 17, 38, 8, "#####.##",
                {12, 7, "High Heating Value " + bracketed(Dim::hv_mass, ctx)}},
               Dim::hv_mass, ctx, units),
      {&c.fly_ash_pct, 18, 40, 6, "###.##", {13, 7, "% Ash that is Fly Ash [%]"}},
      shown_in(temperature_field({&c.fuel_temp, 19, 40, 6, "###.##",
                                  {14, 7, "Temp of Fuel " + bracketed(Dim::temperature, ctx)}}),
               Dim::temperature, ctx, units),
      shown_in({&c.fuel_cp, 20, 40, 6, "###.##",
                {15, 7, "Fuel Specific Heat " +
                            label_unit(Dim::specific_heat, ctx, "[BTU/lb*F]")}},
               Dim::specific_heat, ctx, units),
      {&c.carbon_in_ash_pct, 21, 40, 6, "###.##", {16, 7, "Carbon in Ash [% of fly ash]"}},
  };
  // The two lambdas capture c by reference. The check therefore sees the values as edited, and c
  // must outlive the returned screen; it is run at once below.
  s.check = CompositionCheck{[&c] { return wt_sum(c); },
                             [&c](double sum) { normalise_wt_pct(c, sum); },
                             7,
                             " Solid/Liquid Fuel Weight Data Input ",
                             composition_question("weight", 2),
                             6};
  return s;
}

}  // namespace

void solid_fuel_screen(Ui& ui, CaseRecord& c, const EntryUnits& units) {
  // This is leave_help, not a scoped push_help. Nothing restores the earlier topic when this
  // function returns.
  ui.leave_help(HelpTopic::solid_fuel);
  c.fuel_kind = FuelKind::solid;
  run_entry_screen(ui, solid_fuel_entry(c, units));
  // The defaults are applied after the screen has run, to the values as entered.
  apply_solid_fuel_defaults(c);
}

}  // namespace korva
