// The efficiency map: the efficiency on the HHV against excess air for the
// case's stack temperature and 100 F below and above it, as a text chart in a
// full-width window over the heater result window.
#pragma once
#include <array>
#include <vector>

#include "model/case_record.h"
#include "model/gas_table.h"
#include "model/quantities.h"
#include "ui/ui.h"

namespace korva {

struct MapCurve {
  double stack_temp = 0;           // F
  std::vector<double> efficiency;  // %, at the excess air of each plot column
  std::vector<int> rows;           // screen row of each plot column
};

// Where everything of the chart goes, in screen rows and columns.
struct EfficiencyChart {
  // The plot area; the axes run along its left and bottom edges outside it.
  static constexpr int kTop = 7, kBottom = 20, kLeft = 10, kRight = 61;
  static constexpr int kColumns = kRight - kLeft + 1;

  double excess_from = 0, excess_to = 100;  // % at the left and right plot columns
  double efficiency_top = 0;                // % at the top plot row
  double efficiency_per_row = 1;            // % from one plot row to the next
  // 100 F below the case's stack temperature, the case's, 100 F above.
  std::array<MapCurve, 3> curves;
  double case_excess = 0, case_efficiency = 0;
  int case_row = 0, case_col = 0;  // the cell of the case's own point

  double excess_at(int col) const;
  int col_of(double excess) const;
  double efficiency_at(int row) const;
  int row_of(double efficiency) const;  // clamped to the plot area
};

// Computes the curves from the case's fuel and air: excess air from 0 (or the
// case's own, when below) to 100 % (or past the case's own), the efficiency
// range rounded out to whole steps. Throws a ProgramError when the heater
// analysis of a point fails.
EfficiencyChart efficiency_chart(const CaseRecord& c, const GasTable& g);

// Shows the map, its temperatures in the units of `units`, until a key is
// pressed; a calculation that fails shows the program error window instead.
void efficiency_map_window(Ui& ui, const CaseRecord& c, const GasTable& g,
                           UnitSystem units = UnitSystem::us);

}  // namespace korva
