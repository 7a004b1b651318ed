// The points of a sweep as they are computed, streamed through a fixed
// buffer: CSV with one header line, or one JSON object holding the file, the
// units and the array of points.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "calc/sweep.h"
#include "model/case_record.h"

namespace korva {

enum class TableFormat { csv, json };

struct SweepColumn {
  const char* name;
  std::string unit;
  double SweepPoint::*value;
};

// The columns of a sweep of this case: the swept inputs (the measured flue
// gas O2 first when it is swept, on the case's basis), the flue gas O2, the
// efficiencies, the losses in the units of the case's fuel and the dew points
// (the acid one when the flue gas has one).
std::vector<SweepColumn> sweep_columns(const CaseRecord& c, bool by_flue_o2, bool acid_dew_point);

class SweepTable {
 public:
  // Writes the CSV header, or the JSON object's head. `file` names the case
  // file in the JSON.
  SweepTable(std::ostream& out, TableFormat format, std::vector<SweepColumn> columns,
             const std::string& file);
  SweepTable(const SweepTable&) = delete;
  SweepTable& operator=(const SweepTable&) = delete;

  void add(const SweepPoint& p);
  // Closes the JSON and writes out what is buffered. Throws a ProgramError
  // when the output cannot be written.
  void finish();

 private:
  void flush();

  std::ostream& out_;
  TableFormat format_;
  std::vector<SweepColumn> columns_;
  std::vector<std::string> keys_;  // per column: `"name":` for JSON
  std::string buf_;
  bool first_ = true;
};

}  // namespace korva
