// The efficiency map: the efficiency on the HHV against excess air for the
// case's stack temperature and 100 F below and above it, as a text chart in a
// full-width window over the heater result window.
//
// The chart is computed whole, as cells and texts at screen positions, by a
// function of the case alone; the window only draws it. Each plot cell holds
// two steps of the efficiency axis (its upper and its lower half), so a curve
// is drawn with characters for an upper half, a lower half and both.
#pragma once
#include <string>
#include <vector>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/enthalpy_table.h"
#include "model/gas_table.h"
#include "model/quantities.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace korva {

// The excess air axis: from 0 to `to`, a tick every `tick` % every
// `columns_per_tick` plot columns.
struct ExcessAxis {
  double to = 100;
  double tick = 10;
  int columns_per_tick = 5;
  int columns() const;  // plot columns, both ends included
};

// The excess air axis of a case: the first of a list of round ends that
// reaches a quarter past the case's excess air, with the finest 1, 2 or 5 x
// 10^n ticks whose labels keep two blanks apart. False for an excess air
// outside 0 to kMaxExcessAir.
bool excess_axis(double case_excess, ExcessAxis& axis);
constexpr double kMaxExcessAir = 2000;  // %

// The efficiency axis: the value at the middle of the top plot row, a step
// per row, a label on every other row.
struct EfficiencyAxis {
  double top = 0;
  double per_row = 1;
  int decimals = 0;  // of the labels
};

// The smallest round step per row (1, 2, 2.5 or 5 x 10^n) that shows low to
// high on the plot rows, the values centred on them.
EfficiencyAxis efficiency_axis(double low, double high);

// One character of the chart.
struct ChartCell {
  int row, col;
  unsigned char ch;  // code page 437
  Role role;
};

struct ChartText {
  int row, col;
  std::string text;  // code page 437
  Role role;
};

// A curve: the stack temperature, and for each plot column from the first
// the first and last half-row step its line covers there (0 is the upper
// half of the top plot row).
struct MapCurve {
  double stack_temp = 0;  // F
  Role role = Role::map_case;
  std::vector<int> first_step, last_step;
};

struct EfficiencyChart {
  // The plot area, in screen rows and columns; the axes run along its left
  // and bottom edges outside it, the legend stands to its right.
  static constexpr int kTop = 7, kBottom = 20, kLeft = 10;
  static constexpr int kRows = kBottom - kTop + 1;
  static constexpr int kSteps = 2 * kRows;  // half rows
  static constexpr int kLegendCol = 64, kLegendWidth = 15;

  // Why there is no map of the case (in words, to show instead); when it is
  // set, nothing else is.
  std::string message;

  ExcessAxis excess;
  EfficiencyAxis efficiency;
  int right = kLeft;  // the last plot column
  // The curves drawn: the cooler (if above the combustion gas), the case's,
  // the hotter, in that order.
  std::vector<MapCurve> curves;
  double case_stack_temp = 0, case_excess = 0, case_efficiency = 0;
  int case_row = 0, case_col = 0;  // the cell of the case's own point

  // Everything to draw, in order (later cells cover earlier ones).
  std::vector<ChartCell> cells;
  std::vector<ChartText> texts;

  // Excess air at a (fractional) plot column and back.
  double excess_at(double col) const;
  double col_of(double excess) const;
  // The efficiency at the middle of a plot row.
  double efficiency_at(int row) const;
  // Half-row steps from the top edge of the plot to an efficiency.
  double step_of(double efficiency) const;
};

// The chart of a case and the results of its heater analysis, by the case's
// loss method (the enthalpy method with the polynomials of `enthalpy`), its
// texts in the units of `units`. Throws a ProgramError when the heater
// analysis of a point fails.
EfficiencyChart efficiency_chart(const CaseRecord& c, const CaseResults& r, const GasTable& g,
                                 const EnthalpyTable* enthalpy = nullptr,
                                 UnitSystem units = UnitSystem::us);

// Shows the map (or the reason there is none) until a key is pressed; a
// calculation that fails shows the program error window instead.
void efficiency_map_window(Ui& ui, const CaseRecord& c, const CaseResults& r, const GasTable& g,
                           const EnthalpyTable* enthalpy = nullptr,
                           UnitSystem units = UnitSystem::us);

}  // namespace korva
