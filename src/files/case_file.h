// The case file "NAME.HTR": the project texts, the fuel composition, the
// fuel, heater and flow inputs and the stored heater results, one record per
// CRLF-ended line, fields separated by commas. Texts are in double quotes;
// numbers are decimal text without a leading blank, at most 16 significant
// digits, an "E" exponent where needed, whole numbers without a point.
//
// Lines: 1-6 company, engineer, project title, heater title, fuel title,
// date; 7 the gas count n; 8..7+n the fuel volume percentages; then fuel
// type; the seven weight percentages; HHV, fly ash, fuel temperature and
// specific heat; heat liberated, heat absorbed, stack temperature; air flow
// and its unit code; fuel flow and its unit code; excess air; six lines of
// two heater results; the measured flue gas O2 with its basis code; the
// heater mode with the combustion air (nitrogen, oxygen, carbon dioxide and
// water vapour volume %, temperature, relative humidity, pressure) that the
// case was computed with, so that the command line can compute it again; and
// the loss method, "C" (classic) or "E" (enthalpy). 23 + n lines in all. The
// last three lines came later: a file that ends before one of them loads
// with its fields at their start values (0, empty and classic).
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"

namespace korva {

inline constexpr const char* kCaseExtension = ".HTR";
// The name a case is stored under when none is typed.
inline constexpr const char* kDefaultCaseName = "ORVA";

// A number as the case file holds it: the shortest text of at most 16
// significant digits that reads back as the same double, if there is one.
// Throws error 6 for a value that is not finite.
std::string case_number_text(double value);

// The whole file for a case, the results it holds (the heater losses, the
// efficiency on the LHV, the water of the flue gas and the fuel flow unit)
// and the number of gases in the table. A double quote in a text becomes an
// apostrophe and a line break a blank, so the file always reads back. Throws
// a ProgramError (nothing is written) for a value that cannot be stored.
std::string case_file_text(const CaseRecord& c, const CaseResults& r, int gas_count);

// What a case file holds: the stored fields in `values` and `results` (the
// others keep their start values) and the gas count it was stored with.
struct StoredCase {
  int gas_count = 0;
  CaseRecord values;
  CaseResults results;
};

// Reads and checks a whole file. Texts are cut to the widths of their fields,
// with control bytes made blanks. A file that ends early, a non-number where
// a number belongs, a gas count outside 1..30, or a code the program does not
// know (a fuel type other than 0, 1 or 2, a flow unit, O2 basis, heater mode
// or loss method) throws a ProgramError naming the file, the line and the
// field.
StoredCase parse_case_file(const std::string& text, const std::string& file_name);

// Copies the stored fields into `c` and `r`. The fuel percentages go to the
// positions 1..table_gas_count that the stored case has; positions it lacks
// become 0. The gas table itself is never touched. The heater mode and the
// combustion air stay as they were: the program asks for them on its screens.
// The loss method is taken (a file without it gives classic).
void apply_stored_case(const StoredCase& stored, CaseRecord& c, CaseResults& r,
                       int table_gas_count);
// Copies the stored heater mode and combustion air into `c` (0 from a file
// without them).
void apply_stored_run_inputs(const StoredCase& stored, CaseRecord& c);

// Why a typed case name cannot be a file name in the working directory, or
// empty when it can: a "/" or "\", a wildcard, a control character, a byte
// outside ASCII (the file system would show it as something else), or only
// dots.
std::string bad_case_name_reason(const std::string& name);

// Writes the case to `path` through a temporary file in the same directory
// that is flushed and renamed into place; on failure throws a ProgramError
// and leaves any earlier file at `path` as it was.
void write_case_file(const std::string& path, const CaseRecord& c, const CaseResults& r,
                     int gas_count);

// Reads and checks the file at `path`; `shown_name` names it in messages.
StoredCase read_case_file(const std::string& path, const std::string& shown_name);

}  // namespace korva
