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
// case was computed with; the loss method, "C" (classic) or "E" (enthalpy);
// then the names of the gases the composition uses (those of a volume %
// other than 0), in position order, one quoted text each ("" alone for
// none), so that a case is never computed with another gas at a position
// than the one it was made with. 24 + n lines in all.
// The lines after the heater results came later, one at a time: a file may
// end before any of them (it then loads with their fields at their start
// values: 0, empty and classic), and a line present means all lines before
// it are. Anything but blank lines after the last line is refused.
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"

namespace korva {

inline constexpr const char* kCaseExtension = ".HTR";
// The name a case is stored under when none is typed.
inline constexpr const char* kDefaultCaseName = "ORVA";

// A number as the case file holds it: the shortest text of at most 16
// significant digits that reads back as the same double, if there is one.
// Throws error 6 for a value that is not finite.
std::string case_number_text(double value);

// The lines added after the first release, in file order.
enum class AddedLine { flue_o2, run, method, gas_names, analyser };
inline constexpr std::size_t kAddedLineCount = 5;

// What a case file holds: the stored fields in `values` and `results` (the
// others keep their start values), the gas count it was stored with, the
// names of the gases its composition uses (at their positions; empty
// elsewhere, and everywhere for a file without the names line) and how many
// of the added lines it holds.
struct StoredCase {
  int gas_count = 0;
  CaseRecord values;
  CaseResults results;
  std::array<std::string, kMaxGases + 1> gas_names;
  std::size_t added_lines = kAddedLineCount;

  bool holds(AddedLine line) const { return static_cast<std::size_t>(line) < added_lines; }
};

// The positions 1..gas_count of a stored composition that hold a volume %
// other than 0: the gases a case uses.
bool gas_used(const StoredCase& s, int position);

// What a store writes for a case computed with the gas table `g`: its
// fields, the results a file holds (the heater losses, the efficiency on the
// LHV, the water of the flue gas and the fuel flow unit), the table's gas
// count and the names of the gases used.
StoredCase stored_case(const CaseRecord& c, const CaseResults& r, const GasTable& g);

// The whole file, every line. A double quote in a text becomes an
// apostrophe and a line break a blank, so the file always reads back.
// Throws a ProgramError (nothing is written) for a value that cannot be
// stored or a gas used without a name.
std::string case_file_text(const StoredCase& s);
inline std::string case_file_text(const CaseRecord& c, const CaseResults& r, const GasTable& g) {
  return case_file_text(stored_case(c, r, g));
}

// Reads and checks a whole file. Texts are cut to the widths of their fields,
// with control bytes made blanks. A file that ends early, a non-number where
// a number belongs, a gas count outside 1..30, or a code the program does not
// know (a fuel type other than 0, 1 or 2, a flow unit, O2 basis, heater mode
// or loss method), a names line that does not name each gas used, or text
// after the last line throws a ProgramError naming the file, the line and
// the field.
StoredCase parse_case_file(const std::string& text, const std::string& file_name);

// Copies the stored fields into `c` and `r`. The fuel percentages go to the
// positions 1..table_gas_count that the stored case has; positions it lacks
// become 0. The gas table itself is never touched. The heater mode and the
// combustion air stay as they were: the program asks for them on its screens.
// The loss method is taken (a file without it gives classic).
void apply_stored_case(const StoredCase& stored, CaseRecord& c, CaseResults& r,
                       int table_gas_count);
// Copies the stored heater mode into `c` when the file holds it, and the
// stored combustion air when the file holds one (a run line whose air is all
// 0 holds none: the case was stored before any air was entered).
void apply_stored_run_inputs(const StoredCase& stored, CaseRecord& c);

// What a retrieve leaves in memory, in the program and the command line
// alike: the stored fields and results (apply_stored_case), the stored
// heater mode and air where the file holds them (apply_stored_run_inputs;
// otherwise those of `c` stay), then the defaults the air and heater screens
// put into fields left at 0, so that the case computes as those screens
// would leave it: with standard air when no air was ever entered. Storing
// the case again writes the same mode and air back.
void load_stored_case(const StoredCase& stored, CaseRecord& c, CaseResults& r,
                      int table_gas_count);

// Why the stored case cannot be computed with the gas table `g`, or empty:
// a gas it uses at a position the table does not have, or one the table
// names otherwise (case and blanks aside). A solid or liquid fuel uses no
// positions, and a file without the names line is matched by position only.
std::string stored_gases_fault(const StoredCase& stored, const GasTable& g);

// Why a typed case name cannot be a file name in the working directory, or
// empty when it can: a "/" or "\", a wildcard, a control character, a byte
// outside ASCII (the file system would show it as something else), or only
// dots.
std::string bad_case_name_reason(const std::string& name);

// Writes the case to `path` through a temporary file in the same directory
// that is flushed and renamed into place; on failure throws a ProgramError
// and leaves any earlier file at `path` as it was.
void write_case_file(const std::string& path, const StoredCase& s);

// Reads and checks the file at `path`; `shown_name` names it in messages.
StoredCase read_case_file(const std::string& path, const std::string& shown_name);

}  // namespace korva
