// Where printed reports go: the printer bytes are appended to a printer file
// that can be sent unchanged to an ESC/P printer, and a UTF-8 text copy of
// the same lines to a text file that can be read or mailed.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/gas_table.h"

namespace korva {

// The text copy of printer bytes: the same lines, printer control sequences
// (ESC @, ESC t n) removed, code page 437 characters as UTF-8, LF line ends.
// A form feed stays a line of its own.
std::string printer_text_utf8(const std::string& printer_bytes);

// The "All Results" report of a computed case as UTF-8 text, as its text copy
// reads but without the lines of the printer's set-up; a form feed line ends
// each page.
std::string all_results_text(const CaseRecord& c, const GasTable& g);

// Appends the bytes to prn_path and their text copy to txt_path, creating the
// files when missing. Either both files grow or neither changes: on any
// failure both are put back as they were and a ProgramError is thrown.
void append_printout(const std::string& prn_path, const std::string& txt_path,
                     const std::string& printer_bytes);

}  // namespace korva
