#include "base/checked_math.h"
#include "base/format.h"
#include "calc/flue_gas.h"
#include "screens/result_screens.h"
#include "screens/result_window.h"

namespace korva {

void flue_gas_screen(Ui& ui, HelpTopic& topic, const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  auto w = open_result_window(ui, topic, HelpTopic::flue_gas_results, " FLUE GAS ANALYSIS ");

  ui.print_at(2, 5, "                       #/# Fuel");
  if (gas)
    ui.print_at(2, 40, "ft3/ft3");
  else
    ui.print_at(2, 39, "mole/100");
  ui.print_at(2, 53, "Weight");
  ui.print_at(2, 62, "Volume   Volume");
  ui.print_at(3, 3, "Component:");
  ui.print_at(3, 39, gas ? "  fuel" : "mole fuel");
  ui.print_at(3, 53, "%, Wet");
  ui.print_at(3, 62, "%, Wet   %, Dry");
  ui.print_at(4, 3, std::string(57, '-'));
  ui.print_at(4, 61, std::string(17, '-'));
  ui.print_at(5, 5, "Carbon Dioxide, CO2");
  ui.print_at(6, 5, "Water Vapor, H2O");
  ui.print_at(7, 5, "Sulfer Dioxide, SO2");
  ui.print_at(8, 5, "Oxygen, O2");
  ui.print_at(9, 5, "Nitrogen, N2");
  ui.print_at(11, 5, "Total Wet");
  ui.print_at(12, 5, "Total Dry");
  ui.print_at(15, 5, "Water Dew Point [F]");
  ui.print_at(16, 5, "Acid Dew Point [F]");

  ui.set_colour(15, 1);
  for (int j = flue::co2; j <= flue::n2; ++j) {
    const double wet_wt_pct =
        checked_div(c.flue_lb[j], c.flue_lb[flue::total_wet], "flue gas weight %") * 100;
    print_at_screen(ui, j + 9, 30,
                    format_number(c.flue_lb[j], "##.###") + "    " +
                        format_number(c.flue_mol[j], "###.###") + "       " +
                        format_number(wet_wt_pct, "##.##"));
    // Volume %: the dry figures are what an analyser that dries its sample shows.
    print_at_screen(ui, j + 9, 63, format_number(flue_vol_pct(c, j, O2Basis::wet), "###.##"));
    if (j != flue::h2o)
      print_at_screen(ui, j + 9, 72, format_number(flue_vol_pct(c, j, O2Basis::dry), "###.##"));
  }
  for (int j : {flue::total_wet, flue::total_dry}) {
    print_at_screen(ui, j + 10, 30,
                    format_number(c.flue_lb[j], "##.###") + "    " +
                        format_number(c.flue_mol[j], "###.###"));
  }
  print_at_screen(ui, 18, 28, "\xC0" + std::string(30, '\xC4') + "\xD9");
  print_at_screen(ui, 19, 28, "With Excess Air = " + format_number(c.excess_air, "###") + " %");
  print_at_screen(ui, 20, 30, format_number(c.water_dew_point, "####.#"));
  if (has_acid_dew_point(c))
    print_at_screen(ui, 21, 30,
                    format_number(c.acid_dew_point, "####.#") + "  " + kSo3Note);
  else
    print_at_screen(ui, 21, 32, kNoAcidDewPoint);

  ui.wait_key();
  w.close();
  ui.set_colour(7, 1);
  topic = HelpTopic::main_menu;
}

}  // namespace korva
