#include "screens/efficiency_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "../screen_snapshot.h"
#include "../support/cases.h"
#include "base/cp437.h"
#include "calc/chain.h"
#include "calc/sweep.h"

namespace korva {
namespace {

using namespace korva::testing;
using Chart = EfficiencyChart;

const GasTable kTable = builtin_gas_table();

constexpr unsigned char kPoint = 0x04, kXTick = 0xC2, kYTick = 0xB4;
constexpr unsigned char kUpper = 0xDF, kLower = 0xDC, kFull = 0xDB;  // the case's curve

// A heater analysis (efficiency from the stack temperature) as the program
// runs it, 85 MMBTU/hr liberated, by the case's loss method.
RunCase heater_case(CaseRecord c, double excess_air, double stack_temp) {
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = excess_air;
  c.stack_temp = stack_temp;
  c.heat_liberated = 85;
  return run_whole(c, kTable, Run::heater, &shipped_enthalpy());
}

CaseRecord by_enthalpy(CaseRecord c) {
  c.loss_method = LossMethod::enthalpy;
  return c;
}

// The same computed point for point, as the map computes its curves: also a
// case whose losses take all the heat, which a run refuses.
RunCase computed_anyway(CaseRecord c, double excess_air, double stack_temp) {
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = excess_air;
  c.stack_temp = stack_temp;
  c.heat_liberated = 85;
  HeaterSweep sweep(c, kTable);
  sweep.set_excess_air(excess_air);
  return {c, sweep.at_stack_temp(stack_temp)};
}

// Natural gas burnt in gas-turbine exhaust: 72.9/13.5/3.0/9.7 % N2/O2/CO2/H2O
// (wet, normalised) at 1023 F.
CaseRecord turbine_exhaust_case() {
  CaseRecord c = natural_gas_case(kTable);
  const double parts[] = {72.9, 13.5, 3.0, 9.7}, sum = 99.1;
  for (int k = 1; k <= 4; ++k) c.air_vol_pct[k] = parts[k - 1] * 100 / sum;
  c.air_temp = 1023;
  c.air_rel_humidity = 0;
  return c;
}

// The map as the window shows it, and its chart.
struct Drawn {
  Shot shot;
  Chart chart;
};

Drawn draw(const RunCase& run, bool colour = true) {
  TestProgram t(colour);
  ShotRecorder rec(t);
  t.console.push('k');
  efficiency_map_window(t.p.ui, run.c, run.r, kTable, &shipped_enthalpy());
  EXPECT_EQ(t.p.ui.window_count(), 0);
  EXPECT_EQ(rec.shots.size(), 1u);
  return {rec.last(), efficiency_chart(run.c, run.r, kTable, &shipped_enthalpy())};
}

unsigned char ch(const Shot& s, int row, int col) { return s.grid[row - 1][col - 1].ch; }
bool blank(const Shot& s, int row, int col) {
  return ch(s, row, col) == ' ' || ch(s, row, col) == 0;
}

// The axes as the screen labels them, read back from the grid alone.
struct Label {
  int at;  // column of an x tick, row of a y tick
  double value;
  int first, last;  // columns of the label's text
};
struct Axes {
  std::vector<Label> x, y;
};

double number(const Shot& s, int row, int first, int last) {
  const std::string text = s.text(row, first, last - first + 1);
  try {
    return std::stod(text);
  } catch (const std::exception&) {
    ADD_FAILURE() << "not a number at row " << row << ", columns " << first << "-" << last << ": '"
                  << text << "'";
    return NAN;
  }
}

Axes read_axes(const Shot& s) {
  Axes a;
  const int tick_row = Chart::kBottom + 1, label_row = tick_row + 1;
  for (int col = 2; col < kScreenCols; ++col)
    if (ch(s, tick_row, col) == kXTick) {
      int first = col, last = col;
      while (!blank(s, label_row, first - 1)) --first;
      while (!blank(s, label_row, last + 1)) ++last;
      a.x.push_back({col, number(s, label_row, first, last), first, last});
    }
  for (int row = Chart::kTop; row <= Chart::kBottom; ++row)
    if (ch(s, row, Chart::kLeft - 1) == kYTick) {
      // The label stands right before the axis, one blank between.
      const int last = Chart::kLeft - 3;
      int first = last + 1;
      while (!blank(s, row, first - 1)) --first;
      a.y.push_back({row, number(s, row, first, last), first, last});
    }
  return a;
}

// Linear through the first two labels.
double value_at(const std::vector<Label>& labels, double at) {
  const Label& a = labels[0];
  const Label& b = labels[1];
  return a.value + (b.value - a.value) * (at - a.at) / (b.at - a.at);
}

// The case's curve on the screen: the half-row steps (from the top of the
// plot) it covers in each plot column, the point's cell counting as both.
std::map<int, std::pair<int, int>> case_curve_on_screen(const Shot& s) {
  std::map<int, std::pair<int, int>> steps;
  const int case_attr = attr(Role::map_case);
  for (int col = Chart::kLeft; col < Chart::kLegendCol; ++col)
    for (int row = Chart::kTop; row <= Chart::kBottom; ++row) {
      const unsigned char c = ch(s, row, col);
      const bool on = c == kPoint ||
                      (s.attr(row, col) == case_attr && (c == kUpper || c == kLower || c == kFull));
      if (!on) continue;
      const int top = 2 * (row - Chart::kTop) + (c == kLower ? 1 : 0);
      const int bottom = 2 * (row - Chart::kTop) + (c == kUpper ? 0 : 1);
      auto [it, fresh] = steps.try_emplace(col, top, bottom);
      if (!fresh)
        it->second = {std::min(it->second.first, top), std::max(it->second.second, bottom)};
    }
  return steps;
}

struct MapCase {
  const char* name;
  RunCase run;
  double excess_end;  // % at the right end of the axis
  int curves;
};

// Natural gas from a measured 3 % flue gas O2 (dry): the excess air found
// from it, 15 %.
RunCase flue_o2_case() {
  CaseRecord c = natural_gas_case(kTable);
  c.heater_mode = HeaterMode::flue_o2;
  c.flue_o2_pct = 3;
  c.flue_o2_basis = O2Basis::dry;
  c.stack_temp = 600;
  c.heat_liberated = 85;
  return run_whole(c, kTable);
}

std::vector<MapCase> map_cases() {
  return {
      {"natural gas, 3 % flue gas O2 at 600 F", flue_o2_case(), 100, 3},
      {"natural gas, 15 % at 600 F", heater_case(natural_gas_case(kTable), 15, 600), 100, 3},
      {"natural gas, 300 % at 600 F", heater_case(natural_gas_case(kTable), 300, 600), 400, 3},
      // The 350 F curve falls below 0 % efficiency; the 150 F curve is 70 F above the air.
      {"natural gas, 1700 % at 250 F", heater_case(natural_gas_case(kTable), 1700, 250), 2000, 3},
      {"coal, 25 % at 350 F", heater_case(typical_coal_case(), 25, 350), 100, 3},
      // By the enthalpy method the curves are its own: the ends are checked
      // against its whole calculation.
      {"natural gas by enthalpy, 15 % at 1700 F",
       heater_case(by_enthalpy(natural_gas_case(kTable)), 15, 1700), 100, 3},
      {"coal by enthalpy, 25 % at 350 F", heater_case(by_enthalpy(typical_coal_case()), 25, 350),
       100, 3},
      {"No. 2 oil, 140 % at 900 F", heater_case(no2_oil_case(), 140, 900), 200, 3},
      {"turbine exhaust, 400 % at 1200 F", heater_case(turbine_exhaust_case(), 400, 1200), 500, 3},
      {"turbine exhaust, 400 % at 1100 F", heater_case(turbine_exhaust_case(), 400, 1100), 500, 2},
  };
}

// Read from the screen alone: round, evenly spaced labels that never touch
// one another, the axes or the frame, negative ones with their sign.
TEST(EfficiencyMapWindow, AxesLabelledApartOverRanges) {
  bool negative_labels = false;
  for (const MapCase& m : map_cases()) {
    SCOPED_TRACE(m.name);
    const Drawn d = draw(m.run);
    const Shot& s = d.shot;
    ASSERT_TRUE(d.chart.message.empty()) << d.chart.message;
    EXPECT_NE(s.text(5, 1, 80).find(" EFFICIENCY MAP "), std::string::npos);
    EXPECT_NE(s.text(6, 1, 80).find("Efficiency, HHV [%]"), std::string::npos);
    EXPECT_NE(s.text(Chart::kBottom + 3, 1, 80).find("Excess Air [%]"), std::string::npos);
    // Nothing is written over the frame, and a blank column stays inside it.
    for (int row = 6; row <= 23; ++row) {
      EXPECT_EQ(ch(s, row, 1), 0xBA) << "row " << row;
      EXPECT_EQ(ch(s, row, 80), 0xBA) << "row " << row;
      EXPECT_TRUE(blank(s, row, 2) && blank(s, row, 79))
          << "row " << row << ": " << s.text(row, 1, 80);
    }

    const Axes a = read_axes(s);
    ASSERT_GE(a.x.size(), 3u);
    ASSERT_LE(a.x.size(), 12u);
    EXPECT_EQ(a.x.front().value, 0);
    EXPECT_EQ(a.x.back().value, m.excess_end);
    EXPECT_EQ(a.x.front().at, Chart::kLeft);
    const double tick = a.x[1].value - a.x[0].value;
    const double decade = std::pow(10, std::floor(std::log10(tick)));
    EXPECT_TRUE(std::set<double>({1, 2, 5}).count(tick / decade)) << tick;
    for (std::size_t i = 1; i < a.x.size(); ++i) {
      EXPECT_DOUBLE_EQ(a.x[i].value - a.x[i - 1].value, tick);
      EXPECT_EQ(a.x[i].at - a.x[i - 1].at, a.x[1].at - a.x[0].at);
      EXPECT_GE(a.x[i].first - a.x[i - 1].last, 2)
          << "labels " << a.x[i - 1].value << " and " << a.x[i].value;
    }
    ASSERT_GE(a.y.size(), 5u);
    const double y_step = a.y[0].value - a.y[1].value;
    EXPECT_GT(y_step, 0);
    for (std::size_t i = 1; i < a.y.size(); ++i) {
      EXPECT_EQ(a.y[i].at - a.y[i - 1].at, 2);
      EXPECT_NEAR(a.y[i - 1].value - a.y[i].value, y_step, 1e-9);
    }
    for (const Label& l : a.y) {
      EXPECT_GE(l.first, 3) << l.value;
      EXPECT_TRUE(blank(s, l.at, Chart::kLeft - 2)) << l.value;
      negative_labels |= l.value < 0;
    }
  }
  EXPECT_TRUE(negative_labels) << "a case whose curves reach below 0 %";
}

// The case's point where the axes on the screen put its excess air and
// efficiency, on its curve; every curve unbroken, each end of the case's
// where the whole calculation puts it.
TEST(EfficiencyMapWindow, PointOnItsCurveAndCurvesUnbroken) {
  for (const MapCase& m : map_cases()) {
    SCOPED_TRACE(m.name);
    const Drawn d = draw(m.run);
    const Shot& s = d.shot;
    ASSERT_TRUE(d.chart.message.empty()) << d.chart.message;
    const Axes a = read_axes(s);
    ASSERT_GE(a.x.size(), 2u);
    ASSERT_GE(a.y.size(), 2u);
    const double tick = a.x[1].value - a.x[0].value;

    // The point: one cell, at the case's excess air and efficiency by the axes.
    std::vector<std::pair<int, int>> points;
    for (int row = Chart::kTop; row <= Chart::kBottom; ++row)
      for (int col = Chart::kLeft; col < Chart::kLegendCol - 1; ++col)
        if (ch(s, row, col) == kPoint) points.push_back({row, col});
    ASSERT_EQ(points.size(), 1u);
    const auto [row, col] = points[0];
    const double per_col = tick / (a.x[1].at - a.x[0].at);
    const double per_row = (a.y[0].value - a.y[1].value) / 2;
    EXPECT_NEAR(value_at(a.x, col), m.run.r.heater.excess_air, per_col / 2 + 1e-9);
    EXPECT_NEAR(value_at(a.y, row), m.run.r.heater.efficiency_hhv, per_row / 2 + 1e-9);

    // The case's curve: every column, each meeting the next, through the point.
    const auto steps = case_curve_on_screen(s);
    const int right = a.x.back().at;
    ASSERT_EQ(steps.begin()->first, Chart::kLeft);
    ASSERT_EQ(steps.rbegin()->first, right);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(right - Chart::kLeft + 1));
    for (auto it = std::next(steps.begin()); it != steps.end(); ++it) {
      const auto [top0, bottom0] = std::prev(it)->second;
      const auto [top1, bottom1] = it->second;
      EXPECT_LE(top1, bottom0 + 1) << "column " << it->first;
      EXPECT_GE(bottom1, top0 - 1) << "column " << it->first;
    }
    // In the chart: the point's cell is one of the case curve's.
    EXPECT_EQ(d.chart.case_row, row);
    EXPECT_EQ(d.chart.case_col, col);
    for (const MapCurve& c : d.chart.curves)
      if (c.role == Role::map_case) {
        const std::size_t i = static_cast<std::size_t>(col - Chart::kLeft);
        EXPECT_LE(c.first_step[i] / 2, row - Chart::kTop);
        EXPECT_GE(c.last_step[i] / 2, row - Chart::kTop);
      }
    for (const int near : {col - 1, col + 1})
      if (steps.count(near)) {
        EXPECT_LE(steps.at(near).first / 2, row - Chart::kTop + 1);
        EXPECT_GE(steps.at(near).second / 2, row - Chart::kTop - 1);
      }
    // The curve's ends where the whole calculation puts the case at either
    // end of the axis (half a row of drawing and rounding either way).
    for (const auto& [end_col, excess] :
         {std::pair{Chart::kLeft, 0.0}, std::pair{right, m.excess_end}}) {
      const double e =
          heater_case(m.run.c, excess, m.run.r.heater.stack_temp).r.heater.efficiency_hhv;
      const double mid = (steps.at(end_col).first + steps.at(end_col).second + 1) / 4.0;  // rows
      EXPECT_NEAR(value_at(a.y, Chart::kTop - 0.5 + mid), e, per_row * 0.75) << excess << " %";
    }

    // Every curve in the chart is unbroken, and the curves fall with excess
    // air and lie in the order of their stack temperatures.
    ASSERT_EQ(d.chart.curves.size(), static_cast<std::size_t>(m.curves));
    for (const MapCurve& c : d.chart.curves) {
      for (std::size_t i = 1; i < c.first_step.size(); ++i) {
        EXPECT_LE(c.first_step[i], c.last_step[i - 1] + 1);
        EXPECT_GE(c.first_step[i], c.first_step[i - 1]);
      }
    }
    const auto sum = [](const std::vector<int>& v) {
      return std::accumulate(v.begin(), v.end(), 0);
    };
    for (std::size_t k = 1; k < d.chart.curves.size(); ++k) {
      EXPECT_GT(d.chart.curves[k].stack_temp, d.chart.curves[k - 1].stack_temp);
      EXPECT_GT(sum(d.chart.curves[k].first_step), sum(d.chart.curves[k - 1].first_step));
    }
  }
}

// The excess air axis chosen for a case: round ticks, labels two blanks apart
// at least, the case inside with room past it.
TEST(EfficiencyChart, ExcessAxisForTheCasesExcessAir) {
  struct Row {
    double excess, to, tick;
  };
  for (const Row& r : std::initializer_list<Row>{{0, 100, 10},
                                                 {15, 100, 10},
                                                 {80, 100, 10},
                                                 {95, 150, 50},
                                                 {140, 200, 20},
                                                 {300, 400, 50},
                                                 {700, 1000, 200},
                                                 {1700, 2000, 500},
                                                 {2000, 2000, 500}}) {
    ExcessAxis axis;
    ASSERT_TRUE(excess_axis(r.excess, axis)) << r.excess;
    EXPECT_EQ(axis.to, r.to) << r.excess;
    EXPECT_EQ(axis.tick, r.tick) << r.excess;
    EXPECT_LE(axis.columns(), Chart::kLegendCol - 2 - Chart::kLeft) << r.excess;
    const int widest = r.to >= 1000 ? 4 : 3;
    EXPECT_GE(axis.columns_per_tick, widest + 2) << r.excess;
  }
  ExcessAxis axis;
  for (double excess : {-0.1, 2000.1, std::nan("")})
    EXPECT_FALSE(excess_axis(excess, axis)) << excess;
}

// The efficiency axis over ranges from 95 % down to negative: the whole
// range on the plot and filling at least 40 % of it, a round step per row.
TEST(EfficiencyChart, EfficiencyAxisFitsTheRange) {
  for (const auto& [low, high] : std::initializer_list<std::pair<double, double>>{
           {60, 95}, {66, 84}, {77.9, 78.3}, {-20, 80}, {-300, 10}, {-50, -5}, {-1234, 99}}) {
    Chart chart;
    chart.efficiency = efficiency_axis(low, high);
    const double d = chart.efficiency.per_row;
    EXPECT_GE(chart.step_of(high), 0) << low << " to " << high;
    EXPECT_LE(chart.step_of(low), Chart::kSteps) << low << " to " << high;
    EXPECT_GE((high - low) / (Chart::kRows * d), 0.4) << low << " to " << high;
    const double decade = std::pow(10, std::floor(std::log10(d) + 1e-9));
    EXPECT_TRUE(std::set<double>({1, 2, 2.5, 5}).count(std::round(d / decade * 10) / 10)) << d;
    EXPECT_NEAR(chart.efficiency.top / d, std::round(chart.efficiency.top / d), 1e-9);
  }
}

// No curve for a stack temperature at or below the combustion gas's: it
// would rise with excess air. The legend says why it is missing.
TEST(EfficiencyMapWindow, CurvesOnlyAboveTheCombustionGas) {
  CaseRecord warm_air = natural_gas_case(kTable);
  warm_air.air_temp = 520;
  for (const RunCase& run :
       {heater_case(turbine_exhaust_case(), 400, 1100), heater_case(warm_air, 15, 600)}) {
    const Drawn d = draw(run);
    ASSERT_TRUE(d.chart.message.empty()) << d.chart.message;
    ASSERT_EQ(d.chart.curves.size(), 2u);
    for (const MapCurve& c : d.chart.curves) EXPECT_GT(c.stack_temp, run.c.air_temp);
    const int cooler = attr(Role::map_cooler);
    for (int row = Chart::kTop; row <= Chart::kBottom; ++row)
      for (int col = Chart::kLeft; col < Chart::kLegendCol - 1; ++col)
        EXPECT_NE(d.shot.attr(row, col), cooler) << row << ", " << col;
    const double missing = run.r.heater.stack_temp - 100;
    std::string legend;
    for (int row = Chart::kTop; row <= Chart::kBottom + 3; ++row)
      for (char c : d.shot.text(row, Chart::kLegendCol, Chart::kLegendWidth) + " ")
        if (c != ' ' || (!legend.empty() && legend.back() != ' ')) legend += c;
    EXPECT_NE(legend.find("No curve for " + std::to_string(static_cast<int>(missing)) + " F"),
              std::string::npos)
        << legend;
  }
}

// A case without a meaningful map gets a message saying why, in a window
// that keeps off the frame around it.
TEST(EfficiencyMapWindow, MessageInsteadOfAMap) {
  RunCase below_zero = heater_case(natural_gas_case(kTable), 15, 600);
  below_zero.r.heater.excess_air = -10;
  struct Row {
    const char* name;
    RunCase run;
    const char* says;
  };
  const Row rows[] = {
      {"stack below the turbine exhaust", heater_case(turbine_exhaust_case(), 400, 900),
       "is not hotter than the combustion gas entering (1023 F)"},
      {"stack at the air temperature", heater_case(natural_gas_case(kTable), 15, 80),
       "is not hotter"},
      {"losses above the heat of the fuel", computed_anyway(natural_gas_case(kTable), 300, 2000),
       "its efficiency is -"},
      {"excess air beyond the axis", heater_case(natural_gas_case(kTable), 2500, 150),
       "its excess air, 2500 %, is beyond the map's range of 0 to 2000 %"},
      {"excess air below 0", below_zero, "is below 0 %"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Drawn d = draw(r.run);
    EXPECT_NE(d.chart.message.find(r.says), std::string::npos) << d.chart.message;
    EXPECT_TRUE(d.chart.cells.empty() && d.chart.curves.empty());
    std::string shown;
    int top = 0, bottom = 0, right = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::string line = d.shot.text(row, 1, 80);
      if (line.find(" EFFICIENCY MAP ") != std::string::npos) top = row;
      if (top && !bottom && row > top) {
        if (line.find("Press Any Key") != std::string::npos)
          bottom = row;
        else
          shown +=
              line.substr(line.find('\xBA') + 1, line.rfind('\xBA') - line.find('\xBA') - 1) + " ";
      }
    }
    ASSERT_GT(top, 0);
    ASSERT_GT(bottom, top);
    right = static_cast<int>(d.shot.text(top, 1, 80).rfind('\xBB')) + 1;
    EXPECT_LE(right, 78) << "a column between the message and the frame under it";
    std::string words;
    for (char c : shown)
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    EXPECT_NE(words.find(r.says), std::string::npos) << words;
  }
}

// The three curves and the point stay apart without colour and in plain
// ASCII; the legend shows each curve's own characters in its colour.
TEST(EfficiencyMapWindow, CurvesAndPointDistinctInMonochromeAndAscii) {
  for (const bool colour : {true, false}) {
    const Drawn d = draw(heater_case(natural_gas_case(kTable), 15, 600), colour);
    std::map<Role, std::set<unsigned char>> glyphs;
    for (const ChartCell& c : d.chart.cells)
      if (c.role != Role::map_axis) glyphs[c.role].insert(c.ch);
    ASSERT_EQ(glyphs.size(), 4u);
    std::map<Role, std::set<char>> ascii;
    std::map<Role, std::set<std::string>> unicode;
    for (const auto& [role, set] : glyphs)
      for (unsigned char c : set) {
        ascii[role].insert(cp437_to_ascii(c));
        unicode[role].insert(cp437_to_utf8(c));
      }
    for (auto a = ascii.begin(); a != ascii.end(); ++a)
      for (auto b = std::next(a); b != ascii.end(); ++b) {
        for (char c : a->second) EXPECT_FALSE(b->second.count(c)) << "ASCII '" << c << "'";
        for (const std::string& u : unicode[a->first])
          EXPECT_FALSE(unicode[b->first].count(u)) << u;
      }
    // Each curve's legend sample: its characters, in its colour.
    for (const Role role : {Role::map_cooler, Role::map_case, Role::map_hotter}) {
      bool found = false;
      for (int row = Chart::kTop; row <= Chart::kTop + 3; ++row) {
        const unsigned char c = ch(d.shot, row, Chart::kLegendCol);
        if (d.shot.attr(row, Chart::kLegendCol) == attr(role) && glyphs[role].count(c))
          found = true;
      }
      EXPECT_TRUE(found) << static_cast<int>(role);
    }
  }
}

}  // namespace
}  // namespace korva
