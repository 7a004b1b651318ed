#include "screens/efficiency_map.h"

#include <gtest/gtest.h>

#include <set>

#include "../screen_snapshot.h"
#include "../support/cases.h"
#include "base/format.h"
#include "calc/chain.h"

namespace korva {
namespace {

using namespace korva::testing;

const GasTable kTable = builtin_gas_table();

// The default natural gas at 15 % excess air and a 600 F stack, 85 MMBTU/hr:
// about 78.1 % on the HHV.
RunCase heater_case(CaseRecord c, double excess_air = 15, double stack_temp = 600,
                    LossMethod method = LossMethod::classic) {
  c.heater_mode = HeaterMode::efficiency;
  c.excess_air = excess_air;
  c.stack_temp = stack_temp;
  c.heat_liberated = 85;
  c.loss_method = method;
  return run_whole(c, kTable, Run::heater, &shipped_enthalpy());
}

TEST(EfficiencyChart, CurvesFallWithExcessAirAndWithStackTemperature) {
  for (const RunCase& run : {heater_case(natural_gas_case(kTable)),
                            heater_case(typical_coal_case(), 25, 350),
                            heater_case(no2_oil_case(), 140, 900),
                            heater_case(natural_gas_case(kTable), 15, 1700, LossMethod::enthalpy),
                            heater_case(typical_coal_case(), 25, 350, LossMethod::enthalpy)}) {
    const CaseRecord& c = run.c;
    const EfficiencyChart chart = efficiency_chart(c, kTable, &shipped_enthalpy());
    EXPECT_EQ(chart.curves[0].stack_temp, c.stack_temp - 100);
    EXPECT_EQ(chart.curves[1].stack_temp, c.stack_temp);
    EXPECT_EQ(chart.curves[2].stack_temp, c.stack_temp + 100);
    EXPECT_EQ(chart.excess_from, 0);
    EXPECT_GE(chart.excess_to, std::max(100.0, c.excess_air));
    for (const MapCurve& curve : chart.curves) {
      ASSERT_EQ(curve.efficiency.size(), static_cast<std::size_t>(EfficiencyChart::kColumns));
      for (std::size_t i = 1; i < curve.efficiency.size(); ++i) {
        EXPECT_LT(curve.efficiency[i], curve.efficiency[i - 1]) << curve.stack_temp << " F, column " << i;
        EXPECT_GE(curve.rows[i], curve.rows[i - 1]) << curve.stack_temp << " F, column " << i;
      }
      // Every point lies on the plot, not cut at its edges.
      for (double e : curve.efficiency) {
        EXPECT_LE(e, chart.efficiency_at(EfficiencyChart::kTop) + 1e-9);
        EXPECT_GE(e, chart.efficiency_at(EfficiencyChart::kBottom) - 1e-9);
      }
    }
    for (int i = 0; i < EfficiencyChart::kColumns; ++i) {
      EXPECT_GT(chart.curves[0].efficiency[i], chart.curves[1].efficiency[i]);
      EXPECT_GT(chart.curves[1].efficiency[i], chart.curves[2].efficiency[i]);
    }
    // The case's point is the case's own result, by its own loss method.
    EXPECT_EQ(chart.case_efficiency, run.r.heater.efficiency_hhv);
    EXPECT_EQ(chart.case_excess, c.excess_air);
  }
}

// The axis labels as the screen shows them: the column of each excess air
// label's last digit... read back from the grid, independent of the chart's
// arithmetic.
struct Axes {
  std::vector<std::pair<int, double>> x;  // column under the tick, excess air
  std::vector<std::pair<int, double>> y;  // row, efficiency
};

Axes read_axes(const Shot& s) {
  Axes a;
  const int axis_row = EfficiencyChart::kBottom + 1;
  for (int col = EfficiencyChart::kLeft; col <= EfficiencyChart::kRight; ++col)
    if (s.grid[axis_row - 1][col - 1].ch == 194) {  // ┬
      // The label under the tick: the digits around that column.
      int from = col, to = col;
      while (from > 1 && s.text(axis_row + 1, from - 1, 1) != " ") --from;
      while (to < 80 && s.text(axis_row + 1, to + 1, 1) != " ") ++to;
      a.x.push_back({col, std::stod(s.text(axis_row + 1, from, to - from + 1))});
    }
  for (int row = EfficiencyChart::kTop; row <= EfficiencyChart::kBottom; ++row)
    if (s.grid[row - 1][EfficiencyChart::kLeft - 2].ch == 180)  // ┤
      a.y.push_back({row, std::stod(s.text(row, 2, EfficiencyChart::kLeft - 3))});
  return a;
}

// Linear in the labels around `at`.
double between(const std::vector<std::pair<int, double>>& labels, double at) {
  for (std::size_t i = 1; i < labels.size(); ++i) {
    const auto [p0, v0] = labels[i - 1];
    const auto [p1, v1] = labels[i];
    if (at >= std::min(p0, p1) && at <= std::max(p0, p1)) return v0 + (v1 - v0) * (at - p0) / (p1 - p0);
  }
  return NAN;
}

TEST(EfficiencyMapWindow, CasePointSitsWhereTheAxesPutIt) {
  for (const bool colour : {true, false}) {
    TestProgram t(colour);
    const RunCase run = heater_case(natural_gas_case(kTable));
    const CaseRecord& c = run.c;
    const double efficiency = run.r.heater.efficiency_hhv;
    ASSERT_NEAR(efficiency, 78.1, 0.1);
    ShotRecorder rec(t);
    t.console.push('k');
    efficiency_map_window(t.p.ui, c, kTable);
    EXPECT_EQ(t.p.ui.window_count(), 0);
    ASSERT_EQ(rec.shots.size(), 1u);
    const Shot& s = rec.last();
    EXPECT_NE(s.text(5, 1, 80).find(" EFFICIENCY MAP "), std::string::npos);
    EXPECT_NE(s.text(6, 1, 80).find("Efficiency, HHV [%]"), std::string::npos);
    EXPECT_NE(s.text(23, 1, 80).find("Excess Air [%]"), std::string::npos);

    const Axes axes = read_axes(s);
    ASSERT_GE(axes.x.size(), 6u);
    EXPECT_EQ(axes.x.front().second, 0);
    EXPECT_EQ(axes.x.back().second, 100);
    ASSERT_GE(axes.y.size(), 4u);

    // The point: one cell, found on the screen, at 15 % and the case's
    // efficiency by the axes.
    int row = 0, col = 0, points = 0;
    for (int r = EfficiencyChart::kTop; r <= EfficiencyChart::kBottom; ++r)
      for (int k = EfficiencyChart::kLeft; k <= EfficiencyChart::kRight; ++k)
        if (s.grid[r - 1][k - 1].ch == 254) row = r, col = k, ++points;
    ASSERT_EQ(points, 1);
    const double column_width = (axes.x[1].second - axes.x[0].second) / (axes.x[1].first - axes.x[0].first);
    const double row_height = std::fabs((axes.y[1].second - axes.y[0].second) / (axes.y[1].first - axes.y[0].first));
    EXPECT_NEAR(between(axes.x, col), 15, column_width / 2 + 1e-9);
    EXPECT_NEAR(between(axes.y, row), efficiency, row_height / 2 + 1e-9);
    EXPECT_NE(s.text(14, 64, 16).find(format_number(efficiency, "##.##")), std::string::npos)
        << s.text(14, 64, 16);

    // Three curves told apart by their characters: the case's single line,
    // a double line and a shade, each with its own colour.
    int single = 0, twin = 0, shade = 0;
    std::set<int> attrs;
    for (int r = EfficiencyChart::kTop; r <= EfficiencyChart::kBottom; ++r)
      for (int k = EfficiencyChart::kLeft; k <= EfficiencyChart::kRight; ++k) {
        const unsigned char ch = s.grid[r - 1][k - 1].ch;
        if (ch == 196) ++single, attrs.insert(s.grid[r - 1][k - 1].attr);
        if (ch == 205) ++twin, attrs.insert(s.grid[r - 1][k - 1].attr);
        if (ch == 176) ++shade, attrs.insert(s.grid[r - 1][k - 1].attr);
      }
    EXPECT_GT(single, 10);
    EXPECT_GT(twin, 10);
    EXPECT_GT(shade, 10);
    EXPECT_EQ(attrs.size(), 3u);
  }
}

}  // namespace
}  // namespace korva
