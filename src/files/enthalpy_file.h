// The enthalpy data file "ENTHALPY.CSV": the polynomials of the flue gas
// species for the enthalpy method of the stack losses. Reference data that
// ships with the program in its data directory, not a file of the user's.
//
// A header line "species,t_low_K,t_mid_K,t_high_K,range,a1,a2,a3,a4,a5,a6",
// then a line per species and range: the species (N2, O2, CO2, H2O, SO2), the
// temperatures of its ranges in kelvin, "low" or "high", and the six
// coefficients. LF or CR LF line ends; blank lines are skipped.
#pragma once
#include <optional>
#include <string>

#include "model/enthalpy_table.h"

namespace korva {

inline constexpr const char* kEnthalpyFileName = "ENTHALPY.CSV";

// The table the text holds. Throws a ProgramError naming the file (`name`)
// and the line for a damaged file: a line of other fields, a number that is
// not one, a species or range given twice or missing, ranges that do not
// reach from 300 to 3500 K or do not meet at their common temperature, or a
// heat capacity no gas has.
EnthalpyTable parse_enthalpy_file(const std::string& text, const std::string& name);
// Reads and checks the file at `path`; `shown_name` names it in messages.
EnthalpyTable read_enthalpy_file(const std::string& path, const std::string& shown_name);

// The polynomials as the program has them, or why it has none.
struct EnthalpyData {
  std::optional<EnthalpyTable> table;
  std::string fault;  // a sentence, when there is no table

  const EnthalpyTable* get() const { return table ? &*table : nullptr; }
};
// From the data file in `dir` (empty: there is no data directory).
EnthalpyData load_enthalpy_data(const std::string& dir);
// From the data directory beside the running program.
EnthalpyData load_installed_enthalpy_data();

}  // namespace korva
