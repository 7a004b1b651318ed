/*
 * Builds and runs the combustion-air entry screen. It has four volume-percent fields, the air
 * temperature, the relative humidity and the absolute pressure. A help window of typical values in
 * US or SI units sits beside it, and a note window stays open during editing. After editing, the
 * composition check sums the four volume percents and can normalise them. The refuse hook then
 * applies the defaults and runs the air check, sending the user back to the field to mend. The
 * defaults are applied once more when run_entry_screen returns.
 */
#include "calc/air.h"
#include "model/defaults.h"
#include "screens/entry_screen.h"
#include "screens/frames.h"
#include "screens/input_screens.h"

namespace korva {

namespace {

// Rows 3 to 10 line up with the fields beside them.
const Texts kTypicalAirUs = {{1, 2, "Standard     Typical"},
                           {2, 2, "Comb Air    GT Exhaust"},
                           {3, 2, "  79.01        72.9"},
                           {4, 2, "  20.99        13.5"},
                           {5, 2, "   0            3.0"},
                           {6, 2, "   0            9.7"},
                           {8, 2, "  80           1023"},
                           {9, 2, "  60"},
                           {10, 2, " 14.7"},
                           {12, 2, "Standard ABMA Combustion"},
                           {13, 2, "Air has a dry bulb temp of"},
                           {14, 2, "80 F and relative humidity"},
                           {15, 2, "of 60% (0.013 #H2O/#Air)"}};
// The same in SI units.
const Texts kTypicalAirSi = {{1, 2, "Standard     Typical"},
                             {2, 2, "Comb Air    GT Exhaust"},
                             {3, 2, "  79.01        72.9"},
                             {4, 2, "  20.99        13.5"},
                             {5, 2, "   0            3.0"},
                             {6, 2, "   0            9.7"},
                             {8, 2, "  26.67       550.6"},
                             {9, 2, "  60"},
                             {10, 2, " 101.35"},
                             {12, 2, "Standard ABMA Combustion"},
                             {13, 2, "Air has a dry bulb temp of"},
                             {14, 2, "26.67 \xF8" "C and relative"},
                             {15, 2, "humidity of 60% (0.013"},
                             {16, 2, "kg H2O/kg Air)"}};

// The field (1-based) where an entry the air check refuses is mended.
int field_to_mend(AirFault fault) {
  // The numbers are 1-based positions in s.fields: 1 to 4 are N2, O2, CO2 and H2O, 5 is the
  // temperature, 6 the relative humidity and 7 the pressure. Reordering the fields means changing
  // these too.
  switch (fault) {
    case AirFault::too_little_oxygen: return 2;
    case AirFault::above_saturation: return 4;
    case AirFault::below_absolute_zero: return 5;
    case AirFault::no_pressure: return 7;
    default: return 6;  // the relative humidity
  }
}

EntryScreen comb_air_entry(CaseRecord& c, const EntryUnits& units) {
  // The context picks the unit texts in the labels and which typical-values table the help window
  // shows.
  const UnitContext ctx = units.context(c);
  EntryScreen s;
  s.data = {frames::entry_data,
            " COMBUSTION GAS (AIR) DATA ",
            {{2, 5, "Composition               Volume %"}},
            style::data_entry,
            footer::esc};
  // Stays open below the fields while they are edited.
  s.notes = {{frames::air_note,
              " Additional Help Window ",
              {{1, kCentred, "Enter Dry Basis Vol % with Relative"},
               {2, kCentred, "Humidity, or Wet Basis Vol% (Vol %"},
               {3, kCentred, "H2O not = 0)."}},
              style::extra_help}};
  s.help = EntryWindow{frames::entry_help, " Help Window ",
                       ctx.system == UnitSystem::us ? kTypicalAirUs : kTypicalAirSi};
  // Each label row is 5 less than its field's screen row, for example label row 3 against screen
  // row 8, so the values sit beside their labels. Moving one means moving the other. Only the
  // temperature and the pressure go through shown_in to be edited in the display unit; volume %
  // and relative humidity have no unit to convert.
  s.fields = {
      // value, screen row, column, width, shown as, label
      {&c.air_vol_pct[air::n2], 8, 32, 6, "###.#", {3, 5, "  Nitrogen, N2              "}},
      {&c.air_vol_pct[air::o2], 9, 32, 6, "###.#", {4, 5, "  Oxygen, O2                "}},
      {&c.air_vol_pct[air::co2], 10, 32, 6, "###.#", {5, 5, "  Carbon Dioxide, CO2       "}},
      {&c.air_vol_pct[air::h2o], 11, 32, 6, "###.#", {6, 5, "  Water Vapor, H2O          "}},
      shown_in(temperature_field(
                   {&c.air_temp, 13, 35, 7, "####.##",
                    {8, 5, "Temp of Comb Gas (Air) " + bracketed(Dim::temperature, ctx)}}),
               Dim::temperature, ctx, units),
      {&c.air_rel_humidity, 14, 36, 6, "###.##", {9, 5, "Relative Humidity [%]"}},
      shown_in({&c.air_pressure, 15, 36, 6, "###.##",
                {10, 5, "Absolute Pressure " + bracketed(Dim::pressure, ctx)}},
               Dim::pressure, ctx, units),
  };
  // Both lambdas capture the case by reference, so they read and rescale the values as edited.
  s.check = CompositionCheck{[&c] { return air_vol_sum(c); },
                             [&c](double sum) { normalise_air_vol_pct(c, sum); },
                             4,
                             " Air Data Input ",
                             composition_question("volume", 1),
                             5};
  // An impossible gas is said in words, back at the field to mend.
  s.refuse = [&c, units]() -> std::optional<Refusal> {
    // The defaults go into the case before the check, so the check judges the values the case will
    // keep.
    apply_comb_air_defaults(c);
    const AirCheck check = check_air_entry(c, units.system);
    if (check.fault == AirFault::none) return std::nullopt;
    // The refusal carries the dialog title, the check's own message and the field to return to.
    return Refusal{" Air Data Input ", check.message, field_to_mend(check.fault)};
  };
  return s;
}

}  // namespace

void comb_air_screen(Ui& ui, CaseRecord& c, const EntryUnits& units) {
  ui.leave_help(HelpTopic::comb_air);
  run_entry_screen(ui, comb_air_entry(c, units));
  // Applied again whatever way run_entry_screen returned, so the case leaves this screen holding
  // its defaults.
  apply_comb_air_defaults(c);
}

}  // namespace korva
