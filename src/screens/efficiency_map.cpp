#include "screens/efficiency_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/format.h"
#include "base/text.h"
#include "calc/sweep.h"
#include "model/quantities.h"
#include "screens/frames.h"
#include "screens/message_windows.h"

namespace korva {

namespace {

using Chart = EfficiencyChart;

// The characters of a curve for a step in the upper half of a cell, in the
// lower half, and in both; chosen so that the curves and the point stay
// distinct without colour and in plain ASCII (blocks become '#', the thin
// line - _ |, the dots ' . :, the diamond '*').
struct CurveStyle {
  double offset;  // F from the case's stack temperature
  Role role;
  unsigned char upper, lower, both;
  const char* sample;  // in the legend
};

// In legend order; the case's own curve is drawn last, over the others.
constexpr CurveStyle kCurveStyles[] = {
    {-100, Role::map_cooler, '\'', '.', ':', "..."},
    {0, Role::map_case, 0xDF, 0xDC, 0xDB, "\xDF\xDF\xDF"},      // ▀ ▄ █
    {+100, Role::map_hotter, 0xC4, '_', 0xB3, "\xC4\xC4\xC4"},  // ─ _ │
};
constexpr int kCaseStyle = 1;
constexpr unsigned char kPointChar = 0x04;  // ♦

constexpr unsigned char kAxisSide = 0xB3, kAxisLabelTick = 0xB4;  // │ ┤
constexpr unsigned char kAxisFloor = 0xC4, kAxisTick = 0xC2;      // ─ ┬
constexpr unsigned char kAxisCorner = 0xC0;                       // └

// Ends of the excess air axis, %: the first that leaves a quarter of the
// case's excess air to spare past it (or the last).
constexpr double kExcessEnds[] = {100, 150, 200, 300, 400, 500,
                                  600, 800, 1000, 1500, kMaxExcessAir};
// The plot is at most this many columns wide beyond its first.
constexpr int kMaxIntervals = 50;
// Rows between efficiency labels.
constexpr int kRowsPerLabel = 2;
// The y labels stand from this column on (a blank inside the frame) and end
// a blank before the axis.
constexpr int kLabelFirstCol = 3;
constexpr int kLabelWidth = Chart::kLeft - 2 - kLabelFirstCol;

// The units of the map's texts, all from the catalogue.
struct MapUnits {
  Unit temperature;
  std::string percent;
};

MapUnits map_units(const CaseResults& r, UnitSystem units) {
  const UnitContext ctx = unit_context(r, units);
  return {unit_of(Dim::temperature, ctx), unit_of(Dim::percent, ctx).text};
}

std::string temperature_text(double t, const MapUnits& u) {
  return format_plain(in_unit(t, u.temperature), 1) + " " + u.temperature.text;
}

// A number with a fixed count of decimals, and no sign on a zero.
std::string fixed_text(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  const std::string s = text;
  return s.find_first_not_of("-0.") == std::string::npos && s[0] == '-' ? s.substr(1) : s;
}

// Without trailing zeros, for running text.
std::string percent_text(double v, int decimals, const MapUnits& u) {
  return trim_blanks(format_plain(v, decimals)) + " " + u.percent;
}

// 1, 2 and 5 times a power of ten, or with 2.5 as well, from 0.01 up.
std::vector<double> round_steps(bool with_two_and_a_half) {
  std::vector<double> steps;
  for (double decade = 0.01; decade < 1e7; decade *= 10) {
    steps.push_back(decade);
    steps.push_back(2 * decade);
    if (with_two_and_a_half) steps.push_back(2.5 * decade);
    steps.push_back(5 * decade);
  }
  return steps;
}

int text_width(const std::string& s) { return static_cast<int>(s.size()); }

// The column where a label centred on `col` starts.
int centred_start(int col, const std::string& label) { return col - (text_width(label) - 1) / 2; }

std::string excess_label(double x) { return fixed_text(x, 0); }
std::string efficiency_label(double v, int decimals) { return fixed_text(v, decimals); }

// The efficiency axis labels a row whose index from 0 is even: rows sit on
// multiples of the step, labels on multiples of two steps.
bool labelled(const Chart& chart, int row) {
  const long long k = std::llround(chart.efficiency_at(row) / chart.efficiency.per_row);
  return k % kRowsPerLabel == 0;
}

// A curve's half-row steps in each column: the step of its sample there and,
// where the next column's is more than one step away, the steps between,
// the nearer half to each column, so that neighbouring columns meet.
void trace(const Chart& chart, const std::vector<double>& samples, MapCurve& curve) {
  std::vector<int> at;
  for (double e : samples)
    at.push_back(std::clamp(static_cast<int>(std::floor(chart.step_of(e))), 0, Chart::kSteps - 1));
  curve.first_step = at;
  curve.last_step = at;
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    const int gap = std::abs(at[i + 1] - at[i]) - 1;
    if (gap <= 0) continue;
    const int dir = at[i + 1] > at[i] ? 1 : -1, mine = gap / 2;
    const int reach_here = at[i] + dir * mine, reach_next = at[i] + dir * (mine + 1);
    curve.first_step[i] = std::min(curve.first_step[i], reach_here);
    curve.last_step[i] = std::max(curve.last_step[i], reach_here);
    curve.first_step[i + 1] = std::min(curve.first_step[i + 1], reach_next);
    curve.last_step[i + 1] = std::max(curve.last_step[i + 1], reach_next);
  }
}

void add_curve_cells(Chart& chart, const MapCurve& curve, const CurveStyle& s) {
  for (std::size_t i = 0; i < curve.first_step.size(); ++i) {
    const int col = Chart::kLeft + static_cast<int>(i);
    for (int row = curve.first_step[i] / 2; row <= curve.last_step[i] / 2; ++row) {
      const bool upper = 2 * row >= curve.first_step[i];
      const bool lower = 2 * row + 1 <= curve.last_step[i];
      const unsigned char glyph = upper && lower ? s.both : upper ? s.upper : s.lower;
      chart.cells.push_back({Chart::kTop + row, col, glyph, s.role});
    }
  }
}

void add_axes(Chart& chart, const MapUnits& u) {
  chart.texts.push_back(
      {Chart::kTop - 1, kLabelFirstCol, "Efficiency, HHV [" + u.percent + "]", Role::result_text});
  for (int row = Chart::kTop; row <= Chart::kBottom; ++row) {
    const bool label = labelled(chart, row);
    chart.cells.push_back(
        {row, Chart::kLeft - 1, label ? kAxisLabelTick : kAxisSide, Role::map_axis});
    if (!label) continue;
    const std::string text = efficiency_label(chart.efficiency_at(row), chart.efficiency.decimals);
    chart.texts.push_back({row, Chart::kLeft - 1 - 1 - text_width(text), text, Role::result_text});
  }
  const int floor_row = Chart::kBottom + 1;
  chart.cells.push_back({floor_row, Chart::kLeft - 1, kAxisCorner, Role::map_axis});
  for (int col = Chart::kLeft; col <= chart.right; ++col) {
    const bool tick = (col - Chart::kLeft) % chart.excess.columns_per_tick == 0;
    chart.cells.push_back({floor_row, col, tick ? kAxisTick : kAxisFloor, Role::map_axis});
    if (!tick) continue;
    const std::string text = excess_label(chart.excess_at(col));
    chart.texts.push_back({floor_row + 1, centred_start(col, text), text, Role::result_text});
  }
  const std::string title = "Excess Air [" + u.percent + "]";
  chart.texts.push_back({floor_row + 2, centred_start((Chart::kLeft + chart.right) / 2, title),
                         title, Role::result_text});
}

void add_legend(Chart& chart, const std::vector<const CurveStyle*>& styles, double air_temp,
                const MapUnits& u) {
  const int col = Chart::kLegendCol;
  int row = Chart::kTop;
  chart.texts.push_back({row++, col, "Stack temp.", Role::result_text});
  for (std::size_t k = 0; k < chart.curves.size(); ++k) {
    const CurveStyle& s = *styles[k];
    chart.texts.push_back({row, col, s.sample, s.role});
    chart.texts.push_back(
        {row++, col + 4, temperature_text(chart.curves[k].stack_temp, u), Role::result_text});
  }
  row = Chart::kTop + 5;
  chart.cells.push_back({row, col, kPointChar, Role::map_point});
  chart.texts.push_back({row++, col + 2, "This case:", Role::result_text});
  chart.texts.push_back({row++, col,
                         format_number(chart.case_excess, "####.#") + " " + u.percent + " air",
                         Role::result_text});
  chart.texts.push_back({row++, col,
                         format_number(chart.case_efficiency, "###.##") + " " + u.percent + " eff.",
                         Role::result_text});
  for (const CurveStyle& s : kCurveStyles) {
    const double t = chart.case_stack_temp + s.offset;
    if (t > air_temp) continue;
    ++row;
    const std::string note = "No curve for " + temperature_text(t, u) +
                             ": not above the combustion gas (" + temperature_text(air_temp, u) +
                             ").";
    for (const std::string& line : wrap_words(note, Chart::kLegendWidth))
      chart.texts.push_back({row++, col, line, Role::result_text});
  }
}

}  // namespace

