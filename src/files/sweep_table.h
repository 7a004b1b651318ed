// The points of a sweep as they are computed, streamed through a fixed
// buffer: CSV with one header line, one JSON object holding the file, the
// units and the array of points, or JSON Lines: an object per point and line.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "model/case_record.h"
#include "model/case_results.h"
#include "files/table_text.h"
#include "model/quantities.h"

namespace korva {

enum class TableFormat { csv, json, jsonl };

// A column: its name, the quantity it shows, the unit it shows it in and the
// tolerance it is known to (see NumberStyle). A swept input given in a unit
// that converts shows the grid's own values: rounded to the decimals of its
// range (none: -1).
struct SweepColumn {
  std::string name;
  Q q;
  Unit unit;
  int decimals = -1;
  double known_to = 0;
};

// The columns of a sweep of this case, whose fuel, air and flue gas are
// computed in `r`: the swept inputs (the measured flue gas O2 first when it
// is swept, on the case's basis), the flue gas O2, the efficiencies, the
// losses in the units of the case's fuel, the dew points (the acid one
// when the flue gas has one) and, in the modes that find one, the fuel flow
// or the air flow, in the unit system `units`.
std::vector<SweepColumn> sweep_columns(const CaseRecord& c, const CaseResults& r, bool by_flue_o2,
                                       UnitSystem units = UnitSystem::us);

class SweepTable {
 public:
  // Writes the CSV header, or the JSON object's head. `file` names the case
  // file in the JSON, and so does "method": "enthalpy" the loss method when it
  // is not the classic one.
  SweepTable(std::ostream& out, TableFormat format, std::vector<SweepColumn> columns,
             const std::string& file, LossMethod method = LossMethod::classic,
             const NumberStyle& style = {});
  SweepTable(const SweepTable&) = delete;
  SweepTable& operator=(const SweepTable&) = delete;

  // A row: the columns' values of a point's results.
  void add(const CaseResults& p);
  // Closes the JSON and writes out what is buffered. Throws a ProgramError
  // when the output cannot be written.
  void finish();

 private:
  void flush();

  std::ostream& out_;
  TableFormat format_;
  std::vector<SweepColumn> columns_;
  NumberStyle style_;
  std::vector<std::string> keys_;  // per column: `"name":` for JSON
  std::string buf_;
  bool first_ = true;
};

}  // namespace korva
