// The gas data file "KORVA3.DTA": CRLF lines, one item per line: the gas
// count, then per gas the quoted name, the quoted formula and 17 numbers.
#pragma once
#include <string>

#include "model/gas_table.h"

namespace korva {

inline constexpr const char* kGasFileName = "KORVA3.DTA";

// Reads the whole file into `table`. Names and formulas are cut to their
// field widths, with control and non-ASCII bytes made blanks. A missing or
// damaged file (not a regular file, over its size cap, ends early, an item
// that is not a number, a count above 30 or below 21, anything but blank
// lines after the last gas) throws a ProgramError naming the file (shown_name,
// or else the path) and the line; `table` is then unchanged.
void load_gas_database(GasTable& table, const std::string& path,
                       const std::string& shown_name = "");

// The table that the file text holds; `name` is used in error messages.
// Throws a ProgramError as load_gas_database does.
GasTable parse_gas_database(const std::string& text, const std::string& name);

// Writes the table through a temporary file in the same directory that is
// flushed to disk and renamed over `path`. On failure throws a ProgramError
// and leaves the old file as it was.
void save_gas_database(const GasTable& table, const std::string& path);

// The file's text as save_gas_database writes it (the fuzz target reads it
// back to check that a loaded table survives a save unchanged).
std::string gas_database_text(const GasTable& table);

// Writes a table to `path` when no file is there: that of `template_path`
// (the data file installed with the program) when one is there, else the
// built-in one. Returns true when it wrote, so that start-up can say so. A
// template that cannot be read throws its ProgramError, nothing written.
bool ensure_gas_database(const std::string& path, const std::string& template_path = "");

}  // namespace korva