int ExcessAxis::columns() const {
  return static_cast<int>(std::lround(to / tick)) * columns_per_tick + 1;
}

bool excess_axis(double case_excess, ExcessAxis& axis) {
  if (!(case_excess >= 0 && case_excess <= kMaxExcessAir)) return false;
  double to = kMaxExcessAir;
  for (double end : kExcessEnds)
    if (case_excess * 1.25 <= end) {
      to = end;
      break;
    }
  // Ticks stand the widest label (the end's) and two blanks apart at least.
  const int room = text_width(excess_label(to)) + 2;
  axis = {to, to, kMaxIntervals};
  for (double tick : round_steps(false)) {
    const double ticks = to / tick;
    if (std::fabs(ticks - std::round(ticks)) > 1e-9) continue;
    const int per_tick = kMaxIntervals / static_cast<int>(std::lround(ticks));
    if (per_tick >= room) {
      axis = {to, tick, per_tick};
      break;
    }
  }
  return true;
}

EfficiencyAxis efficiency_axis(double low, double high) {
  const double rows = Chart::kRows;
  for (double d : round_steps(true)) {
    // The top row's value is a whole number of steps; the plot runs half a
    // step beyond the middles of its top and bottom rows.
    const double tolerance = 1e-9;
    const double top_min = std::ceil((high - d / 2) / d - tolerance);
    const double top_max = std::floor((low + (rows - 0.5) * d) / d + tolerance);
    if (top_min > top_max) continue;
    const double centred = std::round((high + low) / 2 / d + (rows - 1) / 2);
    EfficiencyAxis axis;
    axis.top = std::clamp(centred, top_min, top_max) * d;
    axis.per_row = d;
    axis.decimals =
        std::max(0, -static_cast<int>(std::floor(std::log10(kRowsPerLabel * d) + 1e-9)));
    return axis;
  }
  return {high, std::max(1.0, high - low), 0};
}

