/*
 * Lays out the printed reports of a case as printer bytes. Each section function turns the case's
 * entries and results into a ReportSection made of blocks of cells. print_section puts each line
 * inside a box-drawn frame through PrintLine and sends it, with CR LF, into the ReportState
 * stream. The check of a section or a block asks report_page_check for that many lines first, and
 * a new page with a header follows when they do not fit; a block's budget, not the lines it
 * writes, comes off lines_left. build_report wraps any body between the printer set-up codes and a
 * closing form feed.
 */
#include "files/report_pages.h"

#include <utility>

#include "base/checked_math.h"
#include "base/errors.h"
#include "base/format.h"
#include "calc/flue_gas.h"
#include "calc/heater.h"
#include "model/quantities.h"

namespace korva {

namespace {

// The frame's side edge as a one-character string, the form in which PrintLine::at takes text.
const std::string kVertical(1, box::vertical);

// A line inside a section frame: the left edge, then text from column 11.
PrintLine body(const std::string& text = "") {
  PrintLine line;
  line.at(kFrameLeft, kVertical).text(text);
  return line;
}

// Closes a frame line with the right edge and sends it.
void put(ReportState& r, PrintLine line) {
  // The right edge goes at its fixed column after the cells, so every frame line closes at the
  // same place.
  line.at(kFrameRight, kVertical);
  send_line(r, line.bytes());
}

// A full-width edge of a box: corner, horizontal line, corner.
void edge(ReportState& r, char left, char right) {
  // The run between the corners is kFrameRight - kFrameLeft - 1 long, so the right corner lands at
  // kFrameRight.
  PrintLine line;
  line.at(kFrameLeft, std::string(1, left))
      .repeat(box::horizontal, kFrameRight - kFrameLeft - 1)
      .text(std::string(1, right));
  send_line(r, line.bytes());
}

// Records the lines wanted so that report_page_check can weigh them against lines_left.
void check(ReportState& r, const CaseRecord& c, int lines) {
  r.lines_needed = lines;
  report_page_check(r, c);
}

// The name and formula as the table holds them, after a six-blank indent and joined by a
// semicolon.
std::string gas_label(const GasTable& g, int i) {
  return "      " + g.gas_name[i] + "; " + g.gas_formula[i];
}

}  // namespace

void send_line(ReportState& r, const std::string& bytes) {
  // Every line ends in CR LF, printer codes and form feeds included; keeping lines_left up to date
  // is left to the callers.
  r.stream += bytes;
  r.stream += "\r\n";
}

void start_printer(ReportState& r) {
  // Cleared first so the stream starts with the set-up codes even when the state held an earlier
  // report.
  r.stream.clear();
  // ESC @ resets an ESC/P printer and ESC t 1 selects its graphics character table, which holds
  // the box characters of the frames.
  send_line(r, {kPrinterEscape, '@'});
  send_line(r, {kPrinterEscape, 't', '\x01'});
  // The two set-up lines are not taken from the page.
  r.lines_left = kPageLines;
}

// A form feed sent as a line of its own, so the text copy keeps it as a separate line.
void print_form_feed(ReportState& r) { send_line(r, std::string(1, kFormFeed)); }

// Writes a top edge, five framed lines and a bottom edge, with the case's entries in two columns:
// one where the frame text starts and one at column 45.
void print_page_header(ReportState& r, const CaseRecord& c) {
  edge(r, box::top_left, box::top_right);
  put(r, body().at(24, "KORVA, Combustion and Fired Heater Analysis"));
  // In US units the units line stays blank; only SI is named.
  put(r, r.units == UnitSystem::us ? body() : body().at(45, "Units:   SI"));
  put(r, body("  COMP:  " + c.company).at(45, "Project: " + c.project_title));
  put(r, body("  ENGR:  " + c.engineer).at(45, "Heater:  " + c.heater_title));
  put(r, body("  DATE:  " + c.case_date).at(45, "Fuel:    " + c.fuel_title));
  edge(r, box::bottom_left, box::bottom_right);
  r.lines_left -= 5;
}

// Four lines are kept spare. With 30 left, a need of 26 fits, while a need of 27 sends a form
// feed, resets lines_left to kPageLines and prints a new header.
void report_page_check(ReportState& r, const CaseRecord& c) {
  if (4 + r.lines_needed <= r.lines_left) return;
  print_form_feed(r);
  // Reset before the header, so the header's lines come off a full page.
  r.lines_left = kPageLines;
  print_page_header(r, c);
}

// Centres a title in the frame's inner width. With 9 columns spare, 9/2 = 4 is even and stays, so
// 4 rules go left and 5 right; with 11 spare, 5 is odd and becomes 6, leaving 5 on the right.
int title_offset(int title_length) {
  const int free = kFrameRight - kFrameLeft - 1 - title_length;
  // A title that fills or overflows the inner width gets no left run.
  if (free <= 0) return 0;
  int k = free / 2;
  if (free % 2 != 0 && k % 2 != 0) ++k;  // x.5 goes to the even neighbour
  return k;
}

void report_section_top(ReportState& r) {
  const int length = static_cast<int>(r.report_title.size());
  const int k = title_offset(length);
  PrintLine line;
  // Left corner, k rules, the title, the remaining rules and the right corner: the runs and the
  // title together fill the inner width exactly.
  line.at(kFrameLeft, std::string(1, box::top_left))
      .repeat(box::horizontal, k)
      .text(r.report_title)
      .repeat(box::horizontal, kFrameRight - kFrameLeft - 1 - length - k)
      .text(std::string(1, box::top_right));
  send_line(r, line.bytes());
  // Each section edge takes one line from the page.
  r.lines_left -= 1;
}

void report_section_bottom(ReportState& r) {
  edge(r, box::bottom_left, box::bottom_right);
  r.lines_left -= 1;
}

namespace {

// Builds the cells of a section's lines from the case's entries and results,
// in the units of the case.
class Cells {
 public:
  // The unit context is built once, from the results and the chosen system, and serves every cell
  // of the section.
  Cells(const CaseRecord& c, const CaseResults& r, UnitSystem units)
      : c_(c), r_(r), ctx_(unit_context(r, units)) {}

