// A computed case as JSON and as a CSV row: every input and result with its
// unit, for scripts and spreadsheets. Keys, units and values come from the
// catalogue of quantities.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "files/table_text.h"
#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"
#include "model/quantities.h"

namespace korva {

// One object per case: "file", the "project" texts, "fuel_type" ("gas" or
// "solid/liquid"), "heater_mode", then the sections "fuel", "air",
// "flue_gas" and, when the case has a heater mode, "heater", in which every
// number is {"value": v, "unit": u}; a gas fuel's "fuel" section starts with
// its "composition", one entry per gas present. The "heater" section of
// losses found by the enthalpy method starts with "method": "enthalpy" (none
// is named for the classic method, the default). `r` holds the results of the
// case's calculation run. Values and units are in the unit system `units`. A
// value that would divide by zero (a fuel flow of 0 in the air/fuel ratio)
// throws a ProgramError. The file name is taken as UTF-8; numbers are written
// as `style` says.
nlohmann::ordered_json case_results_json(const std::string& file, const CaseRecord& c,
                                         const CaseResults& r, const GasTable& g,
                                         UnitSystem units = UnitSystem::us,
                                         const NumberStyle& style = {});

// The CSV header and a row for a case, without line ends. The columns are the
// same for every case computed with one gas table: a column's unit is in its
// header, "name [unit]", or, where it depends on the fuel, in a unit column
// named in the brackets. Cells of results a case does not have stay empty.
// With `method_column` a last column, "heater.method", names the loss method
// ("classic" or "enthalpy") of a case with a heater mode. With
// `statement_columns` the columns of the analyser's readings and the loss
// statement follow the heater's (filled for a case that has a statement,
// calc/heater.h has_loss_statement); JSON has those keys for such a case.
std::string case_results_csv_header(const GasTable& g, UnitSystem units = UnitSystem::us,
                                    bool method_column = false, bool statement_columns = false);
std::string case_results_csv_row(const std::string& file, const CaseRecord& c,
                                 const CaseResults& r, const GasTable& g,
                                 UnitSystem units = UnitSystem::us, bool method_column = false,
                                 const NumberStyle& style = {}, bool statement_columns = false);

// The loss method in words: "classic" or "enthalpy".
const char* loss_method_name(LossMethod m);

}  // namespace korva
