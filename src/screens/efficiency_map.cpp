#include "screens/efficiency_map.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "calc/sweep.h"
#include "screens/frames.h"
#include "screens/message_windows.h"

namespace korva {

namespace {

// Excess air labels and the ticks of the horizontal axis are this far apart.
constexpr double kExcessTick = 20;
// Efficiency labels stand this many row steps apart.
constexpr int kLabelEvery = 2;
// Stack temperatures of the three curves, from the case's.
constexpr double kStackOffsets[3] = {-100, 0, 100};

// The characters of one curve: along a row, turning down or up at the start
// of a step, the vertical of a step, and where the step lands.
struct CurveStyle {
  unsigned char flat, down_start, down_end, up_start, up_end, vertical;
  Role colour;
};

// Told apart by colour, and in monochrome by their characters.
const CurveStyle kCurveStyles[3] = {
    {205, 187, 200, 188, 201, 186, Role::map_cooler},  // double line: 100 F cooler
    {196, 191, 192, 217, 218, 179, Role::map_case},    // single line: the case's stack
    {176, 176, 176, 176, 176, 176, Role::map_hotter},  // light shade: 100 F hotter
};
constexpr unsigned char kCasePoint = 254;  // small square

// The smallest round step per plot row that puts the whole range on the
// rows with one to spare, for the top to move up to a whole step.
double row_step(double span) {
  const int room = EfficiencyChart::kBottom - EfficiencyChart::kTop - 1;
  for (double step : {0.1, 0.2, 0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 10.0, 20.0, 25.0, 50.0})
    if (step * room >= span) return step;
  return std::ceil(span / room);
}

// A row whose efficiency is a whole number of label steps carries a label.
bool labelled(const EfficiencyChart& chart, int row) {
  const double steps = chart.efficiency_at(row) / (chart.efficiency_per_row * kLabelEvery);
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

// A number in a digit-position format, without the blanks that align it.
std::string number_text(double v, const char* pattern) { return trim_blanks(format_number(v, pattern)); }

}  // namespace

double EfficiencyChart::excess_at(int col) const {
  return excess_from + (excess_to - excess_from) * (col - kLeft) / (kColumns - 1);
}

int EfficiencyChart::col_of(double excess) const {
  const double f = (excess - excess_from) / (excess_to - excess_from);
  return std::clamp(kLeft + static_cast<int>(std::lround(f * (kColumns - 1))), kLeft, kRight);
}

double EfficiencyChart::efficiency_at(int row) const {
  return efficiency_top - (row - kTop) * efficiency_per_row;
}

int EfficiencyChart::row_of(double efficiency) const {
  const double r = (efficiency_top - efficiency) / efficiency_per_row;
  if (!(std::fabs(r) < 1e6)) return efficiency > efficiency_top ? kTop : kBottom;
  return std::clamp(kTop + static_cast<int>(std::lround(r)), kTop, kBottom);
}

EfficiencyChart efficiency_chart(const CaseRecord& c, const GasTable& g) {
  EfficiencyChart chart;
  chart.case_excess = c.excess_air;
  chart.excess_from = std::min(0.0, std::floor(c.excess_air / kExcessTick) * kExcessTick);
  chart.excess_to = std::max(100.0, std::ceil(c.excess_air / kExcessTick) * kExcessTick);

  CaseRecord over_excess_air = c;
  over_excess_air.heater_mode = sweep_heater_mode(c.heater_mode, false);
  HeaterSweep sweep(over_excess_air, g);
  for (int k = 0; k < 3; ++k) chart.curves[k].stack_temp = c.stack_temp + kStackOffsets[k];
  for (int col = EfficiencyChart::kLeft; col <= EfficiencyChart::kRight; ++col) {
    sweep.set_excess_air(chart.excess_at(col));
    for (MapCurve& curve : chart.curves)
      curve.efficiency.push_back(sweep.at_stack_temp(curve.stack_temp).heater.efficiency_hhv);
  }
  sweep.set_excess_air(c.excess_air);
  chart.case_efficiency = sweep.at_stack_temp(c.stack_temp).heater.efficiency_hhv;

  double low = chart.case_efficiency, high = chart.case_efficiency;
  for (const MapCurve& curve : chart.curves)
    for (double e : curve.efficiency) {
      low = std::min(low, e);
      high = std::max(high, e);
    }
  chart.efficiency_per_row = row_step(high - low);
  // The top on a whole step; the row to spare keeps the lowest on the plot.
  chart.efficiency_top = std::ceil(high / chart.efficiency_per_row) * chart.efficiency_per_row;

  for (MapCurve& curve : chart.curves)
    for (double e : curve.efficiency) curve.rows.push_back(chart.row_of(e));
  chart.case_row = chart.row_of(chart.case_efficiency);
  chart.case_col = chart.col_of(chart.case_excess);
  return chart;
}

namespace {

void put(Ui& ui, int row, int col, unsigned char ch, Role role) {
  ui.put_text(row, col, std::string(1, static_cast<char>(ch)), role);
}

// A curve as steps: each plot column starts on its own row and, when the
// next column is on another row, turns and runs down or up to it.
void draw_curve(Ui& ui, const MapCurve& curve, const CurveStyle& s) {
  const int n = static_cast<int>(curve.rows.size());
  for (int i = 0; i < n; ++i) {
    const int col = EfficiencyChart::kLeft + i;
    const int from = curve.rows[i], to = i + 1 < n ? curve.rows[i + 1] : from;
    if (to == from) {
      put(ui, from, col, s.flat, s.colour);
      continue;
    }
    const bool down = to > from;
    put(ui, from, col, down ? s.down_start : s.up_start, s.colour);
    for (int r = std::min(from, to) + 1; r < std::max(from, to); ++r)
      put(ui, r, col, s.vertical, s.colour);
    put(ui, to, col, down ? s.down_end : s.up_end, s.colour);
  }
}

void draw_axes(Ui& ui, const EfficiencyChart& chart) {
  using C = EfficiencyChart;
  ui.put_text(6, 2, "Efficiency, HHV [%]", Role::result_text);
  for (int row = C::kTop; row <= C::kBottom; ++row) {
    const bool label = labelled(chart, row);
    put(ui, row, C::kLeft - 1, label ? 180 : 179, Role::map_axis);  // ┤ or │
    if (label) {
      const std::string text = format_number(chart.efficiency_at(row), "###.#");
      ui.put_text(row, C::kLeft - 2 - static_cast<int>(text.size()), text, Role::result_text);
    }
  }
  put(ui, C::kBottom + 1, C::kLeft - 1, 192, Role::map_axis);  // └
  ui.put_text(C::kBottom + 1, C::kLeft, std::string(C::kColumns, '\xC4'), Role::map_axis);
  const double first = std::ceil(chart.excess_from / kExcessTick) * kExcessTick;
  for (double x = first; x <= chart.excess_to + 1e-9; x += kExcessTick) {
    const int col = chart.col_of(x);
    put(ui, C::kBottom + 1, col, 194, Role::map_axis);  // ┬
    const std::string label = number_text(x, "####");
    ui.put_text(C::kBottom + 2, col - (static_cast<int>(label.size()) - 1) / 2, label,
                Role::result_text);
  }
  const std::string title = "Excess Air [%]";
  ui.put_text(C::kBottom + 3, C::kLeft + (C::kColumns - static_cast<int>(title.size())) / 2, title,
              Role::result_text);
}

void draw_legend(Ui& ui, const EfficiencyChart& chart, UnitSystem units) {
  const int col = EfficiencyChart::kRight + 3;
  UnitContext ctx;
  ctx.system = units;
  const Unit temperature = unit_of(Dim::temperature, ctx);
  ui.put_text(7, col, "Stack temp.", Role::result_text);
  for (int k = 0; k < 3; ++k) {
    const CurveStyle& s = kCurveStyles[k];
    ui.put_text(8 + k, col, std::string(3, static_cast<char>(s.flat)), s.colour);
    ui.put_text(8 + k, col + 4,
                number_text(in_unit(chart.curves[k].stack_temp, temperature), "#####") + " " +
                    temperature.text,
                Role::result_text);
  }
  put(ui, 12, col, kCasePoint, Role::map_point);
  ui.put_text(12, col + 2, "This case:", Role::result_text);
  ui.put_text(13, col + 2, number_text(chart.case_excess, "####.#") + " % air", Role::result_text);
  ui.put_text(14, col + 2, number_text(chart.case_efficiency, "###.##") + " % eff.",
              Role::result_text);
}

}  // namespace

void efficiency_map_window(Ui& ui, const CaseRecord& c, const GasTable& g, UnitSystem units) {
  EfficiencyChart chart;
  try {
    chart = efficiency_chart(c, g);
  } catch (const ProgramError& e) {
    program_error_window(ui, e);
    return;
  }
  auto w = ui.open_window(frames::efficiency_map, style::result, " EFFICIENCY MAP ", footer::any_key);
  draw_axes(ui, chart);
  // The case's own curve last, so that it lies on top where curves meet.
  draw_curve(ui, chart.curves[0], kCurveStyles[0]);
  draw_curve(ui, chart.curves[2], kCurveStyles[2]);
  draw_curve(ui, chart.curves[1], kCurveStyles[1]);
  put(ui, chart.case_row, chart.case_col, kCasePoint, Role::map_point);
  draw_legend(ui, chart, units);
  ui.wait_key();
}

}  // namespace korva
