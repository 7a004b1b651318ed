// Where printed reports go: the printer bytes are appended to a printer file
// that can be sent unchanged to an ESC/P printer, and a UTF-8 text copy of
// the same lines to a text file that can be read or mailed.
#pragma once
#include <string>

#include "model/case_record.h"
#include "model/case_results.h"
#include "model/gas_table.h"
#include "model/quantities.h"

namespace korva {

// The text copy of printer bytes: the same lines, printer control sequences
// (ESC @, ESC t n) removed together with the lines that held nothing else,
// code page 437 characters as UTF-8, LF line ends. A form feed stays a line
// of its own.
std::string printer_text_utf8(const std::string& printer_bytes);

// The "All Results" report of a computed case as UTF-8 text, as its text copy
// reads; a form feed line ends each page.
std::string all_results_text(const CaseRecord& c, const CaseResults& res, const GasTable& g,
                             UnitSystem units = UnitSystem::us);

// How long a printer device or pipe may take nothing before it counts as not
// ready.
constexpr int kPrinterWaitMs = 5000;

// Appends the bytes to prn_path and their text copy to txt_path, creating the
// files when missing. Either both files grow or neither changes: on any
// failure both are put back as they were and a ProgramError is thrown. The
// signals that end the program are held back meanwhile: one that arrives
// stops the printout, which is put back before the signal takes effect. Either
// path may be a device or a pipe to a spooler instead: one that nothing reads,
// or that takes nothing for wait_ms, is a printer that is not ready (error
// 24); what it took already cannot be put back.
void append_printout(const std::string& prn_path, const std::string& txt_path,
                     const std::string& printer_bytes, int wait_ms = kPrinterWaitMs);

}  // namespace korva
