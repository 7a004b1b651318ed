#include "files/report_pages.h"

#include <utility>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/format.h"
#include "calc/flue_gas.h"
#include "calc/flue_o2.h"

namespace korva {

namespace {

const std::string kVertical(1, box::vertical);

// A line inside a section frame: the left edge, then text from column 11.
PrintLine body(const std::string& text = "") {
  PrintLine line;
  line.at(kFrameLeft, kVertical).text(text);
  return line;
}

// Closes a frame line with the right edge and sends it.
void put(ReportState& r, PrintLine line) {
  line.at(kFrameRight, kVertical);
  send_line(r, line.bytes());
}

// A full-width edge of a box: corner, horizontal line, corner.
void edge(ReportState& r, char left, char right) {
  PrintLine line;
  line.at(kFrameLeft, std::string(1, left))
      .repeat(box::horizontal, kFrameRight - kFrameLeft - 1)
      .text(std::string(1, right));
  send_line(r, line.bytes());
}

void check(ReportState& r, const CaseRecord& c, int lines) {
  r.lines_needed = lines;
  report_page_check(r, c);
}

std::string gas_label(const GasTable& g, int i) {
  return "      " + g.gas_name[i] + "; " + g.gas_formula[i];
}

// The seven lines of the ultimate analysis, values at column 35.
void ultimate_analysis(ReportState& r, const CaseRecord& c) {
  const struct {
    const char* label;
    double value;
  } lines[] = {{"      Carbon, C", c.wt_carbon},     {"      Hydrogen, H2", c.wt_hydrogen},
               {"      Oxygen, O2", c.wt_oxygen},    {"      Nitrogen, N2", c.wt_nitrogen},
               {"      Sulfur, S", c.wt_sulfur},     {"      Water, H2O", c.wt_water},
               {"      Ash", c.wt_ash}};
  for (const auto& l : lines) put(r, body(l.label).at(35, format_number(l.value, "###.##")));
}

// Neither a humidity nor water vapour: the calculation takes standard moist air.
const char* const kStandardAirNote = "  standard moist air, 60 %";

const char* const kAirComponents[] = {"", "      Nitrogen, N2", "      Oxygen, O2",
                                      "      Carbon Dioxide, CO2", "      Water Vapor, H2O"};

}  // namespace

void send_line(ReportState& r, const std::string& bytes) {
  r.stream += bytes;
  r.stream += "\r\n";
}

void start_printer(ReportState& r) {
  r.stream.clear();
  send_line(r, {kPrinterEscape, '@'});
  send_line(r, {kPrinterEscape, 't', '\x01'});
  r.lines_left = kPageLines;
}

void print_form_feed(ReportState& r) { send_line(r, std::string(1, kFormFeed)); }

void print_page_header(ReportState& r, const CaseRecord& c) {
  edge(r, box::top_left, box::top_right);
  put(r, body().at(24, "KORVA, Combustion and Fired Heater Analysis"));
  put(r, body());
  put(r, body("  COMP:  " + c.company).at(45, "Project: " + c.project_title));
  put(r, body("  ENGR:  " + c.engineer).at(45, "Heater:  " + c.heater_title));
  put(r, body("  DATE:  " + c.case_date).at(45, "Fuel:    " + c.fuel_title));
  edge(r, box::bottom_left, box::bottom_right);
  r.lines_left -= 5;
}

void report_page_check(ReportState& r, const CaseRecord& c) {
  if (4 + r.lines_needed <= r.lines_left) return;
  print_form_feed(r);
  r.lines_left = kPageLines;
  print_page_header(r, c);
}

int title_offset(int title_length) {
  const int free = kFrameRight - kFrameLeft - 1 - title_length;
  if (free <= 0) return 0;
  int k = free / 2;
  if (free % 2 != 0 && k % 2 != 0) ++k;  // x.5 goes to the even neighbour
  return k;
}

void report_section_top(ReportState& r) {
  const int length = static_cast<int>(r.report_title.size());
  const int k = title_offset(length);
  PrintLine line;
  line.at(kFrameLeft, std::string(1, box::top_left))
      .repeat(box::horizontal, k)
      .text(r.report_title)
      .repeat(box::horizontal, kFrameRight - kFrameLeft - 1 - length - k)
      .text(std::string(1, box::top_right));
  send_line(r, line.bytes());
  r.lines_left -= 1;
}

void report_section_bottom(ReportState& r) {
  edge(r, box::bottom_left, box::bottom_right);
  r.lines_left -= 1;
}

void print_input_data(ReportState& r, const CaseRecord& c, const GasTable& g) {
  r.report_title = " KORVA INPUT DATA ";
  report_section_top(r);
  put(r, body("  FUEL DATA:"));
  if (c.fuel_type == 2) {
    put(r, body("    Component            Wt %"));
    ultimate_analysis(r, c);
  } else {
    put(r, body("    Component                     Vol %"));
    for (int i = 1; i <= g.gas_count; ++i)
      if (c.fuel_vol_pct[i] != 0)
        put(r, body(gas_label(g, i)).at(45, format_number(c.fuel_vol_pct[i], "###.##")));
  }
  put(r, body());
  put(r, body("  COMBUSTION AIR (GAS) DATA:"));
  put(r, body("    Component                      Vol %"));
  for (int k = air::n2; k <= air::h2o; ++k)
    put(r, body(kAirComponents[k]).at(45, format_number(c.air_vol_pct[k], "###.##")));
  put(r, body("    Air (Gas) Temp [F]").at(40, format_number(c.air_temp, "###.##")));
  PrintLine humidity =
      body("    Relative Humidity [%]").at(40, format_number(c.air_rel_humidity, "###.##"));
  if (c.air_rel_humidity == 0 && c.air_vol_pct[air::h2o] == 0) humidity.text(kStandardAirNote);
  put(r, humidity);
  put(r, body("    Air Pressure [PSIA]").at(40, format_number(c.air_pressure, "###.##")));
  put(r, body());
  put(r, body("  HEATER DATA:"));
  put(r, body("    Heat Liberation [MMBTU/hr]").at(45, format_number(c.heat_liberated, "####.###")));
  put(r, body("    Heat Absorbed [MMMBTU/hr]").at(45, format_number(c.heat_absorbed, "####.###")));
  put(r, body("    Heater Efficiency, HHV [%]")
             .at(45, format_number(c.heater_efficiency, "####.##")));
  put(r, body("    Stack Temperature [F]").at(45, format_number(c.stack_temp, "####.##")));
  put(r, body("    Air Flow")
             .at(42, format_number(c.air_flow, "#######.##"))
             .text("  " + c.air_flow_unit_label));
  put(r, body("    Fuel Flow")
             .at(42, format_number(c.fuel_flow, "#######.##"))
             .text("  " + c.fuel_flow_unit_label));
  put(r, body("    Excess Air [%]").at(46, format_number(c.excess_air, "###.##")));
  report_section_bottom(r);
}

void print_fuel_analysis(ReportState& r, const CaseRecord& c, const GasTable& g) {
  const bool gas = c.fuel_type == 1;
  check(r, c, 24);
  r.report_title = " FUEL ANALYSIS ";
  report_section_top(r);
  put(r, body());

  if (gas) {
    put(r, body("  COMPOSITION OF FUEL GAS"));
    put(r, body("    Component                      Vol %     Wt %"));
    r.lines_left -= 2;
    for (int i = 1; i <= g.gas_count; ++i) {
      if (c.fuel_vol_pct[i] == 0) continue;
      put(r, body(gas_label(g, i))
                 .at(45, format_number(c.fuel_vol_pct[i], "###.##"))
                 .at(55, format_number(c.fuel_wt_pct[i], "###.##")));
      r.lines_left -= 1;
    }
    put(r, body());
    r.lines_left -= 1;
  }

  check(r, c, 10);
  put(r, body("  MOLECULAR FUEL ANALYSIS"));
  put(r, body("    Component            Wt %"));
  ultimate_analysis(r, c);
  put(r, body());
  r.lines_left -= 10;

  check(r, c, 8);
  const char* const per_mol = gas ? "      [ft^3/ft^3 Fuel]" : "      [moles/100 moles Fuel]";
  put(r, body("  COMBUSTION ANALYSIS OF FUEL"));
  put(r, body("    Oxygen Requirements"));
  put(r, body("      [Lbs/Lb Fuel]").at(40, format_number(c.o2_req_lb, "###.###")));
  put(r, body(per_mol).at(40, format_number(c.o2_req_mol, "###.###")));
  put(r, body("    Combustion Air (Gas) Requirements"));
  put(r, body("      [Lbs/Lb Fuel]").at(40, format_number(c.air_req_lb, "###.###")));
  put(r, body(per_mol).at(40, format_number(c.air_req_mol, "###.###")));
  put(r, body());
  r.lines_left -= 8;

  report_section_bottom(r);
}

void print_air_analysis(ReportState& r, const CaseRecord& c) {
  check(r, c, 12);
  r.report_title = " COMBUSTION AIR (GAS) ANALYSIS ";
  report_section_top(r);
  put(r, body());
  put(r, body("  COMBUSTION AIR (GAS) DATA:"));
  put(r, body("    Component                 Vol %     Wt %"));
  const double weight[] = {0, c.air_wt_n2, c.air_wt_o2, c.air_wt_co2, c.air_wt_h2o};
  for (int k = air::n2; k <= air::h2o; ++k)
    put(r, body(kAirComponents[k])
               .at(40, format_number(c.air_wet_pct[k], "###.##"))
               .at(50, format_number(weight[k], "###.##")));
  put(r, body());
  put(r, body("    Air (Gas) Temp [F]").at(45, format_number(c.air_temp, "###.##")));
  put(r, body("    Relative Humidity [%]").at(45, format_number(c.air_rh_used, "###.##")));
  put(r, body("    Air Pressure [PSIA]").at(45, format_number(c.air_pressure, "###.##")));
  put(r, body());
  r.lines_left -= 12;
  report_section_bottom(r);
}

void print_flue_gas(ReportState& r, const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  check(r, c, 19);
  r.report_title = " FLUE GAS ANALYSIS ";
  report_section_top(r);
  put(r, body());
  put(r, body("  FLUE GAS COMPOSITION:"));
  put(r, body("  (With Excess Air = " + format_number(c.excess_air, "##.##") + " %)"));
  put(r, body(std::string("                              lb/lb") +
              (gas ? "   ft^3/ft^3" : "   mole/100") + "     Wt. %")
             .at(71, "Vol. %"));
  put(r, body(std::string("    Component                  fuel") +
              (gas ? "     fuel" : "   mole fuel") + "     Wet")
             .at(69, "Wet")
             .at(75, "Dry"));
  put(r, body("    ----------------------   -------  ---------  --------")
             .at(69, "----")
             .at(75, "----"));
  const char* const labels[] = {"",
                                "      Carbon Dioxide, CO2",
                                "      Water Vapor, H2O",
                                "      Sulfur Dioxide, SO2",
                                "      Oxygen, O2",
                                "      Nitrogen, N2"};
  for (int k = flue::co2; k <= flue::n2; ++k) {
    PrintLine line = body(labels[k]);
    line.at(40, format_number(c.flue_lb[k], "###.##"))
        .at(50, format_number(c.flue_mol[k], "###.##"))
        .at(61, format_number(100 * checked_div(c.flue_lb[k], c.flue_lb[flue::total_wet],
                                                "flue gas weight %"),
                              "###.##"))
        .at(68, format_number(flue_vol_pct(c, k, O2Basis::wet), "##.##"));
    if (k != flue::h2o) line.at(74, format_number(flue_vol_pct(c, k, O2Basis::dry), "##.##"));
    put(r, line);
  }
  put(r, body().at(40, "-------").at(49, "---------"));
  put(r, body("  Total Wet")
             .at(40, format_number(c.flue_lb[flue::total_wet], "###.##"))
             .at(50, format_number(c.flue_mol[flue::total_wet], "###.##")));
  put(r, body("  Total Dry")
             .at(40, format_number(c.flue_lb[flue::total_dry], "###.##"))
             .at(50, format_number(c.flue_mol[flue::total_dry], "###.##")));
  put(r, body());
  put(r, body("  Water Dew Point [F]").at(40, format_number(c.water_dew_point, "####.#")));
  put(r, has_acid_dew_point(c) ? body("  Acid (H2SO4) Dew Point [F]")
                                     .at(40, format_number(c.acid_dew_point, "####.#"))
                                     .text(std::string("  ") + kSo3Note)
                               : body("  Acid (H2SO4) Dew Point [F]").at(42, kNoAcidDewPoint));
  put(r, body());
  r.lines_left -= 16;
  report_section_bottom(r);
}

void print_heater_results(ReportState& r, const CaseRecord& c) {
  const bool gas = c.fuel_type == 1;
  const bool by_flue_o2 = c.heater_mode == 5;
  const std::string warning = c.heater_mode != 0 ? dew_point_warning(c) : "";
  // 20 budgeted for the gas-fuel layout; a solid or liquid fuel has one loss
  // line fewer, mode 5 a line for the O2, a warning a blank and its line.
  const int lines = 20 - (gas ? 0 : 1) + (by_flue_o2 ? 1 : 0) + (warning.empty() ? 0 : 2);
  check(r, c, lines);
  r.report_title = " HEATER RESULTS ";
  report_section_top(r);
  put(r, body());
  put(r, body("  Heat Liberation [MMBTU/hr]").at(42, format_number(c.heat_liberated, "####.###")));
  put(r, body("  Heat Absorbed [MMBTU/hr]").at(42, format_number(c.heat_absorbed, "####.###")));
  put(r, body());
  if (gas) {
    put(r, body("  Heater Losses [BTU/mole fuel]"));
    put(r, body("    Dry Flue Gas Heat").at(45, format_number(c.loss_dry_gas, "########")));
    put(r, body("    Comb. Air Moisture Heat").at(45, format_number(c.loss_air_h2o, "########")));
    put(r, body("    Fuel H2O Sensible Heat")
               .at(45, format_number(c.loss_fuel_h2o_sens, "########")));
    put(r, body("    Fuel H2O Latent Heat").at(45, format_number(c.loss_fuel_h2o, "########")));
    put(r, body().at(44, "----------"));
    put(r, body("    Total Heater Losses").at(45, format_number(c.loss_total, "########")));
  } else {
    // Per cent of the HHV, in the columns of the BTU figures.
    put(r, body("  Heater Losses [% of HHV]"));
    put(r, body("    Dry Flue Gas Heat").at(47, format_number(c.loss_dry_gas, "###.##")));
    put(r, body("    Comb. Air Moisture Heat").at(47, format_number(c.loss_air_h2o, "###.##")));
    put(r, body("    Fuel H2O Heat").at(47, format_number(c.loss_fuel_h2o, "###.##")));
    put(r, body().at(44, "----------"));
    put(r, body("    Total Heater Losses").at(47, format_number(c.loss_pct_hhv, "###.##")));
  }
  put(r, body());
  put(r, body("              Based on:        HHV       LHV"));
  put(r, body("  Heater Losses [%]")
             .at(40, format_number(c.loss_pct_hhv, "###.##"))
             .at(50, format_number(c.loss_pct_lhv, "###.##")));
  put(r, body("  Heater Efficiency [%]")
             .at(40, format_number(c.heater_efficiency, "###.##"))
             .at(50, format_number(c.efficiency_lhv, "###.##")));
  put(r, body());
  put(r, body("  Air Flow")
             .at(30, format_number(c.air_flow, "#######.##"))
             .text("  " + c.air_flow_unit_label));
  put(r, body("  Fuel Flow")
             .at(30, format_number(c.fuel_flow, "#######.##"))
             .text("  " + c.fuel_flow_unit_label));
  put(r, body("  Flue Gas Flow")
             .at(30, format_number(c.flue_gas_flow, "#######.##"))
             .text("  " + c.fuel_flow_unit_label));
  PrintLine excess_air = body("  Excess Air [%]").at(34, format_number(c.excess_air, "###.##"));
  if (by_flue_o2) excess_air.text("  found from the flue gas O2");
  put(r, excess_air);
  if (by_flue_o2)
    put(r, body(std::string("  Flue Gas O2 [%], ") +
                (flue_o2_basis(c) == O2Basis::dry ? "Dry" : "Wet"))
               .at(34, format_number(c.flue_o2_pct, "###.##")));
  put(r, body("  Air/Fuel Ratio")
             .at(34, format_number(checked_div(c.air_flow, c.fuel_flow, "air/fuel ratio"),
                                   "###.##")));
  if (!warning.empty()) {
    put(r, body());
    put(r, body("  " + warning));
  }
  r.lines_left -= lines;
  report_section_bottom(r);
}

void print_all_results(ReportState& r, const CaseRecord& c, const GasTable& g) {
  print_input_data(r, c, g);
  print_form_feed(r);
  print_page_header(r, c);
  print_fuel_analysis(r, c, g);
  print_air_analysis(r, c);
  print_flue_gas(r, c);
  if (c.heater_mode != 0) print_heater_results(r, c);
}

std::string build_report(const std::function<void(ReportState&)>& body) {
  ReportState r;
  start_printer(r);
  body(r);
  print_form_feed(r);
  return std::move(r.stream);
}

std::string all_results_report(const CaseRecord& c, const GasTable& g) {
  return build_report([&](ReportState& r) {
    print_page_header(r, c);
    print_all_results(r, c, g);
  });
}

}  // namespace korva