double EfficiencyChart::excess_at(double col) const {
  return excess.to * (col - kLeft) / (right - kLeft);
}

double EfficiencyChart::col_of(double x) const { return kLeft + x / excess.to * (right - kLeft); }

double EfficiencyChart::efficiency_at(int row) const {
  return efficiency.top - (row - kTop) * efficiency.per_row;
}

double EfficiencyChart::step_of(double e) const {
  return (efficiency.top + efficiency.per_row / 2 - e) / (efficiency.per_row / 2);
}

EfficiencyChart efficiency_chart(const CaseRecord& c, const CaseResults& r, const GasTable& g,
                                 const EnthalpyTable* enthalpy, UnitSystem units) {
  Chart chart;
  const MapUnits u = map_units(r, units);
  const HeaterResults& h = r.heater;
  chart.case_stack_temp = h.stack_temp;
  chart.case_excess = h.excess_air;
  chart.case_efficiency = h.efficiency_hhv;
  const std::string no_map = "No map for this case: ";
  if (!(h.stack_temp > c.air_temp)) {
    chart.message = no_map + "its stack (" + temperature_text(h.stack_temp, u) +
                    ") is not hotter than the combustion gas entering (" +
                    temperature_text(c.air_temp, u) +
                    "). The flue gas then carries out no heat, the losses come out negative, and "
                    "the efficiency would rise with excess air.";
    return chart;
  }
  if (!(h.efficiency_hhv > 0)) {
    chart.message = no_map + "its efficiency is " + percent_text(h.efficiency_hhv, 2, u) +
                    ". The losses at its stack temperature and excess air take all the heat of "
                    "the fuel, so there is no efficiency to plot.";
    return chart;
  }
  if (!excess_axis(h.excess_air, chart.excess)) {
    const std::string range = "0 to " + percent_text(kMaxExcessAir, 0, u);
    chart.message = no_map + "its excess air, " + percent_text(h.excess_air, 1, u) +
                    (h.excess_air < 0
                         ? ", is below " + percent_text(0, 0, u) +
                               ", too little air to burn the fuel; the map runs from " + range + "."
                         : ", is beyond the map's range of " + range + ".");
    return chart;
  }
  chart.right = Chart::kLeft + chart.excess.columns() - 1;

  // The curves of the stack temperatures above the combustion gas's.
  std::vector<const CurveStyle*> styles;
  for (const CurveStyle& s : kCurveStyles) {
    const double t = h.stack_temp + s.offset;
    if (!(t > c.air_temp)) continue;
    styles.push_back(&s);
    chart.curves.push_back({t, s.role, {}, {}});
  }

  // The efficiency at the middle of every column; the case's curve, in the
  // column of the case's point, at the case's own excess air.
  CaseRecord swept = c;
  swept.heater_mode = sweep_heater_mode(c.heater_mode, false);
  HeaterSweep sweep(swept, g, enthalpy);
  const int point_col = std::clamp(static_cast<int>(std::lround(chart.col_of(h.excess_air))),
                                   Chart::kLeft, chart.right);
  std::vector<std::vector<double>> samples(chart.curves.size());
  for (int col = Chart::kLeft; col <= chart.right; ++col) {
    sweep.set_excess_air(chart.excess_at(col));
    for (std::size_t k = 0; k < chart.curves.size(); ++k)
      samples[k].push_back(sweep.at_stack_temp(chart.curves[k].stack_temp).heater.efficiency_hhv);
  }
  const std::size_t case_curve = static_cast<std::size_t>(
      std::find(styles.begin(), styles.end(), &kCurveStyles[kCaseStyle]) - styles.begin());
  sweep.set_excess_air(h.excess_air);
  samples[case_curve][static_cast<std::size_t>(point_col - Chart::kLeft)] =
      sweep.at_stack_temp(h.stack_temp).heater.efficiency_hhv;
  double low = h.efficiency_hhv, high = h.efficiency_hhv;
  for (const std::vector<double>& curve : samples)
    for (double e : curve) {
      low = std::min(low, e);
      high = std::max(high, e);
    }
  chart.efficiency = efficiency_axis(low, high);
  for (int row = Chart::kTop; row <= Chart::kBottom; ++row) {
    const std::string label = efficiency_label(chart.efficiency_at(row), chart.efficiency.decimals);
    if (text_width(label) > kLabelWidth) {
      chart.message = no_map + "its curves reach " + percent_text(low, 0, u) +
                      ", beyond what the map's efficiency axis can show.";
      chart.curves.clear();
      return chart;
    }
  }
  for (std::size_t k = 0; k < chart.curves.size(); ++k) trace(chart, samples[k], chart.curves[k]);

  // The point, in the column its excess air falls in, where the case's curve
  // was sampled at the same excess air; the curve takes in the point's step
  // should the two differ in the last bit.
  const double point_step = chart.step_of(h.efficiency_hhv);
  const int step = std::clamp(static_cast<int>(std::floor(point_step)), 0, Chart::kSteps - 1);
  chart.case_col = point_col;
  chart.case_row = Chart::kTop + step / 2;
  MapCurve& own = chart.curves[case_curve];
  const std::size_t i = static_cast<std::size_t>(point_col - Chart::kLeft);
  own.first_step[i] = std::min(own.first_step[i], step);
  own.last_step[i] = std::max(own.last_step[i], step);

  add_axes(chart, u);
  for (std::size_t k = 0; k < chart.curves.size(); ++k)
    if (k != case_curve) add_curve_cells(chart, chart.curves[k], *styles[k]);
  add_curve_cells(chart, own, *styles[case_curve]);
  chart.cells.push_back({chart.case_row, chart.case_col, kPointChar, Role::map_point});
  add_legend(chart, styles, c.air_temp, u);
  return chart;
}

void efficiency_map_window(Ui& ui, const CaseRecord& c, const CaseResults& r, const GasTable& g,
                           const EnthalpyTable* enthalpy, UnitSystem units) {
  EfficiencyChart chart;
  try {
    chart = efficiency_chart(c, r, g, enthalpy, units);
  } catch (const ProgramError& e) {
    program_error_window(ui, e);
    return;
  }
  if (!chart.message.empty()) {
    message_window(ui, " EFFICIENCY MAP ", wrap_words(chart.message, 50));
    return;
  }
  auto w =
      ui.open_window(frames::efficiency_map, style::result, " EFFICIENCY MAP ", footer::any_key);
  for (const ChartText& t : chart.texts) ui.put_text(t.row, t.col, t.text, t.role);
  for (const ChartCell& cell : chart.cells)
    ui.put_text(cell.row, cell.col, std::string(1, static_cast<char>(cell.ch)), cell.role);
  ui.wait_key();
}

}  // namespace korva