  // A quantity's value at a column in a format.
  ReportCell value(int col, Q q, const char* format) const {
    // shown_value looks the quantity up in the case and the results under the unit context; the #
    // picture then fixes its width.
    return {col, format_number(shown_value(q, c_, r_, ctx_), format)};
  }
  // "[unit]" of a quantity.
  std::string unit(Q q) const { return bracketed(quantity(q).dim, ctx_); }
  // The printed form's own spelling of a unit in US units; the quantity's
  // unit in the other system.
  std::string unit(Q q, const char* us) const {
    // For example, "[PSIA]" for the air pressure in US units.
    return ctx_.system == UnitSystem::us ? std::string(us) : unit(q);
  }
  // A text of the printed form in US units, and what stands for it in SI.
  const char* text(const char* us, const char* si) const {
    return ctx_.system == UnitSystem::us ? us : si;
  }

 private:
  const CaseRecord& c_;
  const CaseResults& r_;
  UnitContext ctx_;
};

// A cell for a plain number that needs no unit context, as the entered percentages use.
ReportCell number(int col, double v, const char* format) { return {col, format_number(v, format)}; }

// The seven lines of the ultimate analysis, values at column 35.
std::vector<ReportLine> ultimate_analysis(const Cells& v) {
  return {{{0, "      Carbon, C"}, v.value(35, Q::wt_carbon, "###.##")},
          {{0, "      Hydrogen, H2"}, v.value(35, Q::wt_hydrogen, "###.##")},
          {{0, "      Oxygen, O2"}, v.value(35, Q::wt_oxygen, "###.##")},
          {{0, "      Nitrogen, N2"}, v.value(35, Q::wt_nitrogen, "###.##")},
          {{0, "      Sulfur, S"}, v.value(35, Q::wt_sulfur, "###.##")},
          {{0, "      Water, H2O"}, v.value(35, Q::wt_water, "###.##")},
          {{0, "      Ash"}, v.value(35, Q::wt_ash, "###.##")}};
}

// The same from the entries, as typed.
std::vector<ReportLine> entered_analysis(const CaseRecord& c) {
  const UltimateAnalysis a = c.analysis();
  return {{{0, "      Carbon, C"}, number(35, a.carbon, "###.##")},
          {{0, "      Hydrogen, H2"}, number(35, a.hydrogen, "###.##")},
          {{0, "      Oxygen, O2"}, number(35, a.oxygen, "###.##")},
          {{0, "      Nitrogen, N2"}, number(35, a.nitrogen, "###.##")},
          {{0, "      Sulfur, S"}, number(35, a.sulfur, "###.##")},
          {{0, "      Water, H2O"}, number(35, a.water, "###.##")},
          {{0, "      Ash"}, number(35, a.ash, "###.##")}};
}

// Neither a humidity nor water vapour: the calculation takes standard moist air.
const char* const kStandardAirNote = "  standard moist air, 60 %";

// Indexed by air:: component number, n2 through h2o, with entry 0 empty.
const char* const kAirComponents[] = {"", "      Nitrogen, N2", "      Oxygen, O2",
                                      "      Carbon Dioxide, CO2", "      Water Vapor, H2O"};

// A line with one empty cell: the frame's edges around nothing.
const ReportLine kBlank = {{0, ""}};

// Joins two line lists. a is taken by value, so a = a + b appends b to a copy and assigns it back.
template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

void print_section(ReportState& r, const CaseRecord& c, const ReportSection& s) {
  // The section's check comes before its top edge, so the edge and the first block start on a page
  // with room. Each block's own check can then break the page again between blocks.
  if (s.check) check(r, c, s.check);
  // report_section_top reads the title from the state.
  r.report_title = s.title;
  report_section_top(r);
  for (const ReportBlock& block : s.blocks) {
    if (block.check) check(r, c, block.check);
    for (const ReportLine& cells : block.lines) {
      PrintLine line = body();
      for (const ReportCell& cell : cells) {
        // A cell at column 0 follows what the line already holds; any other column places its text
        // at that column.
        if (cell.col == 0)
          line.text(cell.text);
        else
          line.at(cell.col, cell.text);
      }
      put(r, line);
    }
    // The block's budget, not the number of lines written, comes off lines_left.
    r.lines_left -= block.budget;
  }
  report_section_bottom(r);
}

ReportSection input_data_section(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                                 UnitSystem units) {
  // The air flow unit is the one the last heater run left.
  const Cells v(c, res, units);
  std::vector<ReportLine> fuel = {{{0, "  FUEL DATA:"}}};
  if (c.fuel_kind == FuelKind::solid) {
    fuel.push_back({{0, "    Component            Wt %"}});
    fuel = fuel + entered_analysis(c);
  } else {
    fuel.push_back({{0, "    Component                     Vol %"}});
    // Only gases with a nonzero share are listed, so the length of the section varies with the
    // fuel.
    for (int i = 1; i <= g.gas_count; ++i)
      if (c.fuel_vol_pct[i] != 0)
        fuel.push_back({{0, gas_label(g, i)}, number(45, c.fuel_vol_pct[i], "###.##")});
  }
  std::vector<ReportLine> air = {kBlank,
                                 {{0, "  COMBUSTION AIR (GAS) DATA:"}},
                                 {{0, "    Component                      Vol %"}}};
  for (int k = air::n2; k <= air::h2o; ++k)
    air.push_back({{0, kAirComponents[k]}, v.value(45, air_component_q(k).entered, "###.##")});
  ReportLine humidity = {{0, "    Relative Humidity [%]"},
                         v.value(40, Q::air_rel_humidity, "###.##")};
  // The standard air note follows the humidity value on the same line.
  if (c.air_rel_humidity == 0 && c.air_vol_pct[air::h2o] == 0)
    humidity.push_back({0, kStandardAirNote});
  air = air + std::vector<ReportLine>{
                  {{0, "    Air (Gas) Temp " + v.unit(Q::air_temp)}, v.value(40, Q::air_temp, "###.##")},
                  humidity,
                  {{0, "    Air Pressure " + v.unit(Q::air_pressure, "[PSIA]")},
                   v.value(40, Q::air_pressure, "###.##")},
                  kBlank};
  std::vector<ReportLine> heater = {
      {{0, "  HEATER DATA:"}},
      {{0, "    Heat Liberation " + v.unit(Q::heat_liberated_entered)},
       v.value(45, Q::heat_liberated_entered, "####.###")},
      // The extra M is the printed form's own.
      {{0, "    Heat Absorbed " + v.unit(Q::heat_absorbed_entered, "[MMMBTU/hr]")},
       v.value(45, Q::heat_absorbed_entered, "####.###")},
      {{0, "    Heater Efficiency, HHV [%]"},
       v.value(45, Q::heater_efficiency_entered, "####.##")},
      {{0, "    Stack Temperature " + v.unit(Q::stack_temp_entered)},
       v.value(45, Q::stack_temp_entered, "####.##")},
      {{0, "    Air Flow"}, v.value(42, Q::air_flow_entered, "#######.##"),
       {0, "  " + v.unit(Q::air_flow_entered)}},
      {{0, "    Fuel Flow"}, v.value(42, Q::fuel_flow_entered, "#######.##"),
       {0, "  " + v.unit(Q::fuel_flow)}},
      {{0, "    Excess Air [%]"}, v.value(46, Q::excess_air_entered, "###.##")},
  };
  // The classic method, the default, goes unnamed.
  if (c.loss_method == LossMethod::enthalpy)
    heater.push_back({{0, "    Stack Loss Method"}, {46, "Enthalpy"}});
  // One block with check and budget 0: the input data is printed without a page check and takes
  // nothing from lines_left.
  return {0, " KORVA INPUT DATA ", {{0, 0, fuel + air + heater}}};
}

ReportSection fuel_analysis_section(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                                    UnitSystem units) {
  const bool gas = is_gas(c.fuel_kind);
  const Cells v(c, res, units);
  // The section asks for 24 lines before its top edge; its first block, a single blank line, has
  // check and budget 0.
  ReportSection s{24, " FUEL ANALYSIS ", {{0, 0, {kBlank}}}};
  if (gas) {
    ReportBlock composition{0, 0,
                            {{{0, "  COMPOSITION OF FUEL GAS"}},
                             {{0, "    Component                      Vol %     Wt %"}}}};
    for (int i = 1; i <= g.gas_count; ++i) {
      if (c.fuel_vol_pct[i] == 0) continue;
      composition.lines.push_back({{0, gas_label(g, i)},
                                   number(45, c.fuel_vol_pct[i], "###.##"),
                                   number(55, res.fuel.wt_pct[i], "###.##")});
    }
    composition.lines.push_back(kBlank);
    // The composition block budgets exactly its own lines: three listed gases give two headings,
    // three rows and a blank, 6 in all.
    composition.budget = static_cast<int>(composition.lines.size());
    s.blocks.push_back(composition);
  }
  // Checked and budgeted as ten lines: two headings, the seven components and a blank.
  s.blocks.push_back({10, 10,
                      std::vector<ReportLine>{{{0, "  MOLECULAR FUEL ANALYSIS"}},
                                              {{0, "    Component            Wt %"}}} +
                          ultimate_analysis(v) + std::vector<ReportLine>{kBlank}});
  // Gas fuels are given per volume of fuel; other fuels per moles of fuel, in the quantity's own
  // unit outside US units.
  const std::string per_mol =
      gas ? v.text("      [ft^3/ft^3 Fuel]", "      [m^3/m^3 Fuel]")
          : "      " + v.unit(Q::o2_req_mol, "[moles/100 moles Fuel]");
  const std::string per_lb = "      " + v.unit(Q::o2_req_lb, "[Lbs/Lb Fuel]");
  // Eight lines, checked and budgeted as eight; per_lb and per_mol serve both the oxygen pair and
  // the air pair.
  s.blocks.push_back({8, 8,
                      {{{0, "  COMBUSTION ANALYSIS OF FUEL"}},
                       {{0, "    Oxygen Requirements"}},
                       {{0, per_lb}, v.value(40, Q::o2_req_lb, "###.###")},
                       {{0, per_mol}, v.value(40, Q::o2_req_mol, "###.###")},
                       {{0, "    Combustion Air (Gas) Requirements"}},
                       {{0, per_lb}, v.value(40, Q::air_req_lb, "###.###")},
                       {{0, per_mol}, v.value(40, Q::air_req_mol, "###.###")},
                       kBlank}});
  return s;
}

ReportSection air_analysis_section(const CaseRecord& c, const CaseResults& res, UnitSystem units) {
  const Cells v(c, res, units);
  std::vector<ReportLine> lines = {kBlank,
                                   {{0, "  COMBUSTION AIR (GAS) DATA:"}},
                                   {{0, "    Component                 Vol %     Wt %"}}};
  for (int k = air::n2; k <= air::h2o; ++k) {
    const AirComponentQ q = air_component_q(k);
    lines.push_back({{0, kAirComponents[k]}, v.value(40, q.wet, "###.##"),
                     v.value(50, q.wt, "###.##")});
  }
  lines = lines + std::vector<ReportLine>{
                      kBlank,
                      {{0, "    Air (Gas) Temp " + v.unit(Q::air_temp)},
                       v.value(45, Q::air_temp, "###.##")},
                      {{0, "    Relative Humidity [%]"}, v.value(45, Q::air_rh_used, "###.##")},
                      {{0, "    Air Pressure " + v.unit(Q::air_pressure, "[PSIA]")},
                       v.value(45, Q::air_pressure, "###.##")},
                      kBlank};
  // Twelve lines, checked and budgeted alike: a blank, two headings, four components, a blank,
  // then temperature, humidity, pressure and a blank.
  return {12, " COMBUSTION AIR (GAS) ANALYSIS ", {{0, 12, lines}}};
}

ReportSection flue_gas_section(const CaseRecord& c, const CaseResults& res, UnitSystem units) {
  const bool gas = is_gas(c.fuel_kind);
  const Cells v(c, res, units);
  // The excess air cell is formatted without a column, and only its text is spliced into the
  // heading. The unit headings change with the fuel kind and the unit system.
  std::vector<ReportLine> lines = {
      kBlank,
      {{0, "  FLUE GAS COMPOSITION:"}},
      {{0, "  (With Excess Air = " + v.value(0, Q::flue_excess_air, "##.##").text + " %)"}},
      {{0, std::string("                              ") + v.text("lb/lb", "kg/kg") +
               (gas ? v.text("   ft^3/ft^3", "     m^3/m^3")
                    : v.text("   mole/100", "   kmol/100")) +
               "     Wt. %"},
       {71, "Vol. %"}},
      {{0, std::string("    Component                  fuel") +
               (gas ? "     fuel" : v.text("   mole fuel", "     kg fuel")) + "     Wet"},
       {69, "Wet"},
       {75, "Dry"}},
      {{0, "    ----------------------   -------  ---------  --------"}, {69, "----"}, {75, "----"}},
  };
  // Indexed by flue:: component number, co2 through n2, with entry 0 empty.
  const char* const labels[] = {"",
                                "      Carbon Dioxide, CO2",
                                "      Water Vapor, H2O",
                                "      Sulfur Dioxide, SO2",
                                "      Oxygen, O2",
                                "      Nitrogen, N2"};
  for (int k = flue::co2; k <= flue::n2; ++k) {
    const FlueComponentQ q = flue_component_q(k);
    ReportLine line = {{0, labels[k]}, v.value(40, q.lb, "###.##"), v.value(50, q.mol, "###.##"),
                       v.value(61, q.wt_wet, "###.##"), v.value(68, q.vol_wet, "##.##")};
    // Water vapour gets no dry volume share, so its dry column stays blank.
    if (k != flue::h2o) line.push_back(v.value(74, q.vol_dry, "##.##"));
    lines.push_back(line);
  }
  // When water_dew_point_words gives words, they stand in the value's place. Without an acid dew
  // point, kNoAcidDewPoint takes the place of both the value and the SO3 note.
  lines = lines + std::vector<ReportLine>{
                      {{40, "-------"}, {49, "---------"}},
                      {{0, "  Total Wet"}, v.value(40, Q::total_wet_lb, "###.##"),
                       v.value(50, Q::total_wet_mol, "###.##")},
                      {{0, "  Total Dry"}, v.value(40, Q::total_dry_lb, "###.##"),
                       v.value(50, Q::total_dry_mol, "###.##")},
                      kBlank,
                      water_dew_point_words(res.flue).empty()
                          ? ReportLine{{0, "  Water Dew Point " + v.unit(Q::water_dew_point)},
                                       v.value(40, Q::water_dew_point, "####.#")}
                          : ReportLine{{0, "  Water Dew Point " + v.unit(Q::water_dew_point)},
                                       {42, water_dew_point_words(res.flue)}},
                      has_acid_dew_point(res.flue)
                          ? ReportLine{{0, "  Acid (H2SO4) Dew Point " + v.unit(Q::acid_dew_point)},
                                       v.value(40, Q::acid_dew_point, "####.#"),
                                       {0, std::string("  ") + kSo3Note}}
                          : ReportLine{{0, "  Acid (H2SO4) Dew Point " + v.unit(Q::acid_dew_point)},
                                       {42, kNoAcidDewPoint}},
                      kBlank};
  // Two lines fewer than printed are budgeted, as the page layout has always done.
  return {19, " FLUE GAS ANALYSIS ", {{0, 16, lines}}};
}

ReportSection heater_results_section(const CaseRecord& c, const CaseResults& res,
                                     UnitSystem units) {
  const bool gas = is_gas(c.fuel_kind);
  const bool by_flue_o2 = c.heater_mode == HeaterMode::flue_o2;
  // A dew-point warning is sought only when a heater mode is set; otherwise it stays empty and
  // adds no lines.
  const std::string warning = c.heater_mode != HeaterMode::none
                                  ? dew_point_warning(res.heater.stack_temp, res.flue, units)
                                  : "";
  const Cells v(c, res, units);
  std::vector<ReportLine> lines = {
      kBlank,
      {{0, "  Heat Liberation " + v.unit(Q::heat_liberated)},
       v.value(42, Q::heat_liberated, "####.###")},
      {{0, "  Heat Absorbed " + v.unit(Q::heat_absorbed)}, v.value(42, Q::heat_absorbed, "####.###")},
      kBlank,
  };
  // The classic method, the default, goes unnamed.
  const std::string losses_heading =
      "  Heater Losses " + v.unit(Q::loss_dry_gas) +
      (res.heater.method == LossMethod::enthalpy ? " by the Enthalpy Method" : "");
  // Gas fuels list four losses, with the sensible and latent fuel water heat apart; other fuels
  // list three, with the fuel water heat as one line.
  if (gas) {
    lines = lines + std::vector<ReportLine>{
                        {{0, losses_heading}},
                        {{0, "    Dry Flue Gas Heat"}, v.value(45, Q::loss_dry_gas, "########")},
                        {{0, "    Comb. Air Moisture Heat"}, v.value(45, Q::loss_air_h2o, "########")},
                        {{0, "    Fuel H2O Sensible Heat"},
                         v.value(45, Q::loss_fuel_h2o_sens, "########")},
                        {{0, "    Fuel H2O Latent Heat"}, v.value(45, Q::loss_fuel_h2o, "########")},
                        {{44, "----------"}},
                        {{0, "    Total Heater Losses"}, v.value(45, Q::loss_total, "########")}};
  } else {
    // Per cent of the HHV, in the columns of the BTU figures.
    lines = lines + std::vector<ReportLine>{
                        {{0, losses_heading}},
                        {{0, "    Dry Flue Gas Heat"}, v.value(47, Q::loss_dry_gas, "###.##")},
                        {{0, "    Comb. Air Moisture Heat"}, v.value(47, Q::loss_air_h2o, "###.##")},
                        {{0, "    Fuel H2O Heat"}, v.value(47, Q::loss_fuel_h2o, "###.##")},
                        {{44, "----------"}},
                        {{0, "    Total Heater Losses"}, v.value(47, Q::loss_pct_hhv, "###.##")}};
  }
  ReportLine excess_air = {{0, "  Excess Air [%]"}, v.value(34, Q::flue_excess_air, "###.##")};
  const bool co2 = res.heater.measured_gas == MeasuredGas::co2;
  const std::string reading = co2 ? "CO2" : "O2";
  // The method note follows the excess air on its line only when the excess air came from a flue
  // gas reading.
  if (by_flue_o2) excess_air.push_back({0, "  found from the flue gas " + reading});
  lines = lines + std::vector<ReportLine>{
                      kBlank,
                      {{0, "              Based on:        HHV       LHV"}},
                      {{0, "  Heater Losses [%]"}, v.value(40, Q::loss_pct_hhv, "###.##"),
                       v.value(50, Q::loss_pct_lhv, "###.##")},
                      {{0, "  Heater Efficiency [%]"}, v.value(40, Q::efficiency_hhv, "###.##"),
                       v.value(50, Q::efficiency_lhv, "###.##")},
                      kBlank,
                      {{0, "  Air Flow"}, v.value(30, Q::air_flow, "#######.##"),
                       {0, "  " + v.unit(Q::air_flow)}},
                      {{0, "  Fuel Flow"}, v.value(30, Q::fuel_flow, "#######.##"),
                       {0, "  " + v.unit(Q::fuel_flow)}},
                      {{0, "  Flue Gas Flow"}, v.value(30, Q::flue_gas_flow, "#######.##"),
                       {0, "  " + v.unit(Q::flue_gas_flow)}},
                      excess_air};
  // The measured reading, CO2 or O2, is printed with its wet or dry basis.
  if (by_flue_o2)
    lines.push_back({{0, "  Flue Gas " + reading + " [%], " +
                             (is_wet(res.heater.flue_o2_basis) ? "Wet" : "Dry")},
                     v.value(34, co2 ? Q::flue_co2_measured : Q::flue_o2_measured, "###.##")});
  lines.push_back({{0, "  Air/Fuel Ratio"}, v.value(34, Q::air_fuel_ratio, "###.##")});
  if (heat_recovered_from_gas(c, res.heater))
    lines = lines + std::vector<ReportLine>{kBlank, {{0, std::string("  ") + kHeatRecoveredNote}}};
  // The warning, when there is one, closes the section after a blank.
  if (!warning.empty()) lines = lines + std::vector<ReportLine>{kBlank, {{0, "  " + warning}}};
  // Every line but one is budgeted, as the page layout has always done.
  const int budget = static_cast<int>(lines.size()) - 1;
  return {budget, " HEATER RESULTS ", {{0, budget, lines}}};
}

// The heater's loss statement line by line: a gas fuel's losses per mole
// and every line in % of the HHV; the credit, the efficiencies; what the
// analyser's CO and CO2 tell, and the conventions. On a page of its own when
// the page has no room for it.
ReportSection loss_statement_section(const CaseRecord& c, const CaseResults& res,
                                     UnitSystem units) {
  // Takes the fuel kind from the results, where the other sections take it from the entries.
  const bool gas = is_gas(res.fuel.kind);
  const Cells v(c, res, units);
  std::vector<ReportLine> lines = {
      kBlank, gas ? ReportLine{{0, "  Loss"}, {42, v.unit(Q::loss_dry_gas)}, {60, "% of HHV"}}
                  : ReportLine{{0, "  Loss"}, {60, "% of HHV"}}};
  for (const LossStatementLine& l : loss_statement_lines(gas)) {
    // Total lines are indented two blanks, the others four.
    ReportLine line = {{0, std::string(l.total ? "  " : "    ") + l.label}};
    if (gas) line.push_back(v.value(45, l.loss, "########"));
    line.push_back(v.value(62, l.pct, "###.##"));
    lines.push_back(line);
  }
  lines = lines + std::vector<ReportLine>{
                      {{61, "-------"}},
                      {{0, "  All Losses"}, v.value(62, Q::pct_total, "###.##")},
                      {{0, "  Less the Fuel Sensible Heat Credit"},
                       v.value(62, Q::pct_fuel_heat_credit, "###.##")},
                      {{0, "  Heater Losses [%]           LHV"}, v.value(45, Q::loss_pct_lhv, "###.##"),
                       {55, "HHV"}, v.value(62, Q::loss_pct_hhv, "###.##")},
                      {{0, "  Heater Efficiency [%]       LHV"},
                       v.value(45, Q::efficiency_lhv, "###.##"), {55, "HHV"},
                       v.value(62, Q::efficiency_hhv, "###.##")},
                      kBlank};
  // The CO lines appear only when the flue gas holds CO.
  if (res.flue.mol[flue::co] > 0)
    lines = lines + std::vector<ReportLine>{
                        {{0, "  CO " + v.unit(Q::co_vol_dry)}, v.value(34, Q::co_vol_dry, "##.####")},
                        {{0, "  CO Air-Free " + v.unit(Q::co_air_free)},
                         v.value(34, Q::co_air_free, "#######")},
                        {{0, "  CO/CO2 Ratio"}, v.value(34, Q::co_co2_ratio, "#.#####")}};
  lines = lines + std::vector<ReportLine>{
                      {{0, "  CO2 Max " + v.unit(Q::co2_max)}, v.value(34, Q::co2_max, "###.##")},
                      kBlank,
                      {{0, "  " + loss_statement_conventions(units)}}};
  // The budget runs two lines over what is written and also serves as the check, so the statement
  // moves to a new page when fewer than budget + 4 lines are left.
  const int budget = static_cast<int>(lines.size()) + 2;
  return {budget, " HEATER LOSS STATEMENT ", {{0, budget, lines}}};
}

// These print_ wrappers take the unit system from the state, which the caller sets before they
// run.
void print_input_data(ReportState& r, const CaseRecord& c, const CaseResults& res,
                      const GasTable& g) {
  print_section(r, c, input_data_section(c, res, g, r.units));
}
void print_fuel_analysis(ReportState& r, const CaseRecord& c, const CaseResults& res,
                         const GasTable& g) {
  print_section(r, c, fuel_analysis_section(c, res, g, r.units));
}
void print_air_analysis(ReportState& r, const CaseRecord& c, const CaseResults& res) {
  print_section(r, c, air_analysis_section(c, res, r.units));
}
void print_flue_gas(ReportState& r, const CaseRecord& c, const CaseResults& res) {
  print_section(r, c, flue_gas_section(c, res, r.units));
}
void print_heater_results(ReportState& r, const CaseRecord& c, const CaseResults& res) {
  print_section(r, c, heater_results_section(c, res, r.units));
  // The loss statement follows the heater results only when has_loss_statement allows it.
  if (has_loss_statement(c)) print_section(r, c, loss_statement_section(c, res, r.units));
}

void print_all_results(ReportState& r, const CaseRecord& c, const CaseResults& res,
                       const GasTable& g) {
  // The input data gets the first page to itself: a form feed and a new header follow it before
  // the analyses.
  print_input_data(r, c, res, g);
  print_form_feed(r);
  print_page_header(r, c);
  print_fuel_analysis(r, c, res, g);
  print_air_analysis(r, c, res);
  print_flue_gas(r, c, res);
  // Heater results are printed only when a heater mode is set.
  if (c.heater_mode != HeaterMode::none) print_heater_results(r, c, res);
}

// The body writes between the set-up codes and a closing form feed; the stream is then moved out,
// leaving the state spent.
std::string build_report(const std::function<void(ReportState&)>& body) {
  ReportState r;
  start_printer(r);
  body(r);
  print_form_feed(r);
  return std::move(r.stream);
}

std::string all_results_report(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                               UnitSystem units) {
  return build_report([&](ReportState& r) {
    // Units are set before the first header, whose units line reads them.
    r.units = units;
    // print_all_results prints no header of its own before the input data, so this one opens the
    // report.
    print_page_header(r, c);
    print_all_results(r, c, res, g);
  });
}

}  // namespace korva
